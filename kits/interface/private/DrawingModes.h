#ifndef KIT_DRAWING_MODES_H
#define KIT_DRAWING_MODES_H

#include <GraphicsDefs.h>

#include <pixman.h>

namespace kit {

// Colours as pixman's 32-bit words (alpha, red, green, blue from the top
// byte down).
const uint32 kTransparent = 0;
const uint32 kWhite = 0xffffffffu;

uint32 Straight(rgb_color color);
uint32 Opaque(rgb_color color);
uint32 Premultiplied(rgb_color color, uint8 alpha);
pixman_color_t PixmanColor(uint32 argb);
pixman_image_t* SolidImage(uint32 argb);

// How a mode draws a shape: the operator and the colours of a pattern's
// high and low pixels (premultiplied; 0 leaves the buffer alone).
// Subtraction has no operator of its own; it is inversion, addition and
// inversion again.
struct ModeColors {
	pixman_op_t op;
	uint32 high;
	uint32 low;
	bool subtract;
};

ModeColors ColorsFor(drawing_mode mode, rgb_color high, rgb_color low,
	source_alpha sourceAlpha);

// Whether a pattern is all high (*high true) or all low pixels.
bool IsSolid(const pattern& fill, bool* high);

// The system palette as pixman reads it: once with the transparent index
// as the platform's transparent colour (for copying), once fully
// transparent (for every other mode).
const pixman_indexed_t* PaletteFor(bool copy);

}	// namespace kit

#endif
