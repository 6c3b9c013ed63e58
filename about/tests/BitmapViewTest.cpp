/*
 * Checks that a BitmapView sizes itself from its picture, owns it, picks its colour on being added
 * and paints the picture over that colour. The sizing and ownership tests need no window; the
 * others put views into an OffscreenWindow, and the drawing test reads the result back as letters.
 * Pictures are made with new and handed over, so the tests never delete them.
 */
#include "BitmapView.h"

#include <Bitmap.h>

#include "CountedBitmap.h"
#include "WindowTesting.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// A B_RGBA32 picture from rows of 0xAARRGGBB pixels.
BBitmap*
PictureOf(const std::vector<std::vector<uint32>>& rows)
{
	// BRect edges are inclusive: two rows of three pixels give (0, 0, 2, 1). The first row sets
	// the width, so rows must not be empty and no later row may be longer.
	BBitmap* bitmap = new BBitmap(BRect(0, 0, rows[0].size() - 1, rows.size() - 1), B_RGBA32);
	for (size_t y = 0; y < rows.size(); y++) {
		// Rows can be padded, so each one starts at a multiple of BytesPerRow(), not of the width.
		uint32* row = (uint32*)((uint8*)bitmap->Bits() + y * bitmap->BytesPerRow());
		for (size_t x = 0; x < rows[y].size(); x++)
			row[x] = rows[y][x];
	}
	return bitmap;
}

}	// namespace

TEST(BitmapViewTest, PrefersThePicturesBoundsDifferences)
{
	BBitmap noLogo((const BBitmap*)NULL);
	struct Case {
		const char* name;
		BBitmap* bitmap;
		// Edge differences, one less than the pixel counts: (10, 20, 19, 39) holds 10 by 20 pixels
		// but prefers 9 by 19.
		float width, height;
	} cases[] = {
		{ "no picture", NULL, 0, 0 },
		{ "the logo's size", new BBitmap(BRect(0, 0, 379, 179), B_RGB32), 379, 179 },
		{ "bounds away from the origin", new BBitmap(BRect(10, 20, 19, 39), B_RGB32), 9, 19 },
		{ "one pixel", new BBitmap(BRect(0, 0, 0, 0), B_RGB32), 0, 0 },
		{ "an empty copy of no picture", new BBitmap(&noLogo), 0, 0 },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		BitmapView view(c.bitmap, BRect(5, 5, 50, 50), "logoView", B_FOLLOW_NONE, B_WILL_DRAW);
		// Starting at -1 tells a written 0 from a value left untouched.
		float width = -1, height = -1;
		view.GetPreferredSize(&width, &height);
		EXPECT_EQ(width, c.width);
		EXPECT_EQ(height, c.height);
		view.ResizeToPreferred();
		EXPECT_EQ(view.Frame(), BRect(5, 5, 5 + c.width, 5 + c.height));
		EXPECT_EQ(view.GetBitmap(), c.bitmap);
	}
}

TEST(BitmapViewTest, OwnsOnePictureAtATime)
{
	int firstDeleted = 0, secondDeleted = 0;
	CountedBitmap* first = new CountedBitmap(BRect(0, 0, 3, 3), &firstDeleted);
	CountedBitmap* second = new CountedBitmap(BRect(0, 0, 5, 5), &secondDeleted);
	{
		// The inner scope destroys the view, so the counts after it include its destructor's
		// deletion.
		BitmapView view(first, BRect(0, 0, 9, 9), "logoView", B_FOLLOW_NONE, B_WILL_DRAW);
		view.SetBitmap(second);
		EXPECT_EQ(firstDeleted, 1);
		EXPECT_EQ(secondDeleted, 0);
		EXPECT_EQ(view.GetBitmap(), second);
	}
	EXPECT_EQ(firstDeleted, 1);
	EXPECT_EQ(secondDeleted, 1);

	int thirdDeleted = 0;
	BitmapView view(new CountedBitmap(BRect(0, 0, 1, 1), &thirdDeleted), BRect(0, 0, 9, 9),
		"logoView", B_FOLLOW_NONE, B_WILL_DRAW);
	// The count is read while the view still lives, so the deletion is SetBitmap's own.
	view.SetBitmap(NULL);
	EXPECT_EQ(thirdDeleted, 1);
	EXPECT_EQ(view.GetBitmap(), nullptr);
}

// A view inside another view takes that one's colour; one added to the
// window itself keeps its own.
TEST(BitmapViewTest, TakesTheParentsColourWhenItHasAParent)
{
	OffscreenWindow window(BRect(0, 0, 59, 59));
	const rgb_color parentColor = make_color(10, 20, 30);
	const rgb_color ownColor = make_color(200, 100, 0);
	BView* parent = new BView(BRect(0, 0, 29, 29), "parent", B_FOLLOW_NONE, B_WILL_DRAW);
	parent->SetViewColor(parentColor);
	window->AddChild(parent);

	BitmapView* inside = new BitmapView(NULL, BRect(2, 2, 9, 9), "inside", B_FOLLOW_NONE,
		B_WILL_DRAW);
	// Set before adding, so the check shows that joining the parent replaces it.
	inside->SetViewColor(ownColor);
	parent->AddChild(inside);
	BitmapView* onWindow = new BitmapView(NULL, BRect(30, 30, 39, 39), "onWindow",
		B_FOLLOW_NONE, B_WILL_DRAW);
	onWindow->SetViewColor(ownColor);
	window->AddChild(onWindow);

	EXPECT_EQ(inside->ViewColor(), parentColor);
	EXPECT_EQ(onWindow->ViewColor(), ownColor);
}

// The picture at the view's origin, one pixel a point, its transparent
// pixels showing the view colour; without one only the view colour. A
// partial update draws just its part.
TEST(BitmapViewTest, DrawsThePictureOverItsViewColour)
{
	// The clear pixel is white with zero alpha; drawn without regard to alpha it would show as a
	// blank instead of a dot.
	const uint32 red = 0xffff0000, blue = 0xff0000ff, clear = 0x00ffffff;
	OffscreenWindow window(BRect(0, 0, 19, 9));
	const rgb_color grey = make_color(90, 90, 90);
	BitmapView* view = new BitmapView(PictureOf({ { red, clear, blue }, { blue, red, clear } }),
		BRect(2, 3, 8, 7), "logoView", B_FOLLOW_NONE, B_WILL_DRAW);
	view->SetViewColor(grey);
	window->AddChild(view);
	BitmapView* empty = new BitmapView(NULL, BRect(12, 3, 14, 4), "empty", B_FOLLOW_NONE,
		B_WILL_DRAW);
	empty->SetViewColor(grey);
	window->AddChild(empty);
	window.Update();

	const std::vector<std::pair<rgb_color, char>> letters = {
		{ make_color(255, 0, 0), 'R' }, { make_color(0, 0, 255), 'B' }, { grey, '.' },
		{ make_color(255, 255, 255), ' ' } };
	EXPECT_EQ(window.Picture(letters, BRect(2, 3, 8, 5)),
		"R.B....\n"
		"BR.....\n"
		".......\n");
	EXPECT_EQ(window.Picture(letters, BRect(12, 3, 14, 4)),
		"...\n"
		"...\n");

	view->SetBitmap(PictureOf({ { blue, blue, blue }, { blue, blue, blue } }));
	// In view coordinates, this is column 1 of both rows. Only it turns blue: "R.B" becomes "RBB",
	// while the old red at the left stays because SetBitmap alone redraws nothing.
	view->Invalidate(BRect(1, 0, 1, 1));
	window.Update();
	EXPECT_EQ(window.Picture(letters, BRect(2, 3, 8, 4)),
		"RBB....\n"
		"BB.....\n");
}
