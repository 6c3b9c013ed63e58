/*
 * Paints desktop backgrounds into a 200x150 pixel buffer in memory and checks the result pixel by
 * pixel. PNG pictures are written with WritePng below a temporary boot root, their /boot paths go
 * into BackgroundEntry values, and the fixture's Draw hands these to a Desktop that DesktopPainter
 * then paints. The buffer and the Desktop last for a whole test, so where a test draws several
 * times, a later drawing has to cover what the earlier one left.
 */
#include "BackgroundList.h"
#include "Desktop.h"
#include "DesktopPainter.h"
#include "PngFile.h"

#include <PixelBuffer.h>

#include <TempBootRoot.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace tracker;

namespace {

const int32 kScreenWidth = 200;
const int32 kScreenHeight = 150;
const uint32 kGreen = 0x00ff00;
const uint32 kBlue = 0x0000ff;
const uint32 kRed = 0xff0000;
const rgb_color kDesktopColor = make_color(0x33, 0x66, 0x99);
// The same colour as kDesktopColor, packed as 0xRRGGBB the way At() returns it; the two have to
// change together.
const uint32 kDesktop = 0x336699;

// A 20x10 picture: blue, with its first pixel green and its last red, so
// that where it lands and how far it reaches can both be seen.
const int32 kPictureWidth = 20;
// The screen holds a whole number of pictures, 200 / 20 = 10 across and 150 / 10 = 15 down, so the
// last tile ends exactly in the screen's corner.
const int32 kPictureHeight = 10;

uint32
Marked(int32 x, int32 y)
{
	if (x == 0 && y == 0)
		return 0xff000000 | kGreen;
	if (x == kPictureWidth - 1 && y == kPictureHeight - 1)
		return 0xff000000 | kRed;
	return 0xff000000 | kBlue;
}

// The default mask has all 32 bits set, so an entry shows on each workspace unless a test narrows
// it.
BackgroundEntry
Entry(const std::string& path, int32 mode, uint32 workspaces = 0xffffffff,
	BPoint offset = BPoint())
{
	BackgroundEntry entry;
	entry.path = path.c_str();
	entry.mode = mode;
	entry.workspaces = workspaces;
	entry.offset = offset;
	return entry;
}

class DesktopPainterTest : public testing::Test {
protected:
	DesktopPainterTest()
		:
		fBuffer(kScreenWidth, kScreenHeight, B_RGB32)
	{
		fPicture = "/boot/home/config/backgrounds/marked.png";
	}

	void SetUp() override
	{
		// Makes the folder.
		fRoot.WriteFile("/boot/home/config/backgrounds/.keep", "");
		// WritePng opens the file by its host path, while the entries name the same file by its
		// /boot path.
		ASSERT_TRUE(WritePng(fRoot.HostPath(fPicture), kPictureWidth, kPictureHeight, Marked));
	}

	// No icons are set, so nothing but the colour and the backgrounds reaches the buffer.
	void Draw(const std::vector<BackgroundEntry>& backgrounds, int32 workspace)
	{
		fDesktop.SetBackgrounds(backgrounds);
		fDesktop.SetEntries({}, fBuffer.Bounds());
		DesktopPainter().Draw(&fBuffer, fDesktop, workspace, kDesktopColor);
	}

	// Drops the top byte, so that expected colours can be written as 0xRRGGBB.
	uint32 At(int32 x, int32 y) const { return fBuffer.PixelAt(x, y) & 0xffffff; }

	bool IsPlain() const
	{
		for (int32 y = 0; y < kScreenHeight; y++) {
			for (int32 x = 0; x < kScreenWidth; x++) {
				if (At(x, y) != kDesktop)
					return false;
			}
		}
		return true;
	}

	TempBootRoot fRoot;
	std::string fPicture;
	kit::PixelBuffer fBuffer;
	Desktop fDesktop;
};

struct Pixel {
	int32 x;
	int32 y;
	uint32 color;
};

}	// namespace

// The expected places follow from the sizes. Centred, the picture starts at (200 - 20) / 2 = 90
// and (150 - 10) / 2 = 70 and ends at 109, 79. Scaled, each of its pixels covers 10x15 screen
// pixels, so 4, 7 lies in the middle of the green block and 195, 145 inside the red one. At offset
// -19, -9 just its last pixel is left, at 0, 0. The offset of 30, 40 given to the other modes must
// have no effect.
TEST_F(DesktopPainterTest, EachModePlacesThePicture)
{
	struct Case {
		const char* name;
		int32 mode;
		BPoint offset;
		std::vector<Pixel> pixels;
	};
	const Case cases[] = {
		{ "at the offset", 0, BPoint(30, 40), {
			{ 30, 40, kGreen }, { 31, 41, kBlue }, { 49, 49, kRed },
			{ 29, 40, kDesktop }, { 30, 39, kDesktop }, { 50, 49, kDesktop }, { 49, 50, kDesktop },
			{ 0, 0, kDesktop } } },
		{ "at a negative offset, cut at the screen's edge", 0, BPoint(-19, -9), {
			{ 0, 0, kRed }, { 1, 0, kDesktop }, { 0, 1, kDesktop } } },
		{ "centred", 1, BPoint(30, 40), {
			{ 90, 70, kGreen }, { 109, 79, kRed }, { 100, 75, kBlue },
			{ 89, 70, kDesktop }, { 110, 79, kDesktop }, { 90, 69, kDesktop }, { 30, 40, kDesktop } } },
		{ "scaled to the screen", 2, BPoint(30, 40), {
			{ 4, 7, kGreen }, { 195, 145, kRed }, { 100, 75, kBlue }, { 199, 0, kBlue },
			{ 0, 149, kBlue } } },
		{ "tiled from the top left", 3, BPoint(30, 40), {
			{ 0, 0, kGreen }, { 20, 0, kGreen }, { 0, 10, kGreen }, { 180, 140, kGreen },
			{ 19, 9, kRed }, { 199, 149, kRed }, { 1, 1, kBlue }, { 21, 11, kBlue } } },
		{ "of an unknown mode", 7, BPoint(30, 40), {
			{ 0, 0, kDesktop }, { 30, 40, kDesktop }, { 90, 70, kDesktop } } },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Draw({ Entry(fPicture, c.mode, 0xffffffff, c.offset) }, 0);
		for (const Pixel& p : c.pixels) {
			EXPECT_EQ(At(p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
		}
	}
}

// Bit n of the mask stands for workspace n. Workspaces 0 and 3 are in neither mask and keep the
// plain colour, and 31 tries the highest bit.
TEST_F(DesktopPainterTest, OnlyEntriesWhoseMaskCoversTheWorkspaceAreDrawn)
{
	std::string other = "/boot/home/config/backgrounds/red.png";
	ASSERT_TRUE(WritePng(fRoot.HostPath(other), 4, 4, [](int32, int32) {
		return 0xffff0000u;
	}));
	// Workspace 1 tiles the marked picture, workspaces 2 and 31 the red one.
	std::vector<BackgroundEntry> backgrounds = {
		Entry(fPicture, 3, 1u << 1),
		Entry(other, 3, (1u << 2) | (1u << 31)),
	};
	struct Case {
		int32 workspace;
		uint32 color;
	};
	const Case cases[] = {
		{ 0, kDesktop }, { 1, kGreen }, { 2, kRed }, { 3, kDesktop }, { 31, kRed },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.workspace);
		Draw(backgrounds, c.workspace);
		EXPECT_EQ(At(0, 0), c.color);
		// The right edge must be plain exactly when the left one is, which shows that the tiles
		// reach across; its colour may differ, as the marked picture has blue there.
		EXPECT_EQ(At(kScreenWidth - 1, 0) == kDesktop, c.color == kDesktop);
	}
}

TEST_F(DesktopPainterTest, LaterEntriesAreDrawnOverEarlierOnes)
{
	std::string small = "/boot/home/config/backgrounds/small.png";
	ASSERT_TRUE(WritePng(fRoot.HostPath(small), 2, 2, [](int32, int32) {
		return 0xffff0000u;
	}));
	// The 2x2 picture is centred at (200 - 2) / 2 = 99 and (150 - 2) / 2 = 74, so it covers 99 to
	// 100 and 74 to 75. At 101, 75 the scaled picture below shows again.
	Draw({ Entry(fPicture, 2), Entry(small, 1) }, 0);
	EXPECT_EQ(At(99, 74), kRed);
	EXPECT_EQ(At(100, 75), kRed);
	EXPECT_EQ(At(101, 75), kBlue);
	EXPECT_EQ(At(4, 7), kGreen);
}

// A missing file, a broken PNG, a file that is no picture and an empty list all have to end in the
// same plain screen, whatever the mode.
TEST_F(DesktopPainterTest, PicturesThatCannotBeReadLeaveThePlainColour)
{
	fRoot.WriteFile("/boot/home/config/backgrounds/broken.png", "\x89PNG\r\n\x1a\nnot really");
	fRoot.WriteFile("/boot/home/config/backgrounds/text.jpg", "hello");
	const std::vector<BackgroundEntry> cases[] = {
		{ Entry("/boot/home/config/backgrounds/missing.png", 2) },
		{ Entry("/boot/home/config/backgrounds/broken.png", 3) },
		{ Entry("/boot/home/config/backgrounds/text.jpg", 1) },
		{},
	};
	for (const std::vector<BackgroundEntry>& backgrounds : cases) {
		Draw(backgrounds, 0);
		EXPECT_TRUE(IsPlain());
	}
}

TEST_F(DesktopPainterTest, TransparentPartsOfAPictureShowTheColourBelow)
{
	std::string veil = "/boot/home/config/backgrounds/veil.png";
	// Opaque white on the left half, half-transparent red on the right, and
	// a clear last column.
	ASSERT_TRUE(WritePng(fRoot.HostPath(veil), 10, 10, [](int32 x, int32) {
		if (x == 9)
			return 0x00ffffffu;
		return x < 5 ? 0xffffffffu : 0x80ff0000u;
	}));
	Draw({ Entry(veil, 0) }, 0);
	EXPECT_EQ(At(0, 0), 0xffffffu);
	EXPECT_EQ(At(9, 0), kDesktop);
	// An alpha of 0x80 is about one half, so red becomes (255 + 51) / 2 = 153, while green and
	// blue keep about half of the desktop's 102 and 153. The tolerance of 2 leaves room for
	// rounding.
	uint32 mixed = At(6, 0);
	EXPECT_NEAR((int)(mixed >> 16), (0xff + 0x33) / 2, 2);
	EXPECT_NEAR((int)((mixed >> 8) & 0xff), 0x66 / 2, 2);
	EXPECT_NEAR((int)(mixed & 0xff), 0x99 / 2, 2);
}

TEST_F(DesktopPainterTest, AnUpdateRectangleLimitsWhatChanges)
{
	fDesktop.SetEntries({}, fBuffer.Bounds());
	DesktopPainter painter;
	painter.Draw(&fBuffer, fDesktop, 0, make_color(0, 0, 0));
	// BRect includes its right and bottom edges: columns 10 to 29 and rows 20 to 39 change, and
	// the pixels just outside stay black from the first drawing.
	BRect update(10, 20, 29, 39);
	painter.Draw(&fBuffer, fDesktop, 0, kDesktopColor, &update);
	EXPECT_EQ(At(10, 20), kDesktop);
	EXPECT_EQ(At(29, 39), kDesktop);
	EXPECT_EQ(At(9, 20), 0u);
	EXPECT_EQ(At(30, 39), 0u);
	EXPECT_EQ(At(10, 40), 0u);
}
