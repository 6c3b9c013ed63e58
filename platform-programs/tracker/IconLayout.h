#ifndef TRACKER_ICON_LAYOUT_H
#define TRACKER_ICON_LAYOUT_H

#include <Rect.h>

#include <string>
#include <vector>

class BFont;

namespace tracker {

struct DesktopEntry;

// Where the desktop's icons stand: cells of one size in a column from the
// top left, going on in the next column to the right when the screen's
// height is used up. Each cell holds a 32x32 icon centred at its top and
// the label centred below it, cut with an ellipsis where it is wider than
// the cell.
const int32 kCellWidth = 84;
const int32 kCellHeight = 60;
const int32 kLayoutMargin = 8;
const int32 kIconSize = 32;
// From the cell's top to the icon, and from the icon to the label's box.
const int32 kIconTop = 4;
const int32 kLabelGap = 3;
// Between the label's text and the edges of its box.
const int32 kLabelPadding = 2;

struct PlacedIcon {
	BRect icon;
	std::string label;		// as drawn
	BPoint pen;				// the label's baseline start
	BRect labelBox;
};

std::vector<PlacedIcon> PlaceIcons(const std::vector<DesktopEntry>& entries, BRect screen,
	const BFont& font);

// The icon whose picture or label box holds the point, else -1.
int32 IconAt(const std::vector<PlacedIcon>& icons, BPoint point);

}	// namespace tracker

#endif
