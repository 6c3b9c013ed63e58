/*
 * Builds cursor pictures as 32-bit pixels that a pixman image refers to, from the built-in arrow
 * or from a block of cursor data. Both makers construct a blank image first and then write the
 * pixels through fPixels.
 */
#include "CursorImage.h"

#include <string.h>

namespace {

const uint32 kBlack = 0xff000000;
const uint32 kWhite = 0xffffffff;

// The default arrow: X black, o white, blank clear. Hot spot at its tip.
const char* const kArrow[] = {
	"X           ",
	"XX          ",
	"XoX         ",
	"XooX        ",
	"XoooX       ",
	"XooooX      ",
	"XoooooX     ",
	"XooooooX    ",
	"XoooooooX   ",
	"XooooooooX  ",
	"XoooooXXXXX ",
	"XooXooX     ",
	"XoX XooX    ",
	"XX  XooX    ",
	"X    XooX   ",
	"     XooX   ",
	"      XX    ",
};

}	// namespace

// The image uses fPixels' memory without copying it, so pixels written later show up in it and the
// array must live as long as the image.
CursorImage::CursorImage(int32 width, int32 height, int32 hotX, int32 hotY)
	:
	fWidth(width),
	fHeight(height),
	fHotX(hotX),
	fHotY(hotY),
	fPixels(new uint32[width * height]()),
	fImage(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, (uint32_t*)fPixels.get(),
		width * 4))
{
}

CursorImage::~CursorImage()
{
	if (fImage != NULL)
		pixman_image_unref(fImage);
}

const CursorImage&
CursorImage::Default()
{
	// Made on first use and never deleted, so callers may keep the reference.
	static const CursorImage* sArrow = [] {
		const int32 rows = sizeof(kArrow) / sizeof(kArrow[0]);
		const int32 columns = strlen(kArrow[0]);
		CursorImage* arrow = new CursorImage(columns, rows, 0, 0);
		for (int32 y = 0; y < rows; y++) {
			for (int32 x = 0; x < columns; x++) {
				char c = kArrow[y][x];
				arrow->fPixels[y * columns + x] = c == 'X' ? kBlack : c == 'o' ? kWhite : 0;
			}
		}
		return arrow;
	}();
	return *sArrow;
}

std::unique_ptr<CursorImage>
CursorImage::FromData(const void* data, size_t size)
{
	const uint8* bytes = (const uint8*)data;
	if (data == NULL || size != kDataSize || bytes[0] != 16 || bytes[1] != 1 || bytes[2] > 15
		|| bytes[3] > 15)
		return nullptr;
	// The data gives the row before the column, while the constructor takes x first.
	std::unique_ptr<CursorImage> cursor(new CursorImage(16, 16, bytes[3], bytes[2]));
	if (cursor->fImage == NULL)
		return nullptr;
	const uint8* colors = bytes + 4;
	const uint8* mask = bytes + 36;
	for (int32 y = 0; y < 16; y++) {
		uint32 colorRow = (colors[y * 2] << 8) | colors[y * 2 + 1];
		uint32 maskRow = (mask[y * 2] << 8) | mask[y * 2 + 1];
		for (int32 x = 0; x < 16; x++) {
			// Column 0 tests 0x8000 and column 15 tests 0x0001. A clear mask bit leaves the pixel
			// transparent whatever its colour bit says.
			uint32 bit = 0x8000 >> x;
			uint32 pixel = 0;
			if ((maskRow & bit) != 0)
				pixel = (colorRow & bit) != 0 ? kBlack : kWhite;
			cursor->fPixels[y * 16 + x] = pixel;
		}
	}
	return cursor;
}
