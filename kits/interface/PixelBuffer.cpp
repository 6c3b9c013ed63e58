/*
 * Presents 32-bit pixels as a pixman image, over memory that is either lent by the caller or
 * allocated here. Both constructors with arguments and Allocate() end in the SetTo() that takes
 * raw bits, which first drops whatever was held. The constructors return no status; after a
 * failure the buffer is simply left empty.
 */
#include <PixelBuffer.h>

#include <Bitmap.h>

#include <cstdlib>

namespace kit {

PixelBuffer::PixelBuffer()
	:
	fBits(NULL),
	fOwnsBits(false),
	fWidth(0),
	fHeight(0),
	fBytesPerRow(0),
	fSpace(B_NO_COLOR_SPACE),
	fImage(NULL)
{
}

PixelBuffer::PixelBuffer(int32 width, int32 height, color_space space)
	:
	PixelBuffer()
{
	Allocate(width, height, space);
}

PixelBuffer::PixelBuffer(void* bits, int32 width, int32 height, int32 bytesPerRow,
	color_space space)
	:
	PixelBuffer()
{
	SetTo(bits, width, height, bytesPerRow, space);
}

PixelBuffer::~PixelBuffer()
{
	Unset();
}

status_t
PixelBuffer::SetTo(BBitmap* bitmap)
{
	if (bitmap == NULL || !bitmap->IsValid())
		return B_BAD_VALUE;
	return SetTo(bitmap->Bits(), bitmap->Bounds().IntegerWidth() + 1,
		bitmap->Bounds().IntegerHeight() + 1, bitmap->BytesPerRow(), bitmap->ColorSpace());
}

status_t
PixelBuffer::SetTo(void* bits, int32 width, int32 height, int32 bytesPerRow, color_space space)
{
	Unset();
	// A row may be longer than its pixels but not shorter, and pixman needs its length in whole
	// 32-bit units.
	if (bits == NULL || width <= 0 || height <= 0 || bytesPerRow < width * 4
		|| bytesPerRow % 4 != 0 || (space != B_RGB32 && space != B_RGBA32))
		return B_BAD_VALUE;
	pixman_format_code_t format = space == B_RGBA32 ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
	fImage = pixman_image_create_bits(format, width, height, (uint32_t*)bits, bytesPerRow);
	if (fImage == NULL)
		return B_NO_MEMORY;
	fBits = (uint32*)bits;
	fWidth = width;
	fHeight = height;
	fBytesPerRow = bytesPerRow;
	fSpace = space;
	return B_OK;
}

status_t
PixelBuffer::Allocate(int32 width, int32 height, color_space space)
{
	Unset();
	if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
		return B_BAD_VALUE;
	void* bits = calloc((size_t)width * height, 4);
	if (bits == NULL)
		return B_NO_MEMORY;
	status_t status = SetTo(bits, width, height, width * 4, space);
	if (status != B_OK) {
		free(bits);
		return status;
	}
	// Set only now, because SetTo() begins with Unset(), which clears the flag. Until then the
	// memory is freed by hand on failure.
	fOwnsBits = true;
	return B_OK;
}

void
PixelBuffer::Unset()
{
	// The image refers to the pixels, so it is released before they are freed.
	if (fImage != NULL)
		pixman_image_unref(fImage);
	if (fOwnsBits)
		free(fBits);
	fImage = NULL;
	fBits = NULL;
	fOwnsBits = false;
	fWidth = fHeight = fBytesPerRow = 0;
	fSpace = B_NO_COLOR_SPACE;
}

}	// namespace kit
