/*
 * Turns a list of entries into rectangles, fitted labels and text positions, and finds which of
 * them a point hits. PlaceIcons() returns one PlacedIcon per entry in the same order, so an index
 * from IconAt() is also an index into the entries. FitLabel() cuts the names, measuring with the
 * same font that sizes the boxes.
 */
#include "IconLayout.h"

#include "DesktopEntries.h"

#include <Font.h>

#include <algorithm>
#include <cmath>

namespace tracker {

namespace {

const char* const kEllipsis = "\xe2\x80\xa6";

bool
IsContinuationByte(char byte)
{
	return ((unsigned char)byte & 0xc0) == 0x80;
}

// The longest start of the name that fits with an ellipsis after it, cut
// between characters.
std::string
FitLabel(const std::string& name, const BFont& font, float width)
{
	if (font.StringWidth(name.c_str()) <= width)
		return name;
	std::string label = name;
	while (!label.empty()) {
		// Steps back to the character's lead byte, so a two-byte character loses both bytes in one
		// pass. If nothing fits, the ellipsis stands alone.
		size_t end = label.size() - 1;
		while (end > 0 && IsContinuationByte(label[end]))
			end--;
		label.erase(end);
		if (font.StringWidth((label + kEllipsis).c_str()) <= width)
			break;
	}
	return label + kEllipsis;
}

}	// namespace

std::vector<PlacedIcon>
PlaceIcons(const std::vector<DesktopEntry>& entries, BRect screen, const BFont& font)
{
	font_height height;
	font.GetHeight(&height);
	float ascent = ceilf(height.ascent);
	float lineHeight = ascent + ceilf(height.descent);
	// At least one row, as the loop divides by this; a very low screen would otherwise give 0.
	int32 rows = std::max<int32>(1,
		((int32)screen.Height() + 1 - 2 * kLayoutMargin) / kCellHeight);
	float widest = kCellWidth - 2 * kLabelPadding;

	std::vector<PlacedIcon> icons;
	for (size_t i = 0; i < entries.size(); i++) {
		PlacedIcon placed;
		// With 2 rows on a screen at 0,0, entry 3 is in column 1, row 1: cellLeft is 8 + 84 = 92
		// and cellTop is 8 + 60 = 68.
		float cellLeft = screen.left + kLayoutMargin + (int32)(i / rows) * kCellWidth;
		float cellTop = screen.top + kLayoutMargin + (int32)(i % rows) * kCellHeight;
		float iconLeft = cellLeft + (kCellWidth - kIconSize) / 2;
		placed.icon = BRect(iconLeft, cellTop + kIconTop, iconLeft + kIconSize - 1,
			cellTop + kIconTop + kIconSize - 1);

		placed.label = FitLabel(entries[i].name, font, widest);
		float width = ceilf(font.StringWidth(placed.label.c_str()));
		float centre = iconLeft + kIconSize / 2;
		float textLeft = floorf(centre - width / 2);
		float boxTop = placed.icon.bottom + 1 + kLabelGap;
		placed.labelBox = BRect(textLeft - kLabelPadding, boxTop,
			textLeft + width + kLabelPadding - 1, boxTop + lineHeight + 1);
		placed.pen = BPoint(textLeft, boxTop + 1 + ascent);
		icons.push_back(placed);
	}
	return icons;
}

int32
IconAt(const std::vector<PlacedIcon>& icons, BPoint point)
{
	for (size_t i = 0; i < icons.size(); i++) {
		if (icons[i].icon.Contains(point) || icons[i].labelBox.Contains(point))
			return (int32)i;
	}
	return -1;
}

}	// namespace tracker
