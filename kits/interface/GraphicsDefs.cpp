/*
 * Defines the standard 8x8 patterns and answers which color spaces bitmaps support and how their
 * pixels are laid out in memory.
 */
#include <GraphicsDefs.h>

const pattern B_SOLID_HIGH = { { 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff } };
// 0xaa is 10101010 and 0x55 is 01010101, so neighboring rows are offset by one pixel and form a
// checkerboard.
const pattern B_MIXED_COLORS = { { 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55 } };
const pattern B_SOLID_LOW = { { 0, 0, 0, 0, 0, 0, 0, 0 } };

bool
bitmaps_support_space(color_space space, uint32* supportFlags)
{
	bool supported = space == B_RGB32 || space == B_RGBA32 || space == B_CMAP8
		|| space == B_GRAY8 || space == B_RGB24;
	if (supportFlags != NULL)
		*supportFlags = supported ? B_VIEWS_SUPPORT_DRAW_BITMAP : 0;
	return supported;
}

status_t
get_pixel_size_for(color_space space, size_t* pixelChunk, size_t* rowAlignment,
	size_t* pixelsPerChunk)
{
	size_t chunk;
	switch (space) {
		case B_RGB32: case B_RGBA32: case B_RGB32_BIG: case B_RGBA32_BIG: chunk = 4; break;
		case B_RGB24: case B_RGB24_BIG: chunk = 3; break;
		case B_RGB16: case B_RGB15: case B_RGBA15: chunk = 2; break;
		case B_CMAP8: case B_GRAY8: chunk = 1; break;
		default: return B_BAD_VALUE;
	}
	// Reached only for a listed space; otherwise the outputs stay untouched. Five B_RGB24 pixels
	// take 15 bytes, 16 once aligned to 4.
	if (pixelChunk != NULL)
		*pixelChunk = chunk;
	if (rowAlignment != NULL)
		*rowAlignment = 4;
	if (pixelsPerChunk != NULL)
		*pixelsPerChunk = 1;
	return B_OK;
}
