/*
 * Blends colours channel by channel in integers; lightening, darkening and greying all go through
 * one rounded mix.
 */
#include "DecorColors.h"

namespace {

uint8
Mix(uint8 from, uint8 to, uint32 amount)
{
	// Adding 127 rounds to the nearest: from 100 to 200 by 191 is 44600 / 255, which gives 175
	// instead of 174.
	return (uint8)((from * (255 - amount) + to * amount + 127) / 255);
}

}	// namespace

rgb_color
InactiveTabColor(rgb_color activeTab)
{
	// Rec. 601 luma, in integers.
	uint8 grey = (uint8)((299 * activeTab.red + 587 * activeTab.green + 114 * activeTab.blue
		+ 500) / 1000);
	return make_color(Mix(activeTab.red, grey, 191), Mix(activeTab.green, grey, 191),
		Mix(activeTab.blue, grey, 191));
}

rgb_color
LightenColor(rgb_color color, uint8 amount)
{
	return make_color(Mix(color.red, 255, amount), Mix(color.green, 255, amount),
		Mix(color.blue, 255, amount));
}

rgb_color
DarkenColor(rgb_color color, uint8 amount)
{
	return make_color(Mix(color.red, 0, amount), Mix(color.green, 0, amount),
		Mix(color.blue, 0, amount));
}
