/*
 * Holds the fixed tables that the generator reads: three sample themes, the default look and the
 * emblem's colours. Each table is a function-local static, built on the first call and handed out
 * by const reference, so the references stay valid while the program runs. The values are matched
 * to fields by position alone.
 */
#include "ThemeArt.h"

#include "Scenes.h"

namespace artgen {

// A theme's name is also its folder name in the output. Entry i of the workspace colours and of
// the scenes belong to the same workspace, so reorder them together; the first scene is also the
// one used in the preview.
const std::vector<ThemeArt>&
SampleThemes()
{
	// Colours of the icons sit on or near the 8-bit palette's colour cube
	// (steps of 0x33), so they survive the conversion unchanged.
	static const std::vector<ThemeArt> themes = {
		{
			"Midnight",
			{Rgb(0x000033), Rgb(0xccccff), Rgb(0x9999cc), Rgb(0xffffff), Rgb(0x3366cc),
				Rgb(0x6666ff), Rgb(0x0099cc), Rgb(0x333399), Rgb(0x663399), Rgb(0x6699cc),
				Rgb(0x666699), Rgb(0x9999cc), Rgb(0xffff99), Rgb(0x3399ff)},
			Rgb(0xffffff), Rgb(0x000000, 0), Rgb(0x000033), Rgb(0xccccff),
			{Rgb(0x4a6fc8), Rgb(0xffffff), Rgb(0xa0a8c0), Rgb(0x2c3e6e), Rgb(0x505870),
				Rgb(0x1c243c)},
			1, 1, 1,
			{Rgb(0x0a1f4a), Rgb(0x15295a), Rgb(0x10254e), Rgb(0x0b2140)},
			{StarryNight, CityLights, MoonlitSea, Aurora},
			2,
		},
		{
			"Ember",
			{Rgb(0x330000), Rgb(0xffffcc), Rgb(0xcc9966), Rgb(0xffffcc), Rgb(0xcc3300),
				Rgb(0xff6600), Rgb(0xcc9900), Rgb(0x993333), Rgb(0x990033), Rgb(0xff9933),
				Rgb(0x996633), Rgb(0xcc9966), Rgb(0xffcc00), Rgb(0xff9966)},
			Rgb(0xfff0d0), Rgb(0x000000, 0), Rgb(0x330000), Rgb(0xffcc66),
			{Rgb(0xff9a3c), Rgb(0x3a1000), Rgb(0x8a6a5a), Rgb(0xc86a2a), Rgb(0xd8b8a0),
				Rgb(0x7a3a1a)},
			5, 1, 2,
			{Rgb(0x9a2c4c), Rgb(0xe2683c), Rgb(0xd24a34), Rgb(0x5a1c2c)},
			{SunsetSea, Dunes, EmberHills, WarmStripes},
			2,
		},
		{
			"Meadow",
			{Rgb(0x003300), Rgb(0xffffff), Rgb(0xcccc99), Rgb(0xffffff), Rgb(0x009966),
				Rgb(0x669900), Rgb(0x339933), Rgb(0x006633), Rgb(0x006666), Rgb(0x99cc33),
				Rgb(0x999933), Rgb(0x669966), Rgb(0xffcc33), Rgb(0x66ccff)},
			Rgb(0xffffff), Rgb(0x1e4a1e), Rgb(0x003300), Rgb(0xccff99),
			{Rgb(0x8cd04a), Rgb(0x103010), Rgb(0x708070), Rgb(0x5a9a3a), Rgb(0xc8dcc0),
				Rgb(0x4a6a3a)},
			2, 0, 3,
			{Rgb(0x5aae3c), Rgb(0x2c7a30), Rgb(0x4c9a3c), Rgb(0x7cc04a)},
			{RollingHills, Bubbles, Forest, Fields},
			2,
		},
	};
	return themes;
}

const ThemeArt&
DefaultLook()
{
	// The scenes are null, so this look must not go through SaveTheme, which calls all four. The
	// generator takes only its icons and Tracker's colours from here.
	static const ThemeArt look = {
		"Default",
		{Rgb(0x333333), Rgb(0xffffff), Rgb(0xcccccc), Rgb(0xffffff), Rgb(0x6699ff),
			Rgb(0xff9900), Rgb(0x339933), Rgb(0x3366cc), Rgb(0xcc3333), Rgb(0xffcc66),
			Rgb(0x996633), Rgb(0x999999), Rgb(0xcc0033), Rgb(0x66ccff)},
		Rgb(0xffffff), Rgb(0x000000, 0), Rgb(0x000000), Rgb(0xffffff),
		{Rgb(0xffcb00), Rgb(0x000000), Rgb(0x808080), Rgb(0xd8d8d8), Rgb(0xebebeb),
			Rgb(0x989898)},
		0, 0, 0,
		{Rgb(0x336698), Rgb(0x336698), Rgb(0x336698), Rgb(0x336698)},
		{NULL, NULL, NULL, NULL},
		2,
	};
	return look;
}

const IconStyle&
EmblemStyle()
{
	// Fourteen colours in the field order of IconStyle, the same order as the icon lists above.
	// Inserting a field there shifts every later colour in all these tables.
	static const IconStyle style = {Rgb(0x000000), Rgb(0xffffff), Rgb(0xcccccc),
		Rgb(0xffffff), Rgb(0x3366ff), Rgb(0xff6600), Rgb(0x33cc33), Rgb(0x3366cc),
		Rgb(0xcc3399), Rgb(0xffcc66), Rgb(0x996633), Rgb(0x999999), Rgb(0xcc0033),
		Rgb(0x66ccff)};
	return style;
}

}	// namespace artgen
