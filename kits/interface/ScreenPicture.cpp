// The screen picture of BScreen: asked of the desktop server, which composes
// it as the outputs show it, with or without the cursor.

#include <Bitmap.h>
#include <Message.h>
#include <Screen.h>

#include <ServerLink.h>
#include <ServerProtocol.h>

#include <fcntl.h>
#include <math.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kit::protocol;

namespace {

// Pictures larger than this come in shared memory, which costs more to set
// up than it saves on a small message.
const float kSharedPictureBytes = 128 * 1024;

// The pixels of a reply: in the shared memory it brought, else in the
// message itself.
struct Picture {
	BMessage reply;
	int32 width = 0;
	int32 height = 0;
	int32 bytesPerRow = 0;
	const void* bits = NULL;
	void* memory = NULL;
	size_t memorySize = 0;

	~Picture()
	{
		if (memory != NULL)
			munmap(memory, memorySize);
	}
};

// Maps the picture's memory, which the server has sealed against change.
status_t
MapPicture(int fd, Picture* picture)
{
	size_t size = (size_t)picture->bytesPerRow * picture->height;
	struct stat info;
	int seals = fcntl(fd, F_GET_SEALS);
	const int kUnchangeable = F_SEAL_SHRINK | F_SEAL_WRITE;
	if (fstat(fd, &info) != 0 || (size_t)info.st_size < size || seals < 0
		|| (seals & kUnchangeable) != kUnchangeable) {
		close(fd);
		return B_BAD_REPLY;
	}
	void* memory = mmap(NULL, size, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
	close(fd);
	if (memory == MAP_FAILED)
		return B_NO_MEMORY;
	picture->memory = memory;
	picture->memorySize = size;
	picture->bits = memory;
	return B_OK;
}

status_t
AskPicture(bool drawCursor, const BRect* frame, Picture* picture)
{
	BMessage request(kGetScreenPicture);
	request.AddBool(kFieldCursor, drawCursor);
	if (frame != NULL)
		request.AddRect(kFieldWindowFrame, *frame);
	// The screen is cut to the frame, so a small frame is a small picture.
	if (frame == NULL || (frame->Width() + 1) * (frame->Height() + 1) * 4 > kSharedPictureBytes)
		request.AddBool(kFieldBuffer, true);
	int fd;
	status_t status = kit::ServerLink::Default().RequestDescriptor(request, &picture->reply, &fd);
	if (status != B_OK) {
		if (fd >= 0)
			close(fd);
		return status;
	}
	picture->width = picture->reply.GetInt32(kFieldWidth, 0);
	picture->height = picture->reply.GetInt32(kFieldHeight, 0);
	picture->bytesPerRow = picture->reply.GetInt32(kFieldBytesPerRow, 0);
	bool good = picture->width > 0 && picture->height > 0
		&& picture->bytesPerRow >= picture->width * 4;
	if (fd >= 0 && good)
		return MapPicture(fd, picture);
	if (fd >= 0) {
		close(fd);
		return B_BAD_REPLY;
	}
	ssize_t size;
	if (!good || picture->reply.FindData(kFieldBits, B_RAW_TYPE, &picture->bits, &size) != B_OK
		|| size < (ssize_t)picture->bytesPerRow * picture->height)
		return B_BAD_REPLY;
	return B_OK;
}

}	// namespace

status_t
BScreen::GetBitmap(BBitmap** screenShot, bool drawCursor, BRect* frame)
{
	if (screenShot == NULL)
		return B_BAD_VALUE;
	if (fID.id != B_MAIN_SCREEN_ID.id)
		return B_ERROR;
	Picture picture;
	status_t status = AskPicture(drawCursor, frame, &picture);
	if (status != B_OK)
		return status;
	BBitmap* bitmap = new BBitmap(BRect(0, 0, picture.width - 1, picture.height - 1), B_RGB32);
	status = bitmap->InitCheck();
	if (status == B_OK) {
		status = bitmap->ImportBits(picture.bits, picture.bytesPerRow * picture.height,
			picture.bytesPerRow, 0, B_RGB32);
	}
	if (status != B_OK) {
		delete bitmap;
		return status;
	}
	*screenShot = bitmap;
	return B_OK;
}

status_t
BScreen::ReadBitmap(BBitmap* bitmap, bool drawCursor, BRect* frame)
{
	if (bitmap == NULL || bitmap->InitCheck() != B_OK)
		return B_BAD_VALUE;
	if (fID.id != B_MAIN_SCREEN_ID.id)
		return B_ERROR;
	// Without a frame, the part of the screen the bitmap's bounds cover.
	BRect area = frame != NULL ? *frame : bitmap->Bounds();
	Picture picture;
	status_t status = AskPicture(drawCursor, &area, &picture);
	if (status != B_OK)
		return status;
	return bitmap->ImportBits(picture.bits, picture.bytesPerRow * picture.height,
		picture.bytesPerRow, 0, B_RGB32);
}
