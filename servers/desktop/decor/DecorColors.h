#ifndef DESKTOP_DECOR_COLORS_H
#define DESKTOP_DECOR_COLORS_H

#include <GraphicsDefs.h>

// The six window colours the decor is drawn with.
struct DecorColors {
	rgb_color activeTab;
	rgb_color activeTitle;
	rgb_color inactiveTitle;
	rgb_color activeBorder;
	rgb_color inactiveBorder;
	rgb_color frame;
};

// The tab of an inactive window: the active tab's colour turned three
// quarters of the way to the grey of the same lightness, so that it keeps a
// hint of its hue.
rgb_color InactiveTabColor(rgb_color activeTab);
// `amount` from 0 (the colour) to 255 (white or black).
rgb_color LightenColor(rgb_color color, uint8 amount);
rgb_color DarkenColor(rgb_color color, uint8 amount);

#endif
