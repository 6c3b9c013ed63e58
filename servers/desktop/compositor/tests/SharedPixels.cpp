/*
 * Allocates width * height four-byte pixels in a memfd and maps them shared, so what Fill stores
 * is visible to whoever maps a duplicate of the descriptor.
 */
#include "SharedPixels.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

SharedPixels::SharedPixels(int32 width, int32 height, uint32 color)
	:
	fFd(memfd_create("window", MFD_CLOEXEC | MFD_ALLOW_SEALING)),
	fWidth(width),
	fHeight(height),
	fPixels(NULL)
{
	size_t size = (size_t)width * height * 4;
	// The size is set before the seal; afterwards no holder can shrink the file and leave
	// another's mapping to fault.
	if (fFd < 0 || ftruncate(fFd, size) != 0 || fcntl(fFd, F_ADD_SEALS, F_SEAL_SHRINK) != 0)
		return;
	void* memory = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fFd, 0);
	if (memory != MAP_FAILED)
		fPixels = (uint32*)memory;
	Fill(color);
}

SharedPixels::~SharedPixels()
{
	if (fPixels != NULL)
		munmap(fPixels, (size_t)fWidth * fHeight * 4);
	if (fFd >= 0)
		close(fFd);
}

int
SharedPixels::Duplicate() const
{
	return fcntl(fFd, F_DUPFD_CLOEXEC, 0);
}

void
SharedPixels::Fill(uint32 color)
{
	if (fPixels == NULL)
		return;
	for (int32 i = 0; i < fWidth * fHeight; i++)
		fPixels[i] = color;
}
