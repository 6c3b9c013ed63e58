/*
 * Owns a 32-bit pixel buffer in an anonymous memory file, whose descriptor and shared mapping are
 * made, released and swapped together.
 */
#include <SharedPixels.h>

#include <Errors.h>

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <utility>

namespace kit {

SharedPixels::~SharedPixels()
{
	Unset();
}

status_t
SharedPixels::Allocate(int32 width, int32 height)
{
	Unset();
	if (width <= 0 || height <= 0)
		return B_BAD_VALUE;
	// The cast comes first so that the product is computed in size_t and not in int32: 100 by 50
	// gives 20000 bytes.
	size_t size = (size_t)width * height * 4;
	int fd = memfd_create("window", MFD_CLOEXEC | MFD_ALLOW_SEALING);
	if (fd < 0)
		return B_NO_MEMORY;
	// Sealed against shrinking, since touching a mapped page past the end of its file raises
	// SIGBUS.
	if (ftruncate(fd, (off_t)size) != 0 || fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK) != 0) {
		close(fd);
		return B_NO_MEMORY;
	}
	void* bits = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
	if (bits == MAP_FAILED) {
		close(fd);
		return B_NO_MEMORY;
	}
	memset(bits, 0xff, size);
	fFD = fd;
	fBits = (uint32*)bits;
	fSize = size;
	fWidth = width;
	fHeight = height;
	return B_OK;
}

void
SharedPixels::Unset()
{
	if (fBits != NULL)
		munmap(fBits, fSize);
	if (fFD >= 0)
		close(fFD);
	fFD = -1;
	fBits = NULL;
	fSize = 0;
	fWidth = 0;
	fHeight = 0;
}

void
SharedPixels::Swap(SharedPixels& other)
{
	std::swap(fFD, other.fFD);
	std::swap(fBits, other.fBits);
	std::swap(fSize, other.fSize);
	std::swap(fWidth, other.fWidth);
	std::swap(fHeight, other.fHeight);
}

}	// namespace kit
