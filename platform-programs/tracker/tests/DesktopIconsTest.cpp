/*
 * Tests where icons and labels are placed and what is painted for them. The IconLayoutTest cases
 * check PlaceIcons() and IconAt() by geometry alone; the DesktopIconsTest cases draw a Desktop
 * with three fixed entries into a small buffer and read pixels back. Such a test adjusts fLook,
 * fSelection or the backgrounds where it needs to, calls Draw(), and only then uses Placed(), At()
 * or ShowsText(). Box and icon pixels are compared exactly, text only approximately.
 */
#include "Desktop.h"
#include "DesktopPainter.h"
#include "IconLayout.h"

#include <Palette.h>
#include <PixelBuffer.h>

#include <TempBootRoot.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace tracker;

namespace {

const rgb_color kDesktopColor = make_color(0x33, 0x66, 0x99);
// The same colour as kDesktopColor, in the 0xRRGGBB form that At() returns; change both together.
const uint32 kDesktop = 0x336699;

uint32
Rgb(rgb_color color)
{
	return ((uint32)color.red << 16) | ((uint32)color.green << 8) | color.blue;
}

// What a palette index shows as on screen.
uint32
IndexColor(uint8 index)
{
	return kit::PixelForIndex(index) & 0xffffff;
}

// A 32x32 icon of one palette index; with `clearLeft`, its left half is
// transparent.
std::shared_ptr<BBitmap>
Icon(uint8 index, bool clearLeft = false)
{
	auto icon = std::make_shared<BBitmap>(BRect(0, 0, 31, 31), B_CMAP8);
	for (int32 y = 0; y < 32; y++) {
		// Rows are found by BytesPerRow(), which may be more than the 32 pixels written.
		uint8* row = (uint8*)icon->Bits() + y * icon->BytesPerRow();
		memset(row, index, 32);
		if (clearLeft)
			memset(row, B_TRANSPARENT_MAGIC_CMAP8, 16);
	}
	return icon;
}

class DesktopIconsTest : public testing::Test {
protected:
	DesktopIconsTest()
		:
		fBuffer(300, 200, B_RGB32),
		fRedIndex(kit::IndexForColor(255, 0, 0)),
		fGreenIndex(kit::IndexForColor(0, 255, 0))
	{
		// Label boxes are clear unless a test changes them. The selected box is yellow, so its
		// blue channel, 0, tells white ink from black.
		fLook.labelColor = make_color(255, 255, 255);
		fLook.labelBackground = make_color(0, 0, 0, 0);
		fLook.selectedLabelColor = make_color(0, 0, 0);
		fLook.selectedLabelBackground = make_color(255, 255, 0);
	}

	void Draw(int32 workspace = 0)
	{
		fDesktop.SetLook(fLook);
		// The three entries cover an opaque icon, one with a transparent left half, and none at
		// all.
		fDesktop.SetEntries({ { "Home", Icon(fRedIndex) }, { "notes", Icon(fGreenIndex, true) },
			{ "no icon", nullptr } }, fBuffer.Bounds());
		// Selected after the entries are set, as the selection is an index into them.
		fDesktop.Select(fSelection);
		// A new painter for each draw, so no tile cache carries over.
		DesktopPainter().Draw(&fBuffer, fDesktop, workspace, kDesktopColor);
	}

	uint32 At(BPoint point) const
	{
		// Drops the top byte, leaving 0xRRGGBB to compare.
		return fBuffer.PixelAt((int32)point.x, (int32)point.y) & 0xffffff;
	}

	// Whether any pixel inside the rectangle has the colour.
	bool Shows(BRect rect, uint32 color) const
	{
		for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
			for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
				if ((fBuffer.PixelAt(x, y) & 0xffffff) == color)
					return true;
			}
		}
		return false;
	}

	// Whether text in `ink` was drawn inside the rectangle over
	// `background`: a pixel at least half way from one to the other, in
	// the channel where they differ most. Glyph edges are smoothed, so the
	// text need not reach the exact colour.
	bool ShowsText(BRect rect, rgb_color ink, uint32 background) const
	{
		int32 inks[3] = { ink.red, ink.green, ink.blue };
		int32 grounds[3] = { (int32)(background >> 16) & 0xff, (int32)(background >> 8) & 0xff,
			(int32)background & 0xff };
		// White ink on 0x336699 differs by 204, 153 and 102, so red is chosen, and a red value
		// from 153 up counts as text. Ink and background must differ, or the threshold is 0 and
		// any pixel passes.
		int32 channel = 0;
		for (int32 c = 1; c < 3; c++) {
			if (abs(inks[c] - grounds[c]) > abs(inks[channel] - grounds[channel]))
				channel = c;
		}
		for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
			for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
				// Channel 0, 1 or 2 shifts by 16, 8 or 0 to reach red, green or blue.
				int32 value = (fBuffer.PixelAt(x, y) >> (16 - 8 * channel)) & 0xff;
				if (2 * abs(value - grounds[channel]) >= abs(inks[channel] - grounds[channel]))
					return true;
			}
		}
		return false;
	}

	const PlacedIcon& Placed(int32 index) const { return fDesktop.Icons()[index]; }

	// Declared before fDesktop, so it is set up before the desktop exists and torn down after it.
	TempBootRoot fRoot;
	kit::PixelBuffer fBuffer;
	TrackerLook fLook;
	Desktop fDesktop;
	int32 fSelection = -1;
	uint8 fRedIndex;
	uint8 fGreenIndex;
};

}	// namespace

TEST(IconLayoutTest, IconsStandInAColumnFromTheTopLeftThenInTheNext)
{
	std::vector<DesktopEntry> entries(5);
	entries[3].name = "a name far too long to stand under one icon";
	// Room for two rows: (150 - 2 * margin) / cell height.
	std::vector<PlacedIcon> icons = PlaceIcons(entries, BRect(0, 0, 299, 149), *be_plain_font);
	ASSERT_EQ(icons.size(), 5u);
	EXPECT_EQ(icons[0].icon.LeftTop(),
		BPoint(kLayoutMargin + (kCellWidth - kIconSize) / 2, kLayoutMargin + kIconTop));
	EXPECT_EQ(icons[0].icon.Width(), kIconSize - 1);
	EXPECT_EQ(icons[1].icon.left, icons[0].icon.left);
	EXPECT_EQ(icons[1].icon.top, icons[0].icon.top + kCellHeight);
	EXPECT_EQ(icons[2].icon.top, icons[0].icon.top);
	EXPECT_EQ(icons[2].icon.left, icons[0].icon.left + kCellWidth);
	// Entry 4 is in column 4 / 2 = 2.
	EXPECT_EQ(icons[4].icon.left, icons[0].icon.left + 2 * kCellWidth);

	// The long name is cut with an ellipsis to fit its cell, under its icon.
	const PlacedIcon& cut = icons[3];
	EXPECT_LT(cut.label.size(), entries[3].name.size());
	EXPECT_EQ(cut.label.substr(cut.label.size() - 3), "\xe2\x80\xa6");
	// Without the three ellipsis bytes, the label must be an unchanged start of the name.
	EXPECT_EQ(entries[3].name.compare(0, cut.label.size() - 3, cut.label, 0,
		cut.label.size() - 3), 0);
	EXPECT_LE(cut.labelBox.Width() + 1, kCellWidth);
	// The text start is rounded down, so an odd label width leaves the box half a pixel off
	// centre.
	EXPECT_NEAR((cut.labelBox.left + cut.labelBox.right) / 2,
		(cut.icon.left + cut.icon.right) / 2, 1);
	EXPECT_GT(cut.labelBox.top, cut.icon.bottom);
}

TEST(IconLayoutTest, APointFindsTheIconOrLabelUnderIt)
{
	std::vector<DesktopEntry> entries = { { "Home", nullptr }, { "Trash", nullptr } };
	std::vector<PlacedIcon> icons = PlaceIcons(entries, BRect(0, 0, 299, 299), *be_plain_font);
	struct Case {
		BPoint point;
		int32 index;
	};
	// The icon corners lie on the rectangles' inclusive edges; one pixel to the left of an icon
	// already misses.
	const Case cases[] = {
		{ icons[0].icon.LeftTop(), 0 },
		{ icons[1].icon.RightBottom(), 1 },
		{ BPoint(icons[1].labelBox.left + 1, icons[1].labelBox.bottom), 1 },
		{ BPoint(icons[0].icon.left - 1, icons[0].icon.top), -1 },
		{ BPoint(290, 290), -1 },
	};
	for (const Case& c : cases)
		EXPECT_EQ(IconAt(icons, c.point), c.index) << c.point.x << ", " << c.point.y;
}

TEST_F(DesktopIconsTest, IconsShowOverTheDesktopWithLabelsInTheLookColour)
{
	Draw();
	BRect home = Placed(0).icon;
	EXPECT_EQ(At(home.LeftTop()), IndexColor(fRedIndex));
	EXPECT_EQ(At(home.RightBottom()), IndexColor(fRedIndex));
	BRect notes = Placed(1).icon;
	// The transparent left half lets the desktop through.
	EXPECT_EQ(At(notes.LeftTop()), kDesktop);
	EXPECT_EQ(At(notes.RightBottom()), IndexColor(fGreenIndex));

	for (int32 i = 0; i < 3; i++) {
		SCOPED_TRACE(i);
		EXPECT_TRUE(ShowsText(Placed(i).labelBox, fLook.labelColor, kDesktop));
		// No box: its corner shows the desktop.
		EXPECT_EQ(At(Placed(i).labelBox.LeftTop()), kDesktop);
	}
	// The entry without an icon has nothing where its icon would be.
	EXPECT_FALSE(Shows(Placed(2).icon, IndexColor(fRedIndex)));
	EXPECT_EQ(At(Placed(2).icon.LeftTop()), kDesktop);
}

TEST_F(DesktopIconsTest, TheLabelBoxShowsUnlessTheWorkspaceErasesText)
{
	std::string picture = "/boot/home/config/backgrounds/none.png";
	BackgroundEntry erasing;
	erasing.path = picture.c_str();
	// Bit 1 covers workspace 1 only, so workspace 0 keeps its boxes.
	erasing.workspaces = 1u << 1;
	erasing.eraseText = true;
	fDesktop.SetBackgrounds({ erasing });

	const rgb_color box = make_color(0, 0, 0x80);
	struct Case {
		const char* name;
		rgb_color background;
		int32 workspace;
		uint32 corner;
	};
	const Case cases[] = {
		{ "a clear box", make_color(0, 0, 0x80, 0), 0, kDesktop },
		{ "an opaque box", box, 0, Rgb(box) },
		{ "an opaque box on an erasing workspace", box, 1, kDesktop },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		fLook.labelBackground = c.background;
		// Draw() fills the whole buffer first, so no case sees the last one's pixels.
		Draw(c.workspace);
		EXPECT_EQ(At(Placed(1).labelBox.LeftTop()), c.corner);
		EXPECT_EQ(At(Placed(1).labelBox.RightBottom()), c.corner);
		EXPECT_TRUE(ShowsText(Placed(1).labelBox, fLook.labelColor, c.corner));
	}
}

TEST_F(DesktopIconsTest, TheSelectedLabelTakesTheSelectedColours)
{
	BackgroundEntry erasing;
	erasing.path = "/boot/none.png";
	erasing.eraseText = true;
	fDesktop.SetBackgrounds({ erasing });
	fSelection = 1;
	Draw();
	const PlacedIcon& selected = Placed(1);
	// The box must appear although the background entry erases text.
	EXPECT_EQ(At(selected.labelBox.LeftTop()), Rgb(fLook.selectedLabelBackground));
	EXPECT_TRUE(ShowsText(selected.labelBox, fLook.selectedLabelColor,
		Rgb(fLook.selectedLabelBackground)));
	// White on yellow would need a blue value of at least 128; black text leaves blue at 0.
	EXPECT_FALSE(ShowsText(selected.labelBox, fLook.labelColor,
		Rgb(fLook.selectedLabelBackground)));
	EXPECT_EQ(At(Placed(0).labelBox.LeftTop()), kDesktop);
	EXPECT_TRUE(ShowsText(Placed(0).labelBox, fLook.labelColor, kDesktop));
}
