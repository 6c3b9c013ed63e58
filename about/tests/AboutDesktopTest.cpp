// Dravell's about window in a headless session, opened as a person opens
// it: a secondary click on the main window, "About Dravell" in the menu.

#include "DravellDesktop.h"
#include "ScopedVariable.h"

#include <Bitmap.h>
#include <OS.h>
#include <TranslationUtils.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kTitle = "About: Dravell RC 1.0";
const int32 kAboutItem = 2;
const int32 kItemCount = 3;

// Bounds on waits that must end; nothing is timed by them.
const int kWaitAttempts = 1000;
const bigtime_t kAttemptPause = 5000;

uint32
PixelOf(const BBitmap* bitmap, int32 x, int32 y)
{
	const uint32* row = (const uint32*)((const uint8*)bitmap->Bits()
		+ (size_t)y * bitmap->BytesPerRow());
	return row[x] & 0xffffff;
}

// The pixels of a screen area, row by row.
std::vector<uint32>
AreaOf(const BBitmap* shot, BRect area)
{
	std::vector<uint32> pixels;
	for (int32 y = (int32)area.top; y <= (int32)area.bottom; y++) {
		for (int32 x = (int32)area.left; x <= (int32)area.right; x++)
			pixels.push_back(PixelOf(shot, x, y));
	}
	return pixels;
}

bool
PlayMusicRuns()
{
	return find_thread("Play Music") >= 0;
}

class AboutDesktopTest : public DravellDesktop {
protected:
	// The programs of the session inherit it: the tune plays into SDL's
	// dummy device, which takes it in real time, whatever the machine has.
	ScopedVariable fAudioDriver { "SDL_AUDIODRIVER", "dummy" };

	// Opens the about window from the main view's menu and waits until it
	// shows; its frame on the screen. The click goes to the main view's
	// left margin, which open about windows leave free.
	BRect OpenAbout(size_t aboutWindows)
	{
		BRect main;
		for (const ShownWindow& window : DravellWindows("normal")) {
			if (window.title == "Dravell")
				main = window.frame;
		}
		EXPECT_TRUE(main.IsValid());
		Click(BPoint(main.left + 4, main.top + 300), true);
		EXPECT_TRUE(WaitForWindows("menu", 1));
		ChooseMenuItem(kAboutItem, kItemCount);
		EXPECT_TRUE(WaitForWindows("normal", aboutWindows + 1));
		BRect frame;
		size_t found = 0;
		for (const ShownWindow& window : DravellWindows("normal")) {
			if (window.title == kTitle) {
				frame = window.frame;
				found++;
			}
		}
		EXPECT_EQ(found, aboutWindows);
		return frame;
	}
};

}	// namespace

// At (311, 183) on the 1024x768 screen, as the rectangle (0, 0, 400, 400)
// centred and then grown by (1, 2): the logo at (70, 70), the turning
// figure in its corner, and credits that scroll.
TEST_F(AboutDesktopTest, TheMenuOpensTheAboutWindowWithItsFigureAndCredits)
{
	std::unique_ptr<DravellProcess> dravell = Launch();
	BRect frame = OpenAbout(1);
	EXPECT_EQ(frame, BRect(311, 183, 712, 585));
	EXPECT_TRUE(PlayMusicRuns());

	std::unique_ptr<BBitmap> first = Shot();
	ASSERT_TRUE(first);
	std::unique_ptr<BBitmap> logo(BTranslationUtils::GetBitmap(
		(std::string(kProgramFolder) + "/logo").c_str()));
	ASSERT_TRUE(logo);
	BRect logoBounds = logo->Bounds();
	for (BPoint p : { BPoint(0, 0), BPoint(logoBounds.right, logoBounds.bottom),
			BPoint(logoBounds.right / 2, logoBounds.bottom / 2),
			BPoint(logoBounds.right / 3, logoBounds.bottom / 4) }) {
		EXPECT_EQ(PixelOf(first.get(), frame.left + 70 + p.x, frame.top + 70 + p.y),
			PixelOf(logo.get(), p.x, p.y)) << p.x << "," << p.y;
	}

	// The figure in its three colours on black, nothing of it beside.
	BRect figure(frame.left + 10, frame.top + 10, frame.left + 60, frame.top + 61);
	int blue = 0, white = 0, red = 0;
	for (uint32 p : AreaOf(first.get(), figure)) {
		int r = p >> 16, g = (p >> 8) & 0xff, b = p & 0xff;
		blue += b > 200 && r < 60 && g < 60;
		white += r > 200 && g > 200 && b > 200;
		red += r > 200 && g < 60 && b < 60;
	}
	EXPECT_GT(blue, 10);
	EXPECT_GT(white, 10);
	EXPECT_GT(red, 10);
	EXPECT_EQ(PixelOf(first.get(), frame.left + 5, frame.top + 35), 0u);

	// A second look, more than a pulse later: the figure has turned and
	// the credits have moved.
	BRect credits(frame.left, frame.top + 251, frame.right, frame.bottom);
	std::unique_ptr<BBitmap> second;
	for (int attempt = 0; attempt < kWaitAttempts; attempt++) {
		snooze(kAttemptPause * 20);
		second = Shot();
		ASSERT_TRUE(second);
		if (AreaOf(second.get(), figure) != AreaOf(first.get(), figure))
			break;
	}
	EXPECT_NE(AreaOf(second.get(), figure), AreaOf(first.get(), figure));
	EXPECT_NE(AreaOf(second.get(), credits), AreaOf(first.get(), credits));

	// The tune is the program folder's; the line shows once the program's
	// output is flushed, at its end.
	EXPECT_EQ(Quit(*dravell), 0) << dravell->Errors();
	std::string output = dravell->Output();
	size_t start = output.find("midi path : ");
	ASSERT_NE(start, std::string::npos) << output;
	std::string line = output.substr(start, output.find('\n', start) - start);
	EXPECT_EQ(line, std::string("midi path : ") + kProgramFolder + "/star.mid");
}

// Each opening makes a window of its own; closing one stops its tune and
// leaves the main window and the other about window.
TEST_F(AboutDesktopTest, EveryOpeningMakesANewWindowAndClosingOneStopsItsMusic)
{
	std::unique_ptr<DravellProcess> dravell = Launch();
	OpenAbout(1);
	OpenAbout(2);
	Close(kTitle);
	EXPECT_TRUE(WaitForWindows("normal", 2));
	EXPECT_TRUE(PlayMusicRuns());
	Close(kTitle);
	EXPECT_TRUE(WaitForWindows("normal", 1));
	for (int attempt = 0; attempt < kWaitAttempts && PlayMusicRuns(); attempt++)
		snooze(kAttemptPause);
	EXPECT_FALSE(PlayMusicRuns());
	ASSERT_EQ(DravellWindows("normal").size(), 1u);
	EXPECT_EQ(DravellWindows("normal")[0].title, "Dravell");
	EXPECT_EQ(Quit(*dravell), 0) << dravell->Errors();
}
