#ifndef DESKTOP_WINDOW_BUFFER_H
#define DESKTOP_WINDOW_BUFFER_H

#include <memory>

#include <SupportDefs.h>

#include <pixman.h>

// A window's content pixels: shared memory made by the client (a memfd)
// and mapped here read-only. B_RGB32: 32-bit words of blue, green, red and
// an unused byte, rows `bytesPerRow` apart.
//
// The client must seal the memory against shrinking (F_SEAL_SHRINK), so
// that it can never cut the mapping from under the compositor.
class WindowBuffer {
public:
	~WindowBuffer();

	// Takes the descriptor in every case. B_BAD_VALUE for sizes out of
	// bounds, memory smaller than the rows or not sealed against shrinking.
	static status_t Map(int fd, int32 width, int32 height, int32 bytesPerRow,
		std::unique_ptr<WindowBuffer>* buffer);

	int32 Width() const { return fWidth; }
	int32 Height() const { return fHeight; }
	int32 BytesPerRow() const { return fBytesPerRow; }
	pixman_image_t* Image() const { return fImage; }

	static const int32 kMaxSide = 16384;

private:
	WindowBuffer() = default;

	void* fMemory = NULL;
	size_t fSize = 0;
	int32 fWidth = 0;
	int32 fHeight = 0;
	int32 fBytesPerRow = 0;
	pixman_image_t* fImage = NULL;
};

#endif
