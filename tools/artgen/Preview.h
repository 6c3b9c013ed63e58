#ifndef ARTGEN_PREVIEW_H
#define ARTGEN_PREVIEW_H

#include "Canvas.h"
#include "Lettering.h"
#include "ThemeArt.h"

namespace artgen {

// A picture of the desktop as the theme leaves it: the first workspace's
// background, the Deskbar in its place, a few desktop icons with their
// labels and two windows in the theme's window colours.
void PaintPreview(Canvas& canvas, const ThemeArt& theme, const Canvas& background,
	Lettering& text, Lettering& iconLettering);

// Dravell's logo: the emblem above the name, on black.
void PaintLogo(Canvas& canvas, Lettering& title, Lettering& text, Lettering& iconLettering);

}	// namespace artgen

#endif
