// The preview view: a picture stretched over the whole view, or the
// placeholder, inside the outline.

#include "PrevView.h"

#include "MainWindowReference.h"
#include "TestPictures.h"

#include <Bitmap.h>

#include <gtest/gtest.h>

namespace {

const uint32 kQuarters[4] = { 0xdc1e1e, 0x1ec828, 0x2832e6, 0xf0e628 };

// A square picture of four flat quarters.
BBitmap*
Quarters()
{
	const int32 size = 20;
	BBitmap* picture = new BBitmap(BRect(0, 0, size - 1, size - 1), B_RGB32);
	for (int32 y = 0; y < size; y++) {
		uint32* row = (uint32*)((uint8*)picture->Bits() + (size_t)y * picture->BytesPerRow());
		for (int32 x = 0; x < size; x++)
			row[x] = 0xff000000u | kQuarters[(y >= size / 2) * 2 + (x >= size / 2)];
	}
	return picture;
}

// Any picture fills the view's bounds, its proportions lost; the outline
// is drawn over it in the low colour.
TEST(PrevViewTest, APictureIsStretchedOverTheWholeView)
{
	PrevView* view = new PrevView(kPreviewFrame);
	view->SetPicture(Quarters());
	Pixels pixels = Render(view);
	ASSERT_EQ(pixels.width, 214);
	ASSERT_EQ(pixels.height, 161);
	const int32 inside[4][2] = { { 2, 2 }, { 211, 2 }, { 2, 158 }, { 211, 158 } };
	const int32 nearMiddle[4][2] = { { 92, 66 }, { 121, 66 }, { 92, 94 }, { 121, 94 } };
	for (int q = 0; q < 4; q++) {
		for (const int32* point : { inside[q], nearMiddle[q] }) {
			EXPECT_TRUE(Near(pixels.At(point[0], point[1]), kQuarters[q], 4))
				<< std::hex << pixels.At(point[0], point[1]) << " at " << std::dec << point[0]
				<< ", " << point[1];
		}
	}
	for (int32 x = 0; x < pixels.width; x++) {
		EXPECT_EQ(pixels.At(x, 0), 0xffffffu);
		EXPECT_EQ(pixels.At(x, pixels.height - 1), 0xffffffu);
	}
	for (int32 y = 0; y < pixels.height; y++) {
		EXPECT_EQ(pixels.At(0, y), 0xffffffu);
		EXPECT_EQ(pixels.At(pixels.width - 1, y), 0xffffffu);
	}
}

// Without a picture, or once it is taken away, the placeholder shows.
TEST(PrevViewTest, WithoutAPictureThePlaceholderShows)
{
	EXPECT_EQ(Differences(Render(new PrevView(kPreviewFrame)), Placeholder()), 0);

	PrevView* view = new PrevView(kPreviewFrame);
	view->SetPicture(Quarters());
	view->SetPicture(NULL);
	EXPECT_EQ(view->picture, nullptr);
	EXPECT_EQ(Differences(Render(view), Placeholder()), 0);
}

}	// namespace
