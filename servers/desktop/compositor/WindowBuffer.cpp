/*
 * Checks a client's shared memory, maps it and wraps it in a pixman image without copying pixels.
 * The descriptor is closed on each path out of Map, as the mapping stays valid without it.
 */
#include "WindowBuffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

WindowBuffer::~WindowBuffer()
{
	// The image points into the mapping, so it goes first.
	if (fImage != NULL)
		pixman_image_unref(fImage);
	if (fMemory != NULL)
		munmap(fMemory, fSize);
}

status_t
WindowBuffer::Map(int fd, int32 width, int32 height, int32 bytesPerRow,
	std::unique_ptr<WindowBuffer>* buffer)
{
	if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide
		|| bytesPerRow < width * 4 || bytesPerRow % 4 != 0 || bytesPerRow > kMaxSide * 8) {
		close(fd);
		return B_BAD_VALUE;
	}
	// Widened before multiplying: 131072 bytes by 16384 rows is 2^31, too much for an int32.
	size_t size = (size_t)bytesPerRow * height;
	struct stat info;
	int seals = fcntl(fd, F_GET_SEALS);
	if (fstat(fd, &info) != 0 || (size_t)info.st_size < size || seals < 0
		|| (seals & F_SEAL_SHRINK) == 0) {
		close(fd);
		return B_BAD_VALUE;
	}
	void* memory = mmap(NULL, size, PROT_READ, MAP_SHARED, fd, 0);
	close(fd);
	if (memory == MAP_FAILED)
		return B_NO_MEMORY;

	std::unique_ptr<WindowBuffer> result(new WindowBuffer);
	result->fMemory = memory;
	result->fSize = size;
	result->fWidth = width;
	result->fHeight = height;
	result->fBytesPerRow = bytesPerRow;
	// Only ever a source: pixman never writes through it.
	result->fImage = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, (uint32_t*)memory,
		bytesPerRow);
	// Leaving here destroys `result`, which unmaps the memory.
	if (result->fImage == NULL)
		return B_NO_MEMORY;
	*buffer = std::move(result);
	return B_OK;
}
