// Decor geometry: hit testing of every part in the four looks, the buttons
// that flags take away, the looks without a tab, and the inactive tab colour.

#include "../../decor/Decor.h"

#include <gtest/gtest.h>

namespace {

const pixman_box32_t kContent = MakeBox(100, 100, 400, 300);

// Hands back a finished layout of kContent for one decor number. The title's width goes in as a
// plain number, so no font has to be measured and the geometry tests do not depend on which fonts
// are installed.
DecorLayout
LayOut(int32 decor, DecorLook look = kDecorTitled, uint32 flags = 0, int32 titleWidth = 60)
{
	DecorParameters setup;
	setup.content = kContent;
	setup.look = look;
	setup.flags = flags;
	setup.titleWidth = titleWidth;
	DecorLayout layout;
	Decor::ForNumber(decor).Layout(setup, &layout);
	return layout;
}

int32
CentreX(const pixman_box32_t& box)
{
	return (box.x1 + box.x2) / 2;
}

int32
CentreY(const pixman_box32_t& box)
{
	return (box.y1 + box.y2) / 2;
}

// The parameter is a decor number as Decor::ForNumber takes it, so each TEST_P below runs once for
// each number in the instantiation.
class DecorLooks : public testing::TestWithParam<int32> {};

TEST_P(DecorLooks, EveryPartIsFoundWhereItIsLaidOut)
{
	const Decor& decor = Decor::ForNumber(GetParam());
	DecorLayout layout = LayOut(GetParam());
	ASSERT_FALSE(BoxIsEmpty(layout.tab));
	ASSERT_FALSE(BoxIsEmpty(layout.close));
	ASSERT_FALSE(BoxIsEmpty(layout.zoom));
	// Boxes end one past their last pixel, so equal values mean that the tab's last row lies
	// directly above the border's first, with neither a gap nor a shared row.
	EXPECT_EQ(layout.tab.y2, layout.outer.y1) << "the tab sits on the border";
	EXPECT_EQ(layout.tab.y2 - layout.tab.y1, decor.TabHeight());
	EXPECT_EQ(kContent.x1 - layout.outer.x1, decor.BorderWidth());

	// The last two cases mark the limits: outer.y2 - 1 is still border, while outer.x2 itself is
	// already outside, as is the row above the tab. The tab is probed just inside the title, clear
	// of the buttons.
	struct {
		int32 x, y;
		DecorPart part;
	} cases[] = {
		{ CentreX(kContent), CentreY(kContent), kPartContent },
		{ CentreX(layout.close), CentreY(layout.close), kPartClose },
		{ CentreX(layout.zoom), CentreY(layout.zoom), kPartZoom },
		{ layout.title.x1 + 1, CentreY(layout.tab), kPartTab },
		{ layout.outer.x1, CentreY(kContent), kPartBorder },
		{ CentreX(kContent), layout.outer.y2 - 1, kPartBorder },
		{ layout.outer.x2, CentreY(kContent), kPartNone },
		{ CentreX(kContent), layout.tab.y1 - 1, kPartNone },
	};
	for (const auto& c : cases) {
		EXPECT_EQ(decor.HitTest(layout, c.x, c.y), c.part)
			<< decor.Name() << " at " << c.x << ", " << c.y;
	}
}

TEST_P(DecorLooks, FlagsTakeTheButtonsAway)
{
	const Decor& decor = Decor::ForNumber(GetParam());
	DecorLayout full = LayOut(GetParam());
	DecorLayout bare = LayOut(GetParam(), kDecorTitled, kit::protocol::kWindowNotClosable | kit::protocol::kWindowNotZoomable);
	EXPECT_TRUE(BoxIsEmpty(bare.close));
	EXPECT_TRUE(BoxIsEmpty(bare.zoom));
	// The emptied box has no useful centre, so the point comes from the full layout. Only "not
	// close" is asked, since what lies there instead is left to each decor.
	EXPECT_NE(decor.HitTest(bare, CentreX(full.close), CentreY(full.close)), kPartClose);

	// One flag alone must take away one button and leave the other.
	DecorLayout noZoom = LayOut(GetParam(), kDecorTitled, kit::protocol::kWindowNotZoomable);
	EXPECT_FALSE(BoxIsEmpty(noZoom.close));
	EXPECT_TRUE(BoxIsEmpty(noZoom.zoom));
}

TEST_P(DecorLooks, UntitledLooksHaveNoTab)
{
	const Decor& decor = Decor::ForNumber(GetParam());
	struct {
		DecorLook look;
		int32 border;
	} cases[] = {
		{ kDecorModal, decor.BorderWidth() },
		{ kDecorBordered, 1 },
		{ kDecorNone, 0 },
	};
	for (const auto& c : cases) {
		DecorLayout layout = LayOut(GetParam(), c.look);
		EXPECT_TRUE(BoxIsEmpty(layout.tab)) << c.look;
		EXPECT_EQ(kContent.x1 - layout.outer.x1, c.border) << c.look;
		EXPECT_EQ(layout.outer.y2 - kContent.y2, c.border) << c.look;
		// Without a tab nothing may reach above the outer box, so the shape starts at its top row.
		pixman_box32_t extents = layout.shape.Extents();
		EXPECT_EQ(extents.y1, layout.outer.y1) << c.look;
		// The row just above the content belongs to the border if there is one, even one pixel
		// thick. With a border of 0 it is already outside the window.
		EXPECT_EQ(decor.HitTest(layout, CentreX(kContent), kContent.y1 - 1),
			c.border > 0 ? kPartBorder : kPartNone) << c.look;
	}
}

TEST_P(DecorLooks, ALongTitleKeepsTheTabOverTheWindow)
{
	// A title width of 5000 is far more than the window has, so the tab has to stop at the outer
	// box on both sides.
	DecorLayout layout = LayOut(GetParam(), kDecorTitled, 0, 5000);
	EXPECT_GE(layout.tab.x1, layout.outer.x1);
	EXPECT_LE(layout.tab.x2, layout.outer.x2);
}

// The numbers are written out by hand: a decor added to Decor::kCount is not covered until it is
// listed here, and the check that 4 is unknown would have to move too.
INSTANTIATE_TEST_SUITE_P(AllFour, DecorLooks, testing::Values(0, 1, 2, 3));

TEST(Decor, UnknownNumbersGiveTheFirstLook)
{
	// The addresses are compared, so an unknown number must give the very same object as 0, not
	// just an equal one.
	EXPECT_EQ(&Decor::ForNumber(-1), &Decor::ForNumber(0));
	EXPECT_EQ(&Decor::ForNumber(4), &Decor::ForNumber(0));
	for (int32 a = 0; a < Decor::kCount; a++) {
		for (int32 b = a + 1; b < Decor::kCount; b++)
			EXPECT_STRNE(Decor::ForNumber(a).Name(), Decor::ForNumber(b).Name());
	}
}

TEST(Decor, RoundTabCutsItsTopCorners)
{
	DecorLayout layout = LayOut(3);
	const Decor& decor = Decor::ForNumber(3);
	// Only the two top corners are cut: the middle of the same row and the bottom left pixel must
	// still hit the tab.
	EXPECT_EQ(decor.HitTest(layout, layout.tab.x1, layout.tab.y1), kPartNone);
	EXPECT_EQ(decor.HitTest(layout, layout.tab.x2 - 1, layout.tab.y1), kPartNone);
	EXPECT_EQ(decor.HitTest(layout, CentreX(layout.tab), layout.tab.y1), kPartTab);
	EXPECT_EQ(decor.HitTest(layout, layout.tab.x1, layout.tab.y2 - 1), kPartTab);
}

TEST(Decor, TitlesFitTheirPlace)
{
	BFont font(be_bold_font);
	font.SetSize(12);
	const std::string ellipsis = "\xe2\x80\xa6";
	// The accented title has characters of two bytes, where a cut by bytes could split one. With a
	// room of 1 not even the first letter fits, so the ellipsis stands alone.
	struct {
		std::string title;
		float room;
		bool whole;
	} cases[] = {
		{ "Dravell", 500, true },
		{ "A title much longer than its place", 80, false },
		{ "\xc3\x89t\xc3\xa9 \xc3\xa0 \xc3\x89v\xc3\xa9ry \xc3\xa9", 40, false },
		{ "Dravell", 1, false },
	};
	for (const auto& c : cases) {
		std::string fitted = Decor::FitTitle(c.title, font, c.room);
		if (c.whole) {
			EXPECT_EQ(fitted, c.title);
			continue;
		}
		// Must stop the test here: with a shorter result the unsigned subtraction below would wrap
		// round.
		ASSERT_GE(fitted.size(), ellipsis.size()) << c.title;
		std::string kept = fitted.substr(0, fitted.size() - ellipsis.size());
		EXPECT_EQ(fitted.substr(kept.size()), ellipsis) << c.title;
		EXPECT_EQ(c.title.compare(0, kept.size(), kept), 0) << "a beginning of " << c.title;
		// Never a character cut in two: what follows is a lead byte.
		EXPECT_NE((uint8)c.title[kept.size()] & 0xc0, 0x80) << c.title;
		// A lone ellipsis is accepted even when it is wider than the room, so the width is checked
		// only if some of the title was kept.
		if (!kept.empty()) {
			EXPECT_LE(font.StringWidth(fitted.c_str()), c.room) << c.title;
		}
		// One character more would not have fitted.
		size_t next = kept.size() + 1;
		// Steps over continuation bytes to the end of the next whole character. If nothing was
		// kept of a title starting with c3 89, next goes from 1 to 2.
		while (next < c.title.size() && ((uint8)c.title[next] & 0xc0) == 0x80)
			next++;
		EXPECT_GT(font.StringWidth((c.title.substr(0, next) + ellipsis).c_str()), c.room)
			<< c.title;
	}
}

TEST(DecorColors, InactiveTabIsGreyer)
{
	// Each channel moves three quarters of the way to the luma, rounded to the nearest. Pure blue
	// has a luma of 29: red becomes 21.75, so 22, and blue 255 - 169.5 = 85.5, so 86. A grey
	// equals its own luma and stays as it is.
	struct {
		rgb_color active;
		rgb_color inactive;
	} cases[] = {
		// Luma of ffcb00 is 195; three quarters of the way there.
		{ make_color(0xff, 0xcb, 0x00), make_color(210, 197, 146) },
		{ make_color(0x80, 0x80, 0x80), make_color(0x80, 0x80, 0x80) },
		{ make_color(0, 0, 255), make_color(22, 22, 86) },
	};
	for (const auto& c : cases) {
		rgb_color inactive = InactiveTabColor(c.active);
		EXPECT_EQ(inactive.red, c.inactive.red);
		EXPECT_EQ(inactive.green, c.inactive.green);
		EXPECT_EQ(inactive.blue, c.inactive.blue);
	}
}

}	// namespace
