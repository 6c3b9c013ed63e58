#ifndef KIT_PALETTE_H
#define KIT_PALETTE_H

#include <GraphicsDefs.h>

namespace kit {

// The 256-colour system palette: a 6x6x6 colour cube (indices 0 to 215),
// a ramp of 39 greys (216 to 254) and the transparent index 255.
const color_map& SystemPalette();

// The palette index nearest to a colour; alpha below 128 gives the
// transparent index.
uint8 IndexForColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);

// One pixel of the 32-bit spaces (blue, green, red, alpha from the lowest
// byte up) for a palette index.
uint32 PixelForIndex(uint8 index);

}	// namespace kit

#endif
