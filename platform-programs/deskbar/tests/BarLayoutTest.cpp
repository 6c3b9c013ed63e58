/*
 * Checks the layout arithmetic of the bar, its application entries and its tray with fixed sizes
 * and without a window. LayOutBar yields a geometry from which TeamEntryFrame derives single
 * entries, and LayOutTray places items and clock on its own. Expected rectangles are mostly
 * written in terms of the layout constants, and BRect edges are inclusive, which is why "- 1"
 * appears throughout.
 */
#include <gtest/gtest.h>

#include "BarLayout.h"

using namespace bar;

// Lets a failed expectation print the rectangle's four edges.
static std::ostream&
operator<<(std::ostream& out, const BRect& rect)
{
	return out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", "
		<< rect.bottom << ")";
}

namespace {

const BRect kScreen(0, 0, 1023, 767);
const float kClock = 30;
// One row of the tray: the items and the padding around them.
const float kRow = kItemHeight + 2 * kTrayPadding;

}	// namespace

TEST(BarLayoutTest, EachPlaceTakesItsEdgeOrCorner)
{
	const int32 teams = 2;
	const float listed = teams * kTeamRowHeight;
	// With a side width of 160 this is 1023 - 160 + 1 = 864, and the pixels 864 to 1023 are 160 in
	// number.
	const float right = kScreen.right - kSideWidth + 1;
	// The frame is in screen coordinates, tray and teams are relative to the bar: at the bottom
	// the frame starts at 768 - kRow but its tray at 0. The tray's 36 is the clock's 30 with a
	// padding of 3 on each side, so along an edge the teams end at 1024 - 36 - 1 = 987.
	const struct {
		deskbar_location location;
		bool expanded;
		BRect frame;
		BRect tray;
		BRect teams;	// invalid: none
	} cases[] = {
		{ B_DESKBAR_TOP, false, BRect(0, 0, 1023, kRow - 1), BRect(1024 - 36, 0, 1023, kRow - 1),
			BRect(0, 0, 1024 - 36 - 1, kRow - 1) },
		{ B_DESKBAR_TOP, true, BRect(0, 0, 1023, kRow - 1), BRect(1024 - 36, 0, 1023, kRow - 1),
			BRect(0, 0, 1024 - 36 - 1, kRow - 1) },
		{ B_DESKBAR_BOTTOM, true, BRect(0, 768 - kRow, 1023, 767),
			BRect(1024 - 36, 0, 1023, kRow - 1), BRect(0, 0, 1024 - 36 - 1, kRow - 1) },
		{ B_DESKBAR_LEFT_TOP, false, BRect(0, 0, kSideWidth - 1, kRow - 1),
			BRect(0, 0, kSideWidth - 1, kRow - 1), BRect() },
		{ B_DESKBAR_LEFT_TOP, true, BRect(0, 0, kSideWidth - 1, kRow + listed - 1),
			BRect(0, 0, kSideWidth - 1, kRow - 1),
			BRect(0, kRow, kSideWidth - 1, kRow + listed - 1) },
		{ B_DESKBAR_RIGHT_TOP, false, BRect(right, 0, 1023, kRow - 1),
			BRect(0, 0, kSideWidth - 1, kRow - 1), BRect() },
		{ B_DESKBAR_RIGHT_TOP, true, BRect(right, 0, 1023, kRow + listed - 1),
			BRect(0, 0, kSideWidth - 1, kRow - 1),
			BRect(0, kRow, kSideWidth - 1, kRow + listed - 1) },
		{ B_DESKBAR_LEFT_BOTTOM, false, BRect(0, 768 - kRow, kSideWidth - 1, 767),
			BRect(0, 0, kSideWidth - 1, kRow - 1), BRect() },
		{ B_DESKBAR_LEFT_BOTTOM, true, BRect(0, 768 - kRow - listed, kSideWidth - 1, 767),
			BRect(0, listed, kSideWidth - 1, kRow + listed - 1),
			BRect(0, 0, kSideWidth - 1, listed - 1) },
		{ B_DESKBAR_RIGHT_BOTTOM, true, BRect(right, 768 - kRow - listed, 1023, 767),
			BRect(0, listed, kSideWidth - 1, kRow + listed - 1),
			BRect(0, 0, kSideWidth - 1, listed - 1) },
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(testing::Message() << "location " << c.location << " expanded "
			<< c.expanded);
		// No items: the tray is the clock with padding on both sides.
		BarGeometry bar = LayOutBar(kScreen, c.location, c.expanded, {}, kClock, teams);
		EXPECT_EQ(c.frame, bar.frame) << bar.frame;
		EXPECT_EQ(c.tray, bar.tray) << bar.tray;
		// An invalid rectangle stands for no list, so validity is compared first and the edges
		// only where a list is expected.
		EXPECT_EQ(c.teams.IsValid(), bar.teams.IsValid()) << bar.teams;
		if (c.teams.IsValid()) {
			EXPECT_EQ(c.teams, bar.teams) << bar.teams;
		}
		// A compact bar along an edge does have a valid teams area, yet it must still give no
		// entry.
		EXPECT_EQ(c.expanded, TeamEntryFrame(bar, 0).IsValid());
	}
}

TEST(BarLayoutTest, ApplicationsAreListedWhereTheyFit)
{
	// Along an edge, side by side in the room the tray leaves.
	BarGeometry strip = LayOutBar(kScreen, B_DESKBAR_BOTTOM, true, {}, kClock, 20);
	EXPECT_EQ(BRect(kTeamColumnWidth, 0, 2 * kTeamColumnWidth - 1, kRow - 1),
		TeamEntryFrame(strip, 1));
	// Width() is one less than the number of pixels, hence the + 1. The division drops a partial
	// column, so fitting - 1 is the last index with room and fitting the first without, although
	// 20 teams were asked for.
	int32 fitting = (int32)((strip.teams.Width() + 1) / kTeamColumnWidth);
	EXPECT_TRUE(TeamEntryFrame(strip, fitting - 1).IsValid());
	EXPECT_FALSE(TeamEntryFrame(strip, fitting).IsValid());

	// In a corner, in rows; never taller than the screen.
	BarGeometry box = LayOutBar(kScreen, B_DESKBAR_RIGHT_TOP, true, {}, kClock, 3);
	EXPECT_EQ(BRect(0, 2 * kTeamRowHeight, kSideWidth - 1, 3 * kTeamRowHeight - 1),
		TeamEntryFrame(box, 2));
	// There is room on the screen for a fourth row, but only three teams were counted.
	EXPECT_FALSE(TeamEntryFrame(box, 3).IsValid());
	BarGeometry full = LayOutBar(kScreen, B_DESKBAR_LEFT_BOTTOM, true, {}, kClock, 1000);
	EXPECT_EQ(BRect(0, 0, kSideWidth - 1, 767), full.frame);
	// This index counts the rows of the whole screen height without the tray's share, so it lies
	// past the last row that can be shown.
	EXPECT_FALSE(TeamEntryFrame(full, (int32)(768 / kTeamRowHeight)).IsValid());

	BarGeometry compact = LayOutBar(kScreen, B_DESKBAR_TOP, false, {}, kClock, 3);
	EXPECT_FALSE(TeamEntryFrame(compact, 0).IsValid());
}

TEST(BarLayoutTest, TrayItemsGoSideBySideInRowsBesideTheClock)
{
	// In a corner box 160 wide: the first row ends where the clock begins.
	std::vector<ItemSize> items(10, ItemSize{ 16, 16 });
	TrayGeometry tray = LayOutTray(items, kClock, kSideWidth);
	ASSERT_EQ(10u, tray.items.size());
	EXPECT_EQ(BRect(3, 3, 18, 18), tray.items[0]);
	// Items advance by 16 + 3 = 19, so item 5 starts at 3 + 5 * 19 = 98. Item 6 would cover 117 to
	// 132, but the clock begins at 160 - 3 - 30 = 127, so it opens the second row at 3 + 19 = 22.
	EXPECT_EQ(BRect(98, 3, 113, 18), tray.items[5]);
	EXPECT_EQ(BRect(3, 22, 18, 37), tray.items[6]);
	EXPECT_EQ(BRect(60, 22, 75, 37), tray.items[9]);
	EXPECT_EQ(BRect(kSideWidth - 3 - kClock, 3, kSideWidth - 4, 18), tray.clock);
	EXPECT_EQ(kSideWidth, tray.width);
	EXPECT_EQ(3 + 16 + 3 + 16 + 3, tray.height);

	// In one row: as wide as the items and the clock need. Small items are
	// centred in the row, large ones cut to the tray's item size.
	tray = LayOutTray({ { 8, 8 }, { 200, 40 }, { 16, 16 } }, kClock, 0);
	// A width of 0 asks for a single row. The 8 high item is centred in 16: 3 + (16 - 8) / 2 = 7.
	EXPECT_EQ(BRect(3, 7, 10, 14), tray.items[0]);
	EXPECT_EQ(BRect(14, 3, 14 + kMaxItemWidth - 1, 18), tray.items[1]);
	// The second item starts at 3 + 8 + 3 = 14 and is cut to 64 wide, so the third starts at 14 +
	// 64 + 3 = 81 and the clock at 81 + 16 + 3 = 100.
	EXPECT_EQ(BRect(81, 3, 96, 18), tray.items[2]);
	EXPECT_EQ(100 + kClock + 3, tray.width);
	EXPECT_EQ(BRect(100, 3, 100 + kClock - 1, 18), tray.clock);
	EXPECT_EQ(kRow, tray.height);
}
