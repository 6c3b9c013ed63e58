#ifndef ARTGEN_THEME_ART_H
#define ARTGEN_THEME_ART_H

#include "Canvas.h"
#include "IconArt.h"

#include <string>
#include <vector>

namespace artgen {

// Paints one background picture across the whole canvas.
typedef void (*Scene)(Canvas& canvas);

// Everything the generator makes for one sample theme. The settings texts
// it writes (WindowShade, Deskbar, WorkSpaces, the Tracker look) come from
// here too, so the preview shows what applying the theme does.
struct ThemeArt {
	const char* name;
	IconStyle icons;
	// Tracker's label colours; a background with alpha 0 draws no box.
	Color label, labelBackground, selectedLabel, selectedLabelBackground;
	// ACTIVETAB, ACTIVETITLE, INACTIVETITLE, ACTIVEBORDER, INACTIVEBORDER, FRAME.
	Color window[6];
	int deskbarPlace;	// 1 to 6, from the top right corner round
	int deskbarExpanded;
	int decor;			// 0 to 3
	Color workspaces[4];
	Scene scenes[4];
	// How each background is placed: 0 at the offset, 1 centred, 2 scaled, 3 tiled.
	int placement;
};

const std::vector<ThemeArt>& SampleThemes();

// The look of a fresh desktop: its type icons and Tracker's own.
const ThemeArt& DefaultLook();

// The colours of Dravell's own emblem.
const IconStyle& EmblemStyle();

}	// namespace artgen

#endif
