#ifndef BAR_LAYOUT_H
#define BAR_LAYOUT_H

#include <Deskbar.h>
#include <GraphicsDefs.h>
#include <Rect.h>

#include <vector>

// Where the bar and its parts go. The bar is a strip along the whole top
// or bottom edge, or a box kSideWidth wide in one of the four corners. Its
// tray holds the replicants side by side (in rows, in a corner) with the
// clock at the right end of the first row. Expanded, it also lists the
// running applications: beside the tray along an edge, in rows between the
// tray and the middle of the screen in a corner.
namespace bar {

const float kItemHeight = 16;
const float kMaxItemWidth = 64;
// Around and between the tray's items.
const float kTrayPadding = 3;
const float kSideWidth = 160;
// One application: a row in a corner, a column along an edge.
const float kTeamRowHeight = 20;
const float kTeamColumnWidth = 120;

const rgb_color kBarColor = { 216, 216, 216, 255 };
const rgb_color kBorderColor = { 120, 120, 120, 255 };
const rgb_color kTeamColor = { 190, 196, 206, 255 };
const rgb_color kTextColor = { 0, 0, 0, 255 };

}	// namespace bar

struct ItemSize {
	float width;
	float height;
};

struct TrayGeometry {
	// Each item's frame in the tray, at most kMaxItemWidth by kItemHeight.
	std::vector<BRect> items;
	BRect clock;
	float width;
	float height;
};

// Lays out the items in rows no wider than `width`; a width of 0 puts them
// all in one row and the tray takes the width they need.
TrayGeometry LayOutTray(const std::vector<ItemSize>& items, float clockWidth, float width);

struct BarGeometry {
	BRect frame;		// the window, screen coordinates
	BRect tray;			// window coordinates
	// The rest of the bar, where the applications are listed (window
	// coordinates); in a corner only while expanded.
	BRect teams;
	bool horizontal;	// along an edge: the applications side by side
	bool expanded;
	TrayGeometry trayContent;
};

BarGeometry LayOutBar(BRect screen, deskbar_location location, bool expanded,
	const std::vector<ItemSize>& items, float clockWidth, int32 teamCount);

// The place of application `index` in the teams' rectangle (its own
// coordinates); not valid when the bar is not expanded or it does not fit.
BRect TeamEntryFrame(const BarGeometry& bar, int32 index);

bool IsLocation(int32 location);

#endif
