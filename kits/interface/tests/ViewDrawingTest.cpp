/*
 * Checks that drawing calls on a BView reach the right window pixels. Each test builds views in an
 * OffscreenWindow, mostly DrawingViews that run a given function when asked to draw and keep the
 * update rectangles they received. Update() then carries out the pending drawing, and the result
 * is compared as a picture of letters or pixel by pixel. Together they cover stacking, clipping,
 * scrolling, invalidation, the pen, text, bitmaps, drawing modes and round shapes.
 */
#include <Bitmap.h>
#include <Font.h>
#include <View.h>
#include <Window.h>

#include <WindowAccess.h>

#include "WindowTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

const rgb_color kRed = make_color(255, 0, 0);
const rgb_color kGreen = make_color(0, 255, 0);
const rgb_color kBlue = make_color(0, 0, 255);
const rgb_color kYellow = make_color(255, 255, 0);
const rgb_color kBlack = make_color(0, 0, 0);
const rgb_color kWhite = make_color(255, 255, 255);

// The letters that stand for each colour in the expected pictures.
const std::vector<std::pair<rgb_color, char>> kLetters = {
	{ kRed, 'R' }, { kGreen, 'G' }, { kBlue, 'B' }, { kYellow, 'Y' }, { kBlack, 'K' },
	{ kWhite, 'W' }
};

// Four blocks of 2 by 2 pixels: red, green / blue, yellow.
BBitmap*
Quadrants()
{
	// The caller owns the bitmap. Its bounds include both edges, so 0 to 3 is four pixels.
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 3, 3), B_RGB32);
	const uint32 colors[4] = { 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00 };
	for (int32 y = 0; y < 4; y++) {
		// Rows are found through BytesPerRow(), since a row may be padded beyond its pixels.
		uint32* row = (uint32*)((uint8*)bitmap->Bits() + y * bitmap->BytesPerRow());
		// Halving the coordinates picks the block: x 3, y 1 gives index 1, green, and x 0, y 2
		// gives index 2, blue.
		for (int32 x = 0; x < 4; x++)
			row[x] = colors[(y / 2) * 2 + x / 2];
	}
	return bitmap;
}

}	// namespace


TEST(ViewDrawingTest, ViewColourIsFilledBeforeDrawAndChildrenAndLaterSiblingsLieOnTop)
{
	OffscreenWindow window(BRect(0, 0, 11, 7));
	uint32 seenBeforeDrawing = 0;
	DrawingView* parent = new DrawingView(BRect(0, 0, 11, 7), "parent", kRed,
		[&](BView* view, BRect) {
			// Read from within the draw function, before it paints, so this can only be the view
			// colour filled beforehand.
			seenBeforeDrawing = window.At(0, 0);
			view->SetHighColor(kBlue);
			view->FillRect(view->Bounds());
		});
	DrawingView* child = new DrawingView(BRect(2, 1, 6, 5), "child", kGreen);
	// A sibling of the parent added after it, so it covers the parent's child too: where they
	// overlap, at columns 5 and 6 of rows 3 to 5, yellow wins.
	DrawingView* over = new DrawingView(BRect(5, 3, 9, 6), "over", kYellow);
	window->AddChild(parent);
	parent->AddChild(child);
	window->AddChild(over);
	window.Update();

	EXPECT_EQ(Rgb(kRed), seenBeforeDrawing);
	EXPECT_EQ("BBBBBBBBBBBB\n"
			  "BBGGGGGBBBBB\n"
			  "BBGGGGGBBBBB\n"
			  "BBGGGYYYYYBB\n"
			  "BBGGGYYYYYBB\n"
			  "BBGGGYYYYYBB\n"
			  "BBBBBYYYYYBB\n"
			  "BBBBBBBBBBBB\n", window.Picture(kLetters, BRect(0, 0, 11, 7)));
	// One pass drew each view once.
	EXPECT_EQ(1u, parent->updates.size());
	EXPECT_EQ(1u, child->updates.size());
	// Update rectangles are in the view's own coordinates, so a child at (2, 1) still sees its
	// corner as (0, 0).
	EXPECT_EQ(BRect(0, 0, 4, 4), child->updates[0]);
}

TEST(ViewDrawingTest, TransparentViewColourLeavesThePixelsBeneath)
{
	OffscreenWindow window(BRect(0, 0, 5, 3));
	window->AddChild(new DrawingView(BRect(0, 0, 5, 3), "parent", kRed));
	window.Update();
	// Added after the parent was drawn. Apart from the one pixel it fills, at (1, 0) in its own
	// coordinates and (2, 1) in the window, the red must still show.
	BView* glass = new DrawingView(BRect(1, 1, 4, 2), "glass", B_TRANSPARENT_COLOR,
		[](BView* view, BRect) {
			view->SetHighColor(kBlue);
			view->FillRect(BRect(1, 0, 1, 0));
		});
	window->ChildAt(0)->AddChild(glass);
	window.Update();
	EXPECT_EQ("RRRRRR\n"
			  "RRBRRR\n"
			  "RRRRRR\n"
			  "RRRRRR\n", window.Picture(kLetters, BRect(0, 0, 5, 3)));
}

TEST(ViewDrawingTest, DrawingLandsWhereFramesAndScrollingPutTheView)
{
	// A point lands at the frame's corner plus the point less the view's scroll offset, and the
	// same again for the parent. In the fourth case x is 3 + 1 - 1 = 3 in the parent, then 2 + 3 +
	// 2 = 7 in the window. The last case is cut at the parent's edge, 10.
	struct Case {
		BRect parentFrame;
		BPoint parentScroll;
		BRect childFrame;
		BPoint childScroll;
		BRect fill;
		BRect expected;
	} cases[] = {
		// A view of the window, not scrolled and scrolled.
		{ BRect(5, 4, 20, 15), BPoint(0, 0), BRect(), BPoint(), BRect(0, 0, 2, 1),
			BRect(5, 4, 7, 5) },
		{ BRect(5, 4, 20, 15), BPoint(10, 20), BRect(), BPoint(), BRect(10, 20, 12, 21),
			BRect(5, 4, 7, 5) },
		// A child moves with its parent's scrolling.
		{ BRect(2, 2, 30, 25), BPoint(0, 5), BRect(3, 8, 10, 20), BPoint(0, 0),
			BRect(0, 0, 1, 1), BRect(5, 5, 6, 6) },
		{ BRect(2, 2, 30, 25), BPoint(-2, 0), BRect(3, 8, 10, 20), BPoint(1, 1),
			BRect(1, 1, 1, 3), BRect(7, 10, 7, 12) },
		// Cut to the parent.
		{ BRect(2, 2, 10, 10), BPoint(0, 0), BRect(5, 5, 20, 20), BPoint(0, 0),
			BRect(0, 0, 15, 15), BRect(7, 7, 10, 10) },
	};
	for (const Case& c : cases) {
		OffscreenWindow window(BRect(0, 0, 39, 29));
		BView* parent = new DrawingView(c.parentFrame, "parent", kWhite);
		window->AddChild(parent);
		parent->ScrollTo(c.parentScroll);
		BView* target = parent;
		// A default BRect is invalid, which marks the cases without a child.
		if (c.childFrame.IsValid()) {
			target = new DrawingView(c.childFrame, "child", kWhite);
			parent->AddChild(target);
			target->ScrollTo(c.childScroll);
		}
		window.Update();
		// Drawn directly after the update rather than from a draw function, so the position must
		// be right there too.
		target->SetHighColor(kRed);
		target->FillRect(c.fill);
		for (int32 y = 0; y < 30; y++) {
			for (int32 x = 0; x < 40; x++) {
				// Checks every pixel both ways: red inside the expected rectangle and nowhere
				// else.
				ASSERT_EQ(c.expected.Contains(BPoint(x, y)), window.At(x, y) == Rgb(kRed))
					<< "at " << x << "," << y << " for the fill at " << c.fill.left << ","
					<< c.fill.top;
			}
		}
	}
}

TEST(ViewDrawingTest, OutlinesLinesAndThePen)
{
	OffscreenWindow window(BRect(0, 0, 7, 5));
	BView* view = new DrawingView(BRect(0, 0, 7, 5), "view", kWhite, [](BView* view, BRect) {
		view->SetLowColor(kBlue);
		view->SetHighColor(kRed);
		// The solid low pattern draws in the low colour, so the frame is blue although the high
		// colour is red.
		view->StrokeRect(view->Bounds(), B_SOLID_LOW);
		view->MovePenTo(2, 2);
		// Starts at the pen and leaves it at the end point, where the next line begins. Both ends
		// are drawn, so 2 to 5 is four pixels.
		view->StrokeLine(BPoint(5, 2));
		view->StrokeLine(BPoint(5, 3));
	});
	window->AddChild(view);
	window.Update();
	EXPECT_EQ("BBBBBBBB\n"
			  "BWWWWWWB\n"
			  "BWRRRRWB\n"
			  "BWWWWRWB\n"
			  "BWWWWWWB\n"
			  "BBBBBBBB\n", window.Picture(kLetters, BRect(0, 0, 7, 5)));
	EXPECT_EQ(BPoint(5, 3), view->PenLocation());
}

TEST(ViewDrawingTest, TextStartsAtThePenOnItsBaselineAndMovesThePenByItsWidth)
{
	OffscreenWindow window(BRect(0, 0, 99, 39));
	float width = 0;
	font_height height;
	BPoint penAfter, penAfterPoint;
	BView* view = new DrawingView(BRect(0, 0, 99, 39), "view", kBlack, [&](BView* view, BRect) {
		view->SetHighColor(kWhite);
		view->MovePenTo(10, 25);
		view->DrawString("Hi");
		penAfter = view->PenLocation();
		// An explicit point overrides the pen left behind by "Hi", and the pen then moves on from
		// that point.
		view->DrawString("x", BPoint(60, 25));
		penAfterPoint = view->PenLocation();
	});
	window->AddChild(view);
	view->GetFontHeight(&height);
	// Measured with the view's own font, so the pen is compared with the advance of the font that
	// draws.
	width = view->StringWidth("Hi");
	window.Update();

	EXPECT_GT(width, 0);
	EXPECT_EQ(BPoint(10 + width, 25), penAfter);
	EXPECT_EQ(BPoint(60 + view->StringWidth("x"), 25), penAfterPoint);
	// The ink of "Hi" lies right of the pen, above the baseline by at most
	// the ascent, and some of it is the high colour itself.
	int32 white = 0;
	for (int32 y = 0; y < 40; y++) {
		// Stops short of the "x" at 60, so only the ink of "Hi" is examined.
		for (int32 x = 0; x < 55; x++) {
			if (window.At(x, y) == Rgb(kBlack))
				continue;
			// The bounds allow one pixel beyond the measured text for softened edges.
			EXPECT_GE(x, 9) << x << "," << y;
			EXPECT_LE(x, 10 + width + 1) << x << "," << y;
			EXPECT_GE(y, 25 - height.ascent - 1) << x << "," << y;
			EXPECT_LE(y, 25 + height.descent + 1) << x << "," << y;
			white += window.At(x, y) == Rgb(kWhite);
		}
	}
	// Blended edges alone would not do: some pixels must have the full high colour.
	EXPECT_GT(white, 5);
}

TEST(ViewDrawingTest, BitmapsAtNaturalSizeScaledAndFromAPart)
{
	BBitmap* bitmap = Quadrants();
	// In the last case, columns 1 to 2 and rows 1 to 3 of the bitmap are taken. That is one row of
	// red and green, then two of blue and yellow, placed at (0, 5) at the same size.
	struct Case {
		const char* what;
		std::function<void(BView*)> draw;
		const char* picture;
	} cases[] = {
		{ "at a point", [&](BView* v) { v->DrawBitmap(bitmap, BPoint(3, 1)); },
			"WWWWWWWWWW\nWWWRRGGWWW\nWWWRRGGWWW\nWWWBBYYWWW\nWWWBBYYWWW\n"
			"WWWWWWWWWW\nWWWWWWWWWW\nWWWWWWWWWW\n" },
		{ "at the pen", [&](BView* v) { v->MovePenTo(6, 4); v->DrawBitmap(bitmap); },
			"WWWWWWWWWW\nWWWWWWWWWW\nWWWWWWWWWW\nWWWWWWWWWW\nWWWWWWRRGG\n"
			"WWWWWWRRGG\nWWWWWWBBYY\nWWWWWWBBYY\n" },
		{ "a part", [&](BView* v) {
				v->DrawBitmap(bitmap, BRect(1, 1, 2, 3), BRect(0, 5, 1, 7));
			},
			"WWWWWWWWWW\nWWWWWWWWWW\nWWWWWWWWWW\nWWWWWWWWWW\nWWWWWWWWWW\n"
			"RGWWWWWWWW\nBYWWWWWWWW\nBYWWWWWWWW\n" },
	};
	for (const Case& c : cases) {
		OffscreenWindow window(BRect(0, 0, 9, 7));
		window->AddChild(new DrawingView(BRect(0, 0, 9, 7), "view", kWhite,
			[&](BView* view, BRect) { c.draw(view); }));
		window.Update();
		EXPECT_EQ(c.picture, window.Picture(kLetters, BRect(0, 0, 9, 7))) << c.what;
	}

	// Scaled into a rectangle, edges included (0..7 is eight pixels): the
	// blocks' inner pixels keep their colours, whatever the filter does at
	// the seams.
	OffscreenWindow window(BRect(0, 0, 9, 9));
	window->AddChild(new DrawingView(BRect(0, 0, 9, 9), "view", kWhite,
		[&](BView* view, BRect) { view->DrawBitmap(bitmap, BRect(1, 1, 8, 8)); }));
	window.Update();
	// From 1 to 8 is eight pixels for four, so each block doubles to 4 by 4 and the seams lie
	// between 4 and 5. The coloured probes keep away from them, and the white ones lie just
	// outside the rectangle.
	struct Probe {
		int32 x, y;
		rgb_color color;
	} probes[] = {
		{ 1, 1, kRed }, { 2, 3, kRed }, { 8, 1, kGreen }, { 6, 2, kGreen },
		{ 1, 8, kBlue }, { 3, 6, kBlue }, { 8, 8, kYellow }, { 6, 7, kYellow },
		{ 0, 0, kWhite }, { 9, 9, kWhite }, { 9, 1, kWhite }, { 1, 9, kWhite },
	};
	for (const Probe& probe : probes)
		EXPECT_EQ(Rgb(probe.color), window.At(probe.x, probe.y)) << probe.x << "," << probe.y;
	delete bitmap;
}

TEST(ViewDrawingTest, TransparentBitmapPixelsLeaveTheBackgroundInTheOverMode)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 1, 0), B_RGBA32);
	uint32* pixels = (uint32*)bitmap->Bits();
	pixels[0] = 0xff0000ff;
	// Alpha 0 over white: if the pixel were copied regardless of its alpha, a W would show.
	pixels[1] = 0x00ffffff;
	OffscreenWindow window(BRect(0, 0, 3, 0));
	window->AddChild(new DrawingView(BRect(0, 0, 3, 0), "view", kRed,
		[&](BView* view, BRect update) {
			view->SetDrawingMode(B_OP_OVER);
			// Source and destination are the same rectangle, so nothing is scaled. It is wider
			// than the bitmap, and the columns past the bitmap's two pixels stay red.
			view->DrawBitmap(bitmap, update, update);
		}));
	window.Update();
	EXPECT_EQ("BRRR\n", window.Picture(kLetters, BRect(0, 0, 3, 0)));
	delete bitmap;
}

TEST(ViewDrawingTest, DrawingModesCombineWithWhatIsThere)
{
	// All cases paint over red with green as the low colour. Erase paints the low colour and
	// invert turns red to cyan. Alpha 128 leaves 127 of 255 red, 7f, and adds 128 blue, 80. Alpha
	// 0 changes nothing.
	struct Case {
		drawing_mode mode;
		rgb_color high;
		uint32 expected;
	} cases[] = {
		{ B_OP_COPY, kBlue, 0x0000ff },
		{ B_OP_OVER, kBlue, 0x0000ff },
		{ B_OP_ERASE, kBlue, 0x00ff00 },
		{ B_OP_INVERT, kBlue, 0x00ffff },
		{ B_OP_ALPHA, make_color(0, 0, 255, 128), 0x7f0080 },
		{ B_OP_ALPHA, make_color(0, 0, 255, 0), 0xff0000 },
	};
	for (const Case& c : cases) {
		OffscreenWindow window(BRect(0, 0, 3, 3));
		window->AddChild(new DrawingView(BRect(0, 0, 3, 3), "view", kRed,
			[&](BView* view, BRect) {
				view->SetLowColor(kGreen);
				view->SetHighColor(c.high);
				view->SetDrawingMode(c.mode);
				view->FillRect(BRect(1, 1, 2, 2));
				EXPECT_EQ(c.mode, view->DrawingMode());
			}));
		window.Update();
		uint32 got = window.At(1, 1);
		// Visits blue, green and red in turn, each allowed to be off by one for rounding in the
		// blend.
		for (int shift = 0; shift <= 16; shift += 8) {
			EXPECT_NEAR((int)((c.expected >> shift) & 0xff), (int)((got >> shift) & 0xff), 1)
				<< "mode " << c.mode << " got " << std::hex << got;
		}
		EXPECT_EQ(Rgb(kRed), window.At(0, 0)) << "mode " << c.mode;
	}
}

TEST(ViewDrawingTest, InvalidationsOfAPassAreDrawnOnceAndOnlyWhereAsked)
{
	OffscreenWindow window(BRect(0, 0, 29, 9));
	DrawingView* left = new DrawingView(BRect(0, 0, 14, 9), "left", kRed);
	DrawingView* right = new DrawingView(BRect(15, 0, 29, 9), "right", kGreen);
	// Its flags are 0, so it lacks B_WILL_DRAW.
	DrawingView* plain = new DrawingView(BRect(2, 2, 5, 5), "plain", kBlue, nullptr,
		B_FOLLOW_NONE, 0);
	window->AddChild(left);
	window->AddChild(right);
	left->AddChild(plain);
	window.Update();
	// Forgets the first full drawing, so that only later updates are counted.
	left->updates.clear();
	right->updates.clear();
	plain->updates.clear();
	EXPECT_FALSE(window->NeedsUpdate());

	left->Invalidate(BRect(8, 1, 9, 2));
	left->Invalidate(BRect(10, 6, 11, 7));
	// Beyond the view: cut to it, so the neighbour is not touched.
	left->Invalidate(BRect(14, 0, 40, 0));
	EXPECT_TRUE(window->NeedsUpdate());
	window.Update();
	// Three separate areas arrive as one draw with the rectangle around them all: x from 8 to 14,
	// y from 0 to 7. The third was cut to the single pixel at (14, 0).
	ASSERT_EQ(1u, left->updates.size());
	EXPECT_EQ(BRect(8, 0, 14, 7), left->updates[0]);
	EXPECT_TRUE(right->updates.empty());

	// A view without B_WILL_DRAW is filled but never asked to draw; a
	// hidden one leaves its place to its parent.
	plain->Invalidate();
	window.Update();
	EXPECT_TRUE(plain->updates.empty());
	EXPECT_EQ(Rgb(kBlue), window.At(3, 3));
	plain->Hide();
	window.Update();
	EXPECT_EQ(Rgb(kRed), window.At(3, 3));
	EXPECT_TRUE(plain->IsHidden());
}

// Rows striped by the view's own coordinates: black where y is a multiple
// of four, so that any misplaced pixel shows.
TEST(ViewDrawingTest, ScrollingMovesThePixelsAndDrawsOnlyWhatComesIntoView)
{
	OffscreenWindow window(BRect(0, 0, 19, 11));
	// Draws only the rows in the update rectangle, so a row that was neither moved nor asked for
	// keeps wrong pixels and is noticed. Adding 4 before the second remainder keeps it between 0
	// and 3 for the negative rows reached by scrolling up.
	auto stripes = [](BView* view, BRect update) {
		view->SetHighColor(kBlack);
		for (int32 y = (int32)floorf(update.top); y <= (int32)update.bottom; y++) {
			if (((y % 4) + 4) % 4 == 0)
				view->FillRect(BRect(update.left, y, update.right, y));
		}
	};
	DrawingView* view = new DrawingView(BRect(0, 1, 19, 10), "view", kWhite, stripes);
	DrawingView* child = new DrawingView(BRect(15, 2, 17, 3), "child", kRed);
	window->AddChild(view);
	view->AddChild(child);
	window.Update();
	view->updates.clear();

	// The view has ten rows. Scrolling by 3 shows rows 3 to 12 and must draw 10 to 12. Scrolling
	// back by 5 shows -2 to 7 and must draw -2 to 2.
	for (float step : { 3.0f, -5.0f }) {
		view->ScrollBy(0, step);
		window.Update();
		ASSERT_EQ(1u, view->updates.size());
		BRect bounds = view->Bounds();
		if (step > 0)
			EXPECT_EQ(BRect(0, bounds.bottom - step + 1, 19, bounds.bottom), view->updates[0]);
		else
			EXPECT_EQ(BRect(0, bounds.top, 19, bounds.top - step - 1), view->updates[0]);
		view->updates.clear();

		for (int32 y = 1; y <= 10; y++) {
			// The view starts at window row 1, hence the 1 subtracted before adding the scroll
			// offset.
			int32 viewY = y - 1 + (int32)bounds.top;
			for (int32 x = 0; x < 20; x++) {
				// The child's frame is in the view's coordinates, so it is tested with the view's
				// row and travels with the stripes.
				uint32 expected = child->Frame().Contains(BPoint(x, viewY)) ? Rgb(kRed)
					: (((viewY % 4) + 4) % 4 == 0 ? Rgb(kBlack) : Rgb(kWhite));
				ASSERT_EQ(expected, window.At(x, y)) << x << "," << y << " after " << step;
			}
		}
	}

	// No limit.
	view->ScrollTo(BPoint(-500, 10000));
	// Far outside any content and partly negative, the position is taken as given. Scrolling
	// changes the bounds but leaves the frame where it was.
	EXPECT_EQ(BPoint(-500, 10000), view->Bounds().LeftTop());
	EXPECT_EQ(BRect(0, 1, 19, 10), view->Frame());
}

TEST(ViewDrawingTest, EllipsesAndRoundRectanglesCoverThePixelsWhoseCentresTheyHold)
{
	// The box from (1, 1) to (7, 5) covers 7 by 5 pixels, so its half axes are 3.5 and 2.5. Two
	// rows from the centre the half width is 3.5 times the root of 1 - 4 / 6.25, or 2.1, which
	// holds columns 2 to 6. Centre (4, 3) with radii 3 and 2 gives the same box and so the same
	// picture.
	struct Case {
		const char* what;
		std::function<void(BView*)> draw;
		const char* picture;
	} cases[] = {
		{ "filled ellipse", [](BView* v) { v->FillEllipse(BRect(1, 1, 7, 5)); },
			"WWWWWWWWWW\nWWRRRRRWWW\nWRRRRRRRWW\nWRRRRRRRWW\nWRRRRRRRWW\nWWRRRRRWWW\nWWWWWWWWWW\n" },
		{ "ellipse by its centre", [](BView* v) { v->FillEllipse(BPoint(4, 3), 3, 2); },
			"WWWWWWWWWW\nWWRRRRRWWW\nWRRRRRRRWW\nWRRRRRRRWW\nWRRRRRRRWW\nWWRRRRRWWW\nWWWWWWWWWW\n" },
		{ "ellipse outline", [](BView* v) { v->StrokeEllipse(BRect(1, 1, 7, 5)); },
			"WWWWWWWWWW\nWWRRRRRWWW\nWRRWWWRRWW\nWRWWWWWRWW\nWRRWWWRRWW\nWWRRRRRWWW\nWWWWWWWWWW\n" },
		{ "round rectangle", [](BView* v) { v->FillRoundRect(BRect(0, 0, 9, 5), 2, 2); },
			"WRRRRRRRRW\nRRRRRRRRRR\nRRRRRRRRRR\nRRRRRRRRRR\nRRRRRRRRRR\nWRRRRRRRRW\nWWWWWWWWWW\n" },
		{ "round rectangle outline",
			[](BView* v) { v->StrokeRoundRect(BRect(0, 0, 9, 5), 2, 2); },
			"WRRRRRRRRW\nRWWWWWWWWR\nRWWWWWWWWR\nRWWWWWWWWR\nRWWWWWWWWR\nWRRRRRRRRW\nWWWWWWWWWW\n" },
		{ "no radius is a rectangle", [](BView* v) { v->FillRoundRect(BRect(2, 2, 4, 3), 0, 0); },
			"WWWWWWWWWW\nWWWWWWWWWW\nWWRRRWWWWW\nWWRRRWWWWW\nWWWWWWWWWW\nWWWWWWWWWW\nWWWWWWWWWW\n" },
	};
	for (const Case& c : cases) {
		OffscreenWindow window(BRect(0, 0, 9, 6));
		window->AddChild(new DrawingView(BRect(0, 0, 9, 6), "view", kWhite,
			[&](BView* view, BRect) {
				view->SetHighColor(kRed);
				c.draw(view);
			}));
		window.Update();
		EXPECT_EQ(c.picture, window.Picture(kLetters, BRect(0, 0, 9, 6))) << c.what;
	}
}
