/*
 * Holds a picture in one zeroed heap block and fills it with raw bytes or with pixels converted
 * from another colour space. _Allocate() sets up the block and leaves the outcome in fStatus,
 * which the import calls check before touching pixels. Conversion passes each pixel through one
 * 32-bit form, read by ReadPixel() and written by WritePixel(), with a pixman shortcut for whole
 * 32-bit rows. Each bitmap owns its block, so copies get their own, and _Free() has to run before
 * a bitmap is allocated again.
 */
#include <Bitmap.h>

#include <Palette.h>

#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Bitmaps larger than this many pixels are refused rather than allocated.
const int64 kMaxPixels = (int64)16384 * 16384;

// Zero means the space is unknown here: _Allocate() then refuses the bitmap and SetBits() ignores
// the data.
int32
BytesPerPixel(color_space space)
{
	switch (space) {
		case B_RGB32:
		case B_RGBA32:
		case B_RGB32_BIG:
		case B_RGBA32_BIG:
			return 4;
		case B_RGB24:
		case B_RGB24_BIG:
			return 3;
		case B_RGB16:
		case B_RGB15:
		case B_RGBA15:
			return 2;
		case B_CMAP8:
		case B_GRAY8:
			return 1;
		default:
			return 0;
	}
}

// Reads pixel i of a row in `space` as blue, green, red, alpha.
uint32
ReadPixel(const uint8* row, int32 i, color_space space)
{
	switch (space) {
		case B_RGB32: {
			uint32 p;
			// memcpy() because a caller's row need not be aligned for a 32-bit read.
			memcpy(&p, row + 4 * i, 4);
			return p | 0xff000000u;
		}
		case B_RGBA32: {
			uint32 p;
			memcpy(&p, row + 4 * i, 4);
			return p;
		}
		case B_RGB24: {
			const uint8* p = row + 3 * i;
			return (uint32)p[0] | ((uint32)p[1] << 8) | ((uint32)p[2] << 16) | 0xff000000u;
		}
		case B_CMAP8:
			return kit::PixelForIndex(row[i]);
		case B_GRAY8: {
			uint32 g = row[i];
			return g | (g << 8) | (g << 16) | 0xff000000u;
		}
		default:
			return 0;
	}
}

void
WritePixel(uint8* row, int32 i, color_space space, uint32 bgra)
{
	uint8 blue = bgra & 0xff;
	uint8 green = (bgra >> 8) & 0xff;
	uint8 red = (bgra >> 16) & 0xff;
	uint8 alpha = bgra >> 24;
	switch (space) {
		case B_RGB32:
		case B_RGBA32:
			memcpy(row + 4 * i, &bgra, 4);
			break;
		case B_RGB24:
			row[3 * i] = blue;
			row[3 * i + 1] = green;
			row[3 * i + 2] = red;
			break;
		case B_CMAP8:
			row[i] = kit::IndexForColor(red, green, blue, alpha);
			break;
		case B_GRAY8:
			// The weights add up to 100, so white stays 255 and black 0; pure red gives 255 * 30 /
			// 100 = 76.
			row[i] = (uint8)((red * 30 + green * 59 + blue * 11) / 100);
			break;
		default:
			break;
	}
}

// The spaces that both ReadPixel() and WritePixel() handle, so the three must change together.
// BytesPerPixel() knows more: a B_RGB16 bitmap can be allocated and filled with B_RGB16 data, but
// not converted.
bool
Convertible(color_space space)
{
	return space == B_RGB32 || space == B_RGBA32 || space == B_RGB24 || space == B_CMAP8
		|| space == B_GRAY8;
}

// Copies as many whole rows of 32-bit pixels as the source holds, up to
// `rows`, at once through pixman; returns how many, and the source offset
// after them. Into a8r8g8b8 whatever the target's space: B_RGB32's unused
// byte then comes out opaque from an x8r8g8b8 source, as ReadPixel() has it.
int32
CopyWholeRows(const uint8* source, int32 length, int32 bytesPerRow, color_space space,
	uint8* target, int32 targetBytesPerRow, int32 width, int32 rows, int32* sourceOffset)
{
	int32 rowBytes = width * 4;
	// pixman takes whole words only.
	if (bytesPerRow < rowBytes || bytesPerRow % 4 != 0 || targetBytesPerRow % 4 != 0
		|| ((uintptr_t)source & 3) != 0 || length < rowBytes)
		return 0;
	// The last row needs only its pixels, not its padding. With 40 bytes of pixels in rows of 48,
	// 136 bytes hold (136 - 40) / 48 + 1 = 3 rows.
	rows = std::min((length - rowBytes) / bytesPerRow + 1, rows);
	if (rows <= 0)
		return 0;
	pixman_image_t* from = pixman_image_create_bits(
		space == B_RGB32 ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, width, rows, (uint32_t*)source,
		bytesPerRow);
	pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, rows,
		(uint32_t*)target, targetBytesPerRow);
	// If either image could not be made, no rows and a zero offset are reported, and the caller
	// converts everything pixel by pixel instead.
	if (from != NULL && to != NULL)
		pixman_image_composite32(PIXMAN_OP_SRC, from, NULL, to, 0, 0, 0, 0, 0, 0, width, rows);
	else
		rows = 0;
	// This releases only pixman's wrapper; the pixels were handed in and stay with their owners.
	if (from != NULL)
		pixman_image_unref(from);
	if (to != NULL)
		pixman_image_unref(to);
	*sourceOffset = rows * bytesPerRow;
	return rows;
}

}	// namespace


BBitmap::BBitmap(BRect bounds, uint32 flags, color_space colorSpace, int32 bytesPerRow, int32)
{
	_Allocate(bounds, flags, colorSpace, bytesPerRow);
}

BBitmap::BBitmap(BRect bounds, color_space colorSpace, bool acceptsViews, bool needsContiguous)
{
	uint32 flags = (acceptsViews ? B_BITMAP_ACCEPTS_VIEWS : 0)
		| (needsContiguous ? B_BITMAP_IS_CONTIGUOUS : 0);
	_Allocate(bounds, flags, colorSpace, B_ANY_BYTES_PER_ROW);
}

// Takes the source's row length too, so both blocks have the same layout and one memcpy() carries
// the pixels over. A source refused by _Allocate() has a row length of 0, which makes the copy
// fail in turn.
BBitmap::BBitmap(const BBitmap& source, uint32 flags)
{
	_Allocate(source.fBounds, flags, source.fColorSpace, source.fBytesPerRow);
	if (fStatus == B_OK && source.fBits != NULL)
		memcpy(fBits, source.fBits, (size_t)fBitsLength);
}

BBitmap::BBitmap(const BBitmap& source)
	:
	BBitmap(source, source.fFlags)
{
}

BBitmap::BBitmap(const BBitmap* source, bool acceptsViews, bool needsContiguous)
{
	// _Allocate() is not reached here, so every plain field is set by hand; the destructor frees
	// fBits and needs it to be NULL.
	if (source == NULL || !source->IsValid()) {
		fBits = NULL;
		fBitsLength = 0;
		fBytesPerRow = 0;
		fColorSpace = B_NO_COLOR_SPACE;
		fFlags = 0;
		fStatus = B_BAD_VALUE;
		return;
	}
	uint32 flags = (acceptsViews ? B_BITMAP_ACCEPTS_VIEWS : 0)
		| (needsContiguous ? B_BITMAP_IS_CONTIGUOUS : 0);
	_Allocate(source->fBounds, flags, source->fColorSpace, source->fBytesPerRow);
	if (fStatus == B_OK)
		memcpy(fBits, source->fBits, (size_t)fBitsLength);
}

BBitmap::~BBitmap()
{
	_Free();
}

BBitmap&
BBitmap::operator=(const BBitmap& source)
{
	// Without this check, self-assignment would free the very pixels it is about to copy.
	if (this == &source)
		return *this;
	_Free();
	// The old pixels are gone by now: if this fails, the bitmap is left invalid with the error in
	// fStatus.
	_Allocate(source.fBounds, source.fFlags, source.fColorSpace, source.fBytesPerRow);
	if (fStatus == B_OK && source.fBits != NULL)
		memcpy(fBits, source.fBits, (size_t)fBitsLength);
	return *this;
}

void
BBitmap::SetBits(const void* data, int32 length, int32 offset, color_space colorSpace)
{
	if (fStatus != B_OK || data == NULL || length <= 0 || offset < 0)
		return;
	// The two 32-bit spaces differ only in the meaning of the fourth byte, so their data is copied
	// raw, like data of the same space. It must already be laid out in this bitmap's rows, padding
	// included.
	if (colorSpace == fColorSpace
		|| ((colorSpace == B_RGB32 || colorSpace == B_RGBA32)
			&& (fColorSpace == B_RGB32 || fColorSpace == B_RGBA32))) {
		if (offset >= fBitsLength)
			return;
		// Data running past the end is cut off: with 400 bytes in the bitmap, 50 bytes at offset
		// 380 copy only 20.
		int32 count = length < fBitsLength - offset ? length : fBitsLength - offset;
		memcpy(fBits + offset, data, (size_t)count);
		return;
	}
	// Converted data is taken as tightly packed rows of the source space, as
	// wide as this bitmap.
	int32 sourceRow = (fBounds.IntegerWidth() + 1) * BytesPerPixel(colorSpace);
	if (sourceRow > 0 && Convertible(colorSpace))
		ImportBits(data, length, sourceRow, offset, colorSpace);
}

status_t
BBitmap::ImportBits(const void* data, int32 length, int32 bytesPerRow, int32 offset,
	color_space colorSpace)
{
	if (fStatus != B_OK)
		return fStatus;
	if (data == NULL || length < 0 || offset < 0 || bytesPerRow <= 0)
		return B_BAD_VALUE;
	if (!Convertible(colorSpace) || !Convertible(fColorSpace))
		return B_BAD_VALUE;

	int32 width = fBounds.IntegerWidth() + 1;
	int32 height = fBounds.IntegerHeight() + 1;
	int32 sourcePixel = BytesPerPixel(colorSpace);
	int32 targetPixel = BytesPerPixel(fColorSpace);
	// The offset counts bytes of the target, as with SetBits().
	int32 firstPixel = offset / targetPixel;
	int32 row = firstPixel / width;
	int32 column = firstPixel % width;
	const uint8* source = (const uint8*)data;
	int32 sourceOffset = 0;
	// The shortcut writes full rows, so it needs to start at column 0. Rows it did not take, such
	// as a last incomplete one, go through the loop below, from the row and source offset it
	// leaves behind.
	if (column == 0 && sourcePixel == 4 && targetPixel == 4)
		row += CopyWholeRows(source, length, bytesPerRow, colorSpace,
			fBits + (size_t)row * fBytesPerRow, fBytesPerRow, width, height - row, &sourceOffset);
	while (row < height && sourceOffset < length) {
		uint8* target = fBits + (size_t)row * (size_t)fBytesPerRow;
		const uint8* sourceRow = source + sourceOffset;
		int32 available = (length - sourceOffset) / sourcePixel;
		int32 count = width - column;
		// A source row may be narrower than the bitmap, and the data may end inside a row; the
		// smallest of the three limits wins.
		if (count > bytesPerRow / sourcePixel)
			count = bytesPerRow / sourcePixel;
		if (count > available)
			count = available;
		for (int32 i = 0; i < count; i++)
			WritePixel(target, column + i, fColorSpace, ReadPixel(sourceRow, i, colorSpace));
		// A row that could not be filled ends the import. The rows below keep their old pixels and
		// the result is still B_OK.
		if (count < width - column)
			break;
		sourceOffset += bytesPerRow;
		row++;
		column = 0;
	}
	return B_OK;
}

status_t
BBitmap::ImportBits(const BBitmap* bitmap)
{
	if (bitmap == NULL || !bitmap->IsValid())
		return B_BAD_VALUE;
	// Only the sizes have to agree; row lengths and colour spaces may differ.
	if (bitmap->fBounds.IntegerWidth() != fBounds.IntegerWidth()
		|| bitmap->fBounds.IntegerHeight() != fBounds.IntegerHeight())
		return B_BAD_VALUE;
	return ImportBits(bitmap->fBits, bitmap->fBitsLength, bitmap->fBytesPerRow, 0,
		bitmap->fColorSpace);
}

// Overwrites fBits without freeing it, so an existing block must go through _Free() first. The
// fields start out as those of a failed bitmap, and fStatus becomes B_OK only at the very end.
void
BBitmap::_Allocate(BRect bounds, uint32 flags, color_space colorSpace, int32 bytesPerRow)
{
	fBits = NULL;
	fBitsLength = 0;
	fBytesPerRow = 0;
	fColorSpace = colorSpace;
	fBounds = bounds;
	fFlags = flags;
	fStatus = B_BAD_VALUE;

	int32 pixelSize = BytesPerPixel(colorSpace);
	if (pixelSize == 0 || !bounds.IsValid() || bounds.Width() >= 16384
		|| bounds.Height() >= 16384)
		return;
	// Bounds include both edges: 0 to 9 is 10 pixels.
	int64 width = bounds.IntegerWidth() + 1;
	int64 height = bounds.IntegerHeight() + 1;
	if (width * height > kMaxPixels)
		return;
	// Rounds up to a multiple of four: 5 pixels of 3 bytes are 15, and (15 + 3) & ~3 = 16. A row
	// length given by the caller is not rounded, but must hold the pixels.
	int64 minimumRow = (width * pixelSize + 3) & ~(int64)3;
	int64 row = bytesPerRow == B_ANY_BYTES_PER_ROW ? minimumRow : bytesPerRow;
	if (row < width * pixelSize)
		return;
	fBytesPerRow = (int32)row;
	fBitsLength = (int32)(row * height);
	fBits = (uint8*)calloc(1, (size_t)fBitsLength);
	if (fBits == NULL) {
		fStatus = B_NO_MEMORY;
		fBitsLength = 0;
		return;
	}
	if ((flags & B_BITMAP_CLEAR_TO_WHITE) != 0) {
		// A palette byte is an index, not a brightness, so the index of white has to be looked up;
		// in the other spaces all bits set is white.
		if (colorSpace == B_CMAP8) {
			uint8 white = kit::IndexForColor(255, 255, 255);
			memset(fBits, white, (size_t)fBitsLength);
		} else
			memset(fBits, 0xff, (size_t)fBitsLength);
	}
	fStatus = B_OK;
}

void
BBitmap::_Free()
{
	free(fBits);
	fBits = NULL;
	fBitsLength = 0;
}
