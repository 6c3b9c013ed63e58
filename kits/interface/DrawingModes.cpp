/*
 * Translates drawing modes, colors and patterns into what pixman works with. ColorsFor chooses a
 * pixman operator and two 32-bit ARGB colors for a mode, and SolidImage makes such a color into a
 * source image. IsSolid tells when one of the two colors is enough, and PaletteFor supplies the
 * table for 8-bit indexed pixels.
 */
#include <DrawingModes.h>

#include <Palette.h>

#include <mutex>

namespace kit {

uint32
Straight(rgb_color c)
{
	return ((uint32)c.alpha << 24) | ((uint32)c.red << 16) | ((uint32)c.green << 8) | c.blue;
}

uint32
Opaque(rgb_color c)
{
	return 0xff000000u | ((uint32)c.red << 16) | ((uint32)c.green << 8) | c.blue;
}

uint32
Premultiplied(rgb_color c, uint8 alpha)
{
	// Adding 127 rounds to the nearest value: 255 at alpha 128 gives 32767 / 255 = 128.
	auto scale = [alpha](uint8 v) { return (uint32)((v * alpha + 127) / 255); };
	return ((uint32)alpha << 24) | (scale(c.red) << 16) | (scale(c.green) << 8) | scale(c.blue);
}

pixman_color_t
PixmanColor(uint32 argb)
{
	pixman_color_t color;
	// The factor 257 stretches 8 bits to the full 16: 0xff becomes 0xffff and 0x80 becomes 0x8080.
	color.alpha = (uint16)((argb >> 24) * 257);
	color.red = (uint16)(((argb >> 16) & 0xff) * 257);
	color.green = (uint16)(((argb >> 8) & 0xff) * 257);
	color.blue = (uint16)((argb & 0xff) * 257);
	return color;
}

pixman_image_t*
SolidImage(uint32 argb)
{
	pixman_color_t color = PixmanColor(argb);
	// The caller owns the returned image and releases it with pixman_image_unref.
	return pixman_image_create_solid_fill(&color);
}

ModeColors
ColorsFor(drawing_mode mode, rgb_color high, rgb_color low, source_alpha sourceAlpha)
{
	switch (mode) {
		case B_OP_OVER:
			return { PIXMAN_OP_OVER, Opaque(high), kTransparent, false };
		case B_OP_ERASE:
			return { PIXMAN_OP_OVER, Opaque(low), kTransparent, false };
		case B_OP_INVERT:
			return { PIXMAN_OP_DIFFERENCE, kWhite, kTransparent, false };
		case B_OP_ADD:
			return { PIXMAN_OP_ADD, Opaque(high), Opaque(low), false };
		case B_OP_SUBTRACT:
			return { PIXMAN_OP_ADD, Opaque(high), Opaque(low), true };
		case B_OP_BLEND:
			// 128 of 255 is about half, so the color and what lies below it count about equally.
			return { PIXMAN_OP_OVER, Premultiplied(high, 128), Premultiplied(low, 128), false };
		case B_OP_MIN:
			return { PIXMAN_OP_DARKEN, Opaque(high), Opaque(low), false };
		case B_OP_MAX:
			return { PIXMAN_OP_LIGHTEN, Opaque(high), Opaque(low), false };
		case B_OP_ALPHA:
			// With B_CONSTANT_ALPHA the high color's alpha applies to the low color too.
			return { PIXMAN_OP_OVER, Premultiplied(high, high.alpha),
				Premultiplied(low, sourceAlpha == B_CONSTANT_ALPHA ? high.alpha : low.alpha),
				false };
		case B_OP_COPY:
		case B_OP_SELECT:
		default:
			return { PIXMAN_OP_SRC, Straight(high), Straight(low), false };
	}
}

bool
IsSolid(const pattern& fill, bool* high)
{
	bool allSet = true;
	bool allClear = true;
	for (uint8 row : fill.data) {
		allSet = allSet && row == 0xff;
		allClear = allClear && row == 0;
	}
	*high = allSet;
	return allSet || allClear;
}

const pixman_indexed_t*
PaletteFor(bool copy)
{
	static pixman_indexed_t sPalettes[2];
	static std::once_flag sOnce;
	std::call_once(sOnce, [] {
		for (int i = 0; i < 256; i++) {
			uint32 pixel = PixelForIndex((uint8)i);
			sPalettes[0].rgba[i] = pixel;
			sPalettes[1].rgba[i] = pixel;
		}
		// The palettes differ in this entry alone: a copy keeps the magic index as a color, other
		// modes see it as fully transparent.
		sPalettes[1].rgba[B_TRANSPARENT_MAGIC_CMAP8] = 0;
	});
	return &sPalettes[copy ? 0 : 1];
}

}	// namespace kit
