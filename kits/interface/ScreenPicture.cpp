// The screen picture of BScreen: asked of the desktop server, which composes
// it as the outputs show it, with or without the cursor.

#include <Bitmap.h>
#include <Message.h>
#include <Screen.h>

#include <ServerLink.h>
#include <ServerProtocol.h>

#include <math.h>

using namespace kit::protocol;

namespace {

struct Picture {
	BMessage reply;
	int32 width = 0;
	int32 height = 0;
	int32 bytesPerRow = 0;
	const void* bits = NULL;
};

status_t
AskPicture(bool drawCursor, const BRect* frame, Picture* picture)
{
	BMessage request(kGetScreenPicture);
	request.AddBool(kFieldCursor, drawCursor);
	if (frame != NULL)
		request.AddRect(kFieldWindowFrame, *frame);
	status_t status = kit::ServerLink::Default().Request(request, &picture->reply);
	if (status != B_OK)
		return status;
	picture->width = picture->reply.GetInt32(kFieldWidth, 0);
	picture->height = picture->reply.GetInt32(kFieldHeight, 0);
	picture->bytesPerRow = picture->reply.GetInt32(kFieldBytesPerRow, 0);
	ssize_t size;
	if (picture->reply.FindData(kFieldBits, B_RAW_TYPE, &picture->bits, &size) != B_OK
		|| picture->width <= 0 || picture->height <= 0
		|| picture->bytesPerRow < picture->width * 4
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
