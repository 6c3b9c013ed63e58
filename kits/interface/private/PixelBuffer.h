#ifndef KIT_PIXEL_BUFFER_H
#define KIT_PIXEL_BUFFER_H

#include <GraphicsDefs.h>
#include <Rect.h>

#include <pixman.h>

class BBitmap;

namespace kit {

// Pixels to draw into: 32-bit words holding blue, green, red and alpha from
// the lowest byte up (B_RGB32, whose alpha byte means nothing, or B_RGBA32).
// The memory is the buffer's own or a caller's (shared memory, a bitmap),
// which must outlive the buffer.
class PixelBuffer {
public:
	PixelBuffer();
	PixelBuffer(int32 width, int32 height, color_space space = B_RGB32);
	PixelBuffer(void* bits, int32 width, int32 height, int32 bytesPerRow,
		color_space space = B_RGB32);
	~PixelBuffer();

	PixelBuffer(const PixelBuffer&) = delete;
	PixelBuffer& operator=(const PixelBuffer&) = delete;

	// Wraps the pixels of a B_RGB32 or B_RGBA32 bitmap.
	status_t SetTo(BBitmap* bitmap);
	status_t SetTo(void* bits, int32 width, int32 height, int32 bytesPerRow,
		color_space space = B_RGB32);
	status_t Allocate(int32 width, int32 height, color_space space = B_RGB32);
	void Unset();

	bool IsValid() const { return fImage != NULL; }
	int32 Width() const { return fWidth; }
	int32 Height() const { return fHeight; }
	int32 BytesPerRow() const { return fBytesPerRow; }
	color_space ColorSpace() const { return fSpace; }
	BRect Bounds() const { return BRect(0, 0, fWidth - 1, fHeight - 1); }

	uint32* Bits() const { return fBits; }
	uint32* Row(int32 y) const { return (uint32*)((uint8*)fBits + (size_t)y * fBytesPerRow); }
	uint32 PixelAt(int32 x, int32 y) const { return Row(y)[x]; }

	pixman_image_t* Image() const { return fImage; }

private:
	uint32* fBits;
	bool fOwnsBits;
	int32 fWidth;
	int32 fHeight;
	int32 fBytesPerRow;
	color_space fSpace;
	pixman_image_t* fImage;
};

}	// namespace kit

#endif
