#ifndef DESKTOP_CURSOR_IMAGE_H
#define DESKTOP_CURSOR_IMAGE_H

#include <memory>

#include <SupportDefs.h>

#include <pixman.h>

// A mouse cursor: premultiplied ARGB pixels and the hot spot, the pixel
// that sits at the pointer's position.
class CursorImage {
public:
	~CursorImage();

	// The arrow shown wherever no window set a cursor of its own.
	static const CursorImage& Default();
	// The platform's cursor data: 68 bytes, the size (16), the depth (1),
	// the hot spot's row and column, then 16 rows of two bytes of colour
	// bits (set: black, clear: white) and 16 rows of mask bits (set: drawn),
	// most significant bit leftmost. NULL for anything else.
	static std::unique_ptr<CursorImage> FromData(const void* data, size_t size);

	static const size_t kDataSize = 68;

	int32 Width() const { return fWidth; }
	int32 Height() const { return fHeight; }
	int32 HotX() const { return fHotX; }
	int32 HotY() const { return fHotY; }
	pixman_image_t* Image() const { return fImage; }
	uint32 PixelAt(int32 x, int32 y) const { return fPixels[y * fWidth + x]; }

private:
	CursorImage(int32 width, int32 height, int32 hotX, int32 hotY);

	int32 fWidth;
	int32 fHeight;
	int32 fHotX;
	int32 fHotY;
	std::unique_ptr<uint32[]> fPixels;
	pixman_image_t* fImage;
};

#endif
