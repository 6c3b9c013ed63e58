/*
 * Computes where the bar, its tray, the clock and the application entries go, from sizes alone and
 * without keeping state. LayOutBar calls LayOutTray first, because the tray's size decides what is
 * left for the applications; TeamEntryFrame then divides that rest into entries. BRect edges are
 * inclusive, so n pixels run from 0 to n - 1, which explains the + 1 and - 1 terms.
 */
#include "BarLayout.h"

#include <algorithm>
#include <cmath>

using namespace bar;

TrayGeometry
LayOutTray(const std::vector<ItemSize>& items, float clockWidth, float width)
{
	TrayGeometry tray;
	bool oneRow = width <= 0;
	// The first row leaves room for the clock at its right end.
	float rowEnd = oneRow ? INFINITY : width - kTrayPadding - clockWidth - kTrayPadding;
	float x = kTrayPadding;
	float y = kTrayPadding;
	float widest = 0;
	for (const ItemSize& item : items) {
		// Sizes become whole pixels of at least 1, so even an empty view gets a valid rectangle.
		float itemWidth = std::clamp(std::floor(item.width), 1.0f, kMaxItemWidth);
		float itemHeight = std::clamp(std::floor(item.height), 1.0f, kItemHeight);
		// The first test keeps an item at the start of a row from wrapping, so no row is left
		// empty. With a width of 160 and a clock of 40, rowEnd is 114: items 32 wide go at x = 3,
		// 38 and 73, and a fourth at 108 would reach 140, so it moves to x = 3, y = 22.
		if (x > kTrayPadding && x + itemWidth > rowEnd) {
			x = kTrayPadding;
			y += kItemHeight + kTrayPadding;
			// Later rows have no clock and may use the full width.
			rowEnd = width - kTrayPadding;
		}
		float top = y + std::floor((kItemHeight - itemHeight) / 2);
		tray.items.push_back(BRect(x, top, x + itemWidth - 1, top + itemHeight - 1));
		x += itemWidth + kTrayPadding;
		widest = std::max(widest, x);
	}
	// x already includes the gap after the last item, so widest is where the clock starts. One
	// item 16 wide and a clock of 40 give widest = 22, a tray of 65 and a clock from 22 to 61.
	// Without items, the padding alone stands before the clock.
	tray.width = oneRow ? std::max(widest, kTrayPadding) + clockWidth + kTrayPadding : width;
	tray.height = y + kItemHeight + kTrayPadding;
	float clockRight = tray.width - kTrayPadding - 1;
	tray.clock = BRect(clockRight - clockWidth + 1, kTrayPadding, clockRight,
		kTrayPadding + kItemHeight - 1);
	return tray;
}

BarGeometry
LayOutBar(BRect screen, deskbar_location location, bool expanded,
	const std::vector<ItemSize>& items, float clockWidth, int32 teamCount)
{
	BarGeometry bar;
	bar.expanded = expanded;
	float screenWidth = screen.Width() + 1;
	float screenHeight = screen.Height() + 1;
	bar.horizontal = location == B_DESKBAR_TOP || location == B_DESKBAR_BOTTOM;
	if (bar.horizontal) {
		bar.trayContent = LayOutTray(items, clockWidth, 0);
		float height = bar.trayContent.height;
		// A tray wider than the screen starts at 0, which leaves teams with a right edge of -1 and
		// so not valid.
		float trayLeft = std::max(0.0f, screenWidth - bar.trayContent.width);
		bar.tray = BRect(trayLeft, 0, screenWidth - 1, height - 1);
		bar.teams = BRect(0, 0, trayLeft - 1, height - 1);
		float top = location == B_DESKBAR_TOP ? screen.top : screen.bottom - height + 1;
		bar.frame = BRect(screen.left, top, screen.right, top + height - 1);
		return bar;
	}

	bar.trayContent = LayOutTray(items, clockWidth, kSideWidth);
	float trayHeight = std::min(bar.trayContent.height, screenHeight);
	// A tray 22 high and three applications give 22 + 60 = 82, with the list at 22 to 81 in a top
	// corner. With no applications the list's bottom lies above its top, so the rectangle is not
	// valid; the same holds when the tray fills the screen.
	float teamsHeight = expanded ? std::max(0, teamCount) * kTeamRowHeight : 0;
	float height = std::min(trayHeight + teamsHeight, screenHeight);
	bool atTop = location == B_DESKBAR_LEFT_TOP || location == B_DESKBAR_RIGHT_TOP;
	bool atLeft = location == B_DESKBAR_LEFT_TOP || location == B_DESKBAR_LEFT_BOTTOM;
	// The tray keeps to the corner; the list runs towards the middle.
	if (atTop) {
		bar.tray = BRect(0, 0, kSideWidth - 1, trayHeight - 1);
		if (expanded)
			bar.teams = BRect(0, trayHeight, kSideWidth - 1, height - 1);
	} else {
		bar.tray = BRect(0, height - trayHeight, kSideWidth - 1, height - 1);
		if (expanded)
			bar.teams = BRect(0, 0, kSideWidth - 1, height - trayHeight - 1);
	}
	float left = atLeft ? screen.left : screen.right - kSideWidth + 1;
	float top = atTop ? screen.top : screen.bottom - height + 1;
	bar.frame = BRect(left, top, left + kSideWidth - 1, top + height - 1);
	return bar;
}

BRect
TeamEntryFrame(const BarGeometry& bar, int32 index)
{
	if (!bar.expanded || !bar.teams.IsValid() || index < 0)
		return BRect();
	BRect entry;
	if (bar.horizontal) {
		entry = BRect(index * kTeamColumnWidth, 0, (index + 1) * kTeamColumnWidth - 1,
			bar.teams.Height());
		// An entry is shown whole or not at all. In teams 300 wide, Width() is 299: index 1 ends
		// at 239 and fits, index 2 would end at 359 and does not.
		if (entry.right > bar.teams.Width())
			return BRect();
	} else {
		entry = BRect(0, index * kTeamRowHeight, bar.teams.Width(),
			(index + 1) * kTeamRowHeight - 1);
		if (entry.bottom > bar.teams.Height())
			return BRect();
	}
	return entry;
}

bool
IsLocation(int32 location)
{
	return location >= B_DESKBAR_TOP && location <= B_DESKBAR_RIGHT_BOTTOM;
}
