/*
 * Defines the colour, pattern and pixel-layout vocabulary that drawing code shares. Colours are
 * plain four-byte values built by make_color() or set_to(), while color_space values name how
 * pixels lie in a buffer and are what the two C-linkage query functions take.
 */
#ifndef _GRAPHICS_DEFS_H
#define _GRAPHICS_DEFS_H

#include <SupportDefs.h>

typedef struct pattern {
	uint8 data[8];
} pattern;

extern const pattern B_SOLID_HIGH;
extern const pattern B_MIXED_COLORS;
extern const pattern B_SOLID_LOW;

// Member order is red first, unlike the blue-first 32-bit spaces below, so copying these bytes
// straight into such a pixel swaps red and blue.
typedef struct rgb_color {
	uint8 red;
	uint8 green;
	uint8 blue;
	uint8 alpha;

	// Omitting `a` resets alpha to 255 rather than keeping the old value.
	rgb_color& set_to(uint8 r, uint8 g, uint8 b, uint8 a = 255)
	{
		red = r;
		green = g;
		blue = b;
		alpha = a;
		return *this;
	}

	bool operator==(const rgb_color& other) const
	{
		// Alpha counts too: (0, 0, 0, 0) and (0, 0, 0, 255) differ.
		return red == other.red && green == other.green && blue == other.blue
			&& alpha == other.alpha;
	}

	bool operator!=(const rgb_color& other) const { return !(*this == other); }
} rgb_color;

inline rgb_color
make_color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255)
{
	rgb_color color = { red, green, blue, alpha };
	return color;
}

extern const rgb_color B_TRANSPARENT_COLOR;
extern const uint8 B_TRANSPARENT_MAGIC_CMAP8;
extern const uint32 B_TRANSPARENT_MAGIC_RGBA32;

typedef struct color_map {
	int32 id;
	rgb_color color_list[256];
	uint8 inversion_map[256];
	// 32768 is 2 to the 15th, so a 15-bit index always fits.
	uint8 index_map[32768];
} color_map;

// Pixel layouts. In the 32-bit spaces a pixel is one 32-bit word holding
// blue, green, red and alpha from the lowest byte up.
typedef enum {
	B_NO_COLOR_SPACE = 0x0000,
	B_RGB32 = 0x0008,
	// Adds 0x2000 to B_RGB32; the big variant adds 0x1000 more, giving 0x3008.
	B_RGBA32 = 0x2008,
	B_RGB24 = 0x0003,
	B_RGB16 = 0x0005,
	B_RGB15 = 0x0010,
	B_RGBA15 = 0x2010,
	B_CMAP8 = 0x0004,
	B_GRAY8 = 0x0002,
	B_GRAY1 = 0x0001,
	B_RGB32_BIG = 0x1008,
	B_RGBA32_BIG = 0x3008,
	B_RGB24_BIG = 0x1003,
} color_space;

// Separate bits, so both together make 0x3.
enum {
	B_VIEWS_SUPPORT_DRAW_BITMAP = 0x1,
	B_BITMAPS_SUPPORT_ATTACHED_VIEWS = 0x2
};

#ifdef __cplusplus
extern "C" {
#endif
bool bitmaps_support_space(color_space space, uint32* supportFlags);
status_t get_pixel_size_for(color_space space, size_t* pixelChunk, size_t* rowAlignment,
	size_t* pixelsPerChunk);
#ifdef __cplusplus
}
#endif

// Drawing modes: how a drawn pixel combines with what is already there.
enum drawing_mode {
	B_OP_COPY,
	B_OP_OVER,
	B_OP_ERASE,
	B_OP_INVERT,
	B_OP_ADD,
	B_OP_SUBTRACT,
	B_OP_BLEND,
	B_OP_MIN,
	B_OP_MAX,
	B_OP_SELECT,
	B_OP_ALPHA
};

enum source_alpha {
	B_PIXEL_ALPHA = 0,
	B_CONSTANT_ALPHA
};

enum alpha_function {
	B_ALPHA_OVERLAY = 0,
	B_ALPHA_COMPOSITE
};

enum {
	B_8_BIT_640x480 = 0x00000001,
	B_8_BIT_800x600 = 0x00000002,
	B_8_BIT_1024x768 = 0x00000004,
	B_32_BIT_1024x768 = 0x00100000,
};

#endif
