#ifndef ARTGEN_PIXEL_FONT_H
#define ARTGEN_PIXEL_FONT_H

#include "Canvas.h"

#include <string>

namespace artgen {

// A hand-drawn font five pixels high for lettering on 16x16 icons, where an
// outline font cannot stay legible. Upper-case letters, digits and a few
// signs; letters are three pixels wide except M, W and the like.
class PixelFont {
public:
	static const int kHeight = 5;

	static int Width(const std::string& text, int scale = 1);
	// Draws with the top left corner of the first letter at (x, y).
	static void Draw(Canvas& canvas, const std::string& text, int x, int y, Color color,
		int scale = 1);
};

}	// namespace artgen

#endif
