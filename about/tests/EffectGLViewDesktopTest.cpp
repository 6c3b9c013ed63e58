// The figure on a real headless desktop server: its frames show on the
// screen at the view's place in the window.

#include "EffectGLView.h"

#include <Bitmap.h>
#include <Message.h>
#include <Screen.h>
#include <Window.h>

#include <ServerLink.h>
#include <ServerProtocol.h>

#include "DesktopServerFixture.h"

#include <thread>

#include <gtest/gtest.h>

namespace {

// Counts of the figure's colours in a screen picture.
struct Colours {
	int blue = 0;
	int white = 0;
	int red = 0;
	int black = 0;
	int other = 0;
};

class EffectGLViewDesktopTest : public DesktopServerFixture {
protected:
	// What the screen shows in `area` once every window has drawn, as
	// 0xRRGGBB values row by row.
	static std::vector<uint32> Screenshot(BRect area)
	{
		BMessage reply;
		EXPECT_EQ(kit::ServerLink::Default().Request(BMessage(kit::protocol::kWaitIdle), &reply),
			B_OK);
		BBitmap* picture = NULL;
		std::vector<uint32> pixels;
		if (BScreen().GetBitmap(&picture, false, &area) != B_OK || picture == NULL)
			return pixels;
		for (int32 y = 0; y <= area.IntegerHeight(); y++) {
			const uint32* row = (const uint32*)((const uint8*)picture->Bits()
				+ y * picture->BytesPerRow());
			for (int32 x = 0; x <= area.IntegerWidth(); x++)
				pixels.push_back(row[x] & 0xffffff);
		}
		delete picture;
		return pixels;
	}

	static Colours Count(const std::vector<uint32>& pixels)
	{
		Colours colours;
		for (uint32 pixel : pixels) {
			int red = pixel >> 16;
			int green = (pixel >> 8) & 0xff;
			int blue = pixel & 0xff;
			if (pixel == 0)
				colours.black++;
			else if (blue > 200 && red < 60 && green < 60)
				colours.blue++;
			else if (red > 200 && green > 200 && blue > 200)
				colours.white++;
			else if (red > 200 && green < 60 && blue < 60)
				colours.red++;
			else
				colours.other++;
		}
		return colours;
	}

};

}	// namespace

// The about window's place for the figure, (10, 10, 60, 60) in a window at
// (311, 183): the figure shows there in its colours on black, and each new
// frame, drawn on another thread, replaces the last on the screen.
TEST_F(EffectGLViewDesktopTest, FramesShowOnTheScreenAtTheViewsPlace)
{
	BWindow* window = new BWindow(BRect(311, 183, 711, 583), "Figure", B_TITLED_WINDOW,
		B_NOT_RESIZABLE);
	EffectGLView* view = new EffectGLView(BRect(10, 10, 60, 60), BGL_DOUBLE);
	window->AddChild(view);
	window->Show();

	const BRect place(321, 193, 371, 243);
	std::vector<uint32> first = Screenshot(place);
	ASSERT_EQ(first.size(), 51u * 51u);
	// Frames come from Render() here; the window's pulse would call it
	// every half second.
	std::vector<std::vector<uint32>> frames;
	for (int i = 0; i < 3; i++) {
		std::thread([view] { view->Render(); }).join();
		frames.push_back(Screenshot(place));
	}

	for (const std::vector<uint32>& shown : frames) {
		Colours colours = Count(shown);
		EXPECT_GT(colours.blue, 0);
		EXPECT_GT(colours.white, 0);
		EXPECT_GT(colours.red, 0);
		EXPECT_GT(colours.black, (int)shown.size() / 3);
		// Smoothed edges.
		EXPECT_GT(colours.other, 0);
		EXPECT_EQ(shown.front(), 0u);
		EXPECT_EQ(shown.back(), 0u);
	}
	EXPECT_NE(frames[0], first);
	EXPECT_NE(frames[1], frames[0]);
	EXPECT_NE(frames[2], frames[1]);

	// Around the view the window shows its own background, not the figure.
	std::vector<uint32> left = Screenshot(BRect(320, 193, 320, 243));
	std::vector<uint32> below = Screenshot(BRect(321, 244, 371, 244));
	for (const std::vector<uint32>* edge : { &left, &below }) {
		Colours colours = Count(*edge);
		EXPECT_EQ(colours.blue + colours.red + colours.black, 0);
	}

	window->Lock();
	window->Quit();
}
