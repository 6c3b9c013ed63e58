#include "AboutBox.h"

#include "BitmapView.h"
#include "DravellGlobals.h"
#include "EffectGLView.h"
#include "FancyTextView.h"
#include "Homepage.h"
#include "MidiPlayer.h"
#include "linkView.h"

#include <AppDefs.h>
#include <Bitmap.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Messenger.h>
#include <TranslationUtils.h>

#include <AudioOutput.h>
#include <WindowAccess.h>

#include "CountedBitmap.h"
#include "TempBootRoot.h"
#include "WindowTesting.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const BRect kCentred(311, 183, 711, 583);

uint32
PixelOf(BWindow* window, int32 x, int32 y)
{
	return kit::WindowAccess::Buffer(window).PixelAt(x, y) & 0xffffff;
}

uint32
PixelOf(const BBitmap* bitmap, int32 x, int32 y)
{
	const uint32* row = (const uint32*)((const uint8*)bitmap->Bits()
		+ (size_t)y * bitmap->BytesPerRow());
	return row[x] & 0xffffff;
}

// What the figure's area of the window shows.
struct FigureColours {
	int blue = 0, white = 0, red = 0, other = 0;
};

FigureColours
FigureIn(BWindow* window)
{
	FigureColours colours;
	for (int32 y = 10; y <= 60; y++) {
		for (int32 x = 10; x <= 60; x++) {
			uint32 p = PixelOf(window, x, y);
			int r = p >> 16, g = (p >> 8) & 0xff, b = p & 0xff;
			if (b > 200 && r < 60 && g < 60)
				colours.blue++;
			else if (r > 200 && g > 200 && b > 200)
				colours.white++;
			else if (r > 200 && g < 60 && b < 60)
				colours.red++;
			else if (p != 0)
				colours.other++;
		}
	}
	return colours;
}

std::string
FigurePicture(BWindow* window)
{
	std::string picture;
	for (int32 y = 10; y <= 60; y++) {
		for (int32 x = 10; x <= 60; x++)
			picture += std::to_string(PixelOf(window, x, y)) + ",";
	}
	return picture;
}

bool
Runs(thread_id thread)
{
	thread_info info;
	return thread >= 0 && get_thread_info(thread, &info) == B_OK;
}

// Waits some seconds for a thread to end; false if it goes on.
bool
Ends(thread_id thread)
{
	for (int i = 0; i < 1000 && Runs(thread); i++)
		snooze(5000);
	return !Runs(thread);
}

class AboutBoxTest : public testing::Test {
protected:
	void SetUp() override
	{
		kit::UseSoundDevice(false);
		DravellPath.SetTo((BuildDir() + "/Dravell").c_str());
	}

	void TearDown() override { DravellPath.Unset(); }

	// A window made here and never shown stays locked by this thread. The
	// music, if any, ends with it, and its player is released after.
	static void Close(AboutBox* box)
	{
		thread_id music = box->player != NULL ? box->player->playThreadId : -1;
		box->Quit();
		EXPECT_TRUE(Ends(music));
		EXPECT_TRUE(Ends(find_thread("Release Music")));
	}

	TempBootRoot fRoot;
};

}	// namespace

TEST_F(AboutBoxTest, LaysOutItsViews)
{
	AboutBox* box = new AboutBox(kCentred);
	EXPECT_STREQ(box->Title(), "About: Dravell RC 1.0");
	EXPECT_EQ(box->Flags(), (uint32)B_NOT_RESIZABLE);
	EXPECT_EQ(box->Type(), B_TITLED_WINDOW);
	EXPECT_EQ(box->Frame(), kCentred);

	ASSERT_EQ(box->CountChildren(), 4);
	BView* background = box->ChildAt(0);
	EXPECT_EQ(box->ChildAt(1), box->logoView);
	EXPECT_EQ(box->ChildAt(2), box->glView);
	EXPECT_EQ(box->ChildAt(3), box->scroller);
	EXPECT_EQ(box->lastChildIndex, 3);
	struct Expected {
		BView* view;
		const char* name;
		BRect frame;
		uint32 mode;
		uint32 flags;
		BView* parent;
	} views[] = {
		{ background, "Non Transparent View", BRect(0, 0, 410, 410), B_FOLLOW_NONE, B_WILL_DRAW,
			NULL },
		{ box->logoView, "logoView", BRect(70, 70, 450, 250), 0x1212, B_WILL_DRAW, NULL },
		{ box->glView, "openGL view", BRect(10, 10, 60, 60), B_FOLLOW_ALL,
			B_PULSE_NEEDED | B_WILL_DRAW | B_FRAME_EVENTS, NULL },
		{ box->homepageLink, "linkView", BRect(200, 10, 400, 50), B_FOLLOW_ALL, B_WILL_DRAW,
			background },
		{ box->scroller, "scroller", BRect(0, 251, 400, 400), B_FOLLOW_ALL,
			B_WILL_DRAW | B_PULSE_NEEDED, NULL },
	};
	for (const Expected& e : views) {
		SCOPED_TRACE(e.name);
		ASSERT_NE(e.view, nullptr);
		EXPECT_STREQ(e.view->Name(), e.name);
		EXPECT_EQ(e.view->Frame(), e.frame);
		EXPECT_EQ(e.view->ResizingMode(), e.mode);
		EXPECT_EQ(e.view->Flags(), e.flags);
		EXPECT_EQ(e.view->Parent(), e.parent);
		EXPECT_EQ(e.view->Window(), box);
		if (e.view != box->glView) {
			EXPECT_EQ(e.view->ViewColor(), back_Color_Text_Scroll);
		}
	}
	EXPECT_EQ(back_Color_Text_Scroll, make_color(0, 0, 0, 255));

	EXPECT_EQ(box->homepageLink->TextRect(), BRect(2, 2, 198, 38));
	EXPECT_STREQ(box->homepageLink->url, kHomepageAddress);
	EXPECT_STREQ(box->homepageLink->label, "Dravell's Homepage");
	EXPECT_EQ(box->scroller->TextRect(), BRect(2, 2, 398, 147));
	EXPECT_FALSE(box->scroller->IsEditable());
	EXPECT_TRUE(box->scroller->IsStylable());
	EXPECT_FALSE(box->scroller->IsSelectable());
	EXPECT_EQ(box->scroller->Alignment(), B_ALIGN_CENTER);
	EXPECT_EQ(box->logoView->GetBitmap(), nullptr);
	EXPECT_EQ(box->player, nullptr);

	ASSERT_NE(box->scrollRunner, nullptr);
	bigtime_t interval = 0;
	int32 count = 0;
	ASSERT_EQ(box->scrollRunner->GetInfo(&interval, &count), B_OK);
	EXPECT_EQ(interval, 5000);
	EXPECT_LT(count, 0);
	Close(box);
}

// The credits as one statement: its texts in the styles of their steps,
// the line breaks that push the title down, and the measured height.
TEST_F(AboutBoxTest, WritesTheCreditsInTheirStyles)
{
	AboutBox* box = new AboutBox(kCentred);
	FancyTextView* credits = box->scroller;
	const std::string text = credits->Text();
	const std::string opening = "\n\n\n\n\n\n\nDravell RC 1.0 \n\n\n Tilva members:\n\n";
	ASSERT_EQ(text.compare(0, opening.size(), opening), 0) << text;

	const uint16 plain = be_plain_font->Face();
	const uint16 boldItalic = B_BOLD_FACE | B_ITALIC_FACE;
	const rgb_color green = { 0, 255, 0, 255 };
	auto expectStyle = [&](size_t offset, float size, uint16 face, rgb_color color) {
		BFont font;
		rgb_color actual;
		credits->GetFontAndColor((int32)offset, &font, &actual);
		EXPECT_EQ(font.Size(), size);
		EXPECT_EQ(font.Face(), face);
		EXPECT_EQ(actual, color);
	};

	// Each letter of the title in a colour of its own.
	const rgb_color letters[] = { { 176, 0, 0, 255 }, { 0, 0, 240, 255 },
		{ 22, 22, 22, 255 }, { 30, 30, 30, 255 }, { 60, 60, 60, 255 }, { 90, 90, 90, 255 },
		{ 120, 120, 120, 255 } };
	for (size_t i = 0; i < 7; i++) {
		SCOPED_TRACE(i);
		expectStyle(7 + i, 30, B_BOLD_FACE, letters[i]);
	}

	struct Style {
		const char* anchor;
		bool afterIt;	// the style of the text right after the anchor, else of its start
		float size;
		uint16 face;
		rgb_color color;
	} styles[] = {
		{ "\n\n\n\n\n\n\n", false, 12, plain, green },
		{ " RC ", false, 35, boldItalic, { 255, 0, 0, 255 } },
		{ "1.0 ", false, 35, boldItalic, green },
		{ "\n\n\n Tilva members:\n\n", false, 16, plain, green },
		{ " Tilva members:\n\n", true, 20, B_BOLD_FACE, green },
		{ "\n\n And \n\n", false, 20, B_BOLD_FACE, green },
		{ "\n\n And \n\n", true, 20, B_BOLD_FACE, green },
		{ "\n\n\nSpecial thanks to : \n ", false, 18, B_BOLD_FACE, green },
		{ "Special thanks to : \n ", true, 16, plain, green },
		{ "helpful supporters : \n\n", false, 18, B_BOLD_FACE, green },
		{ "helpful supporters : \n\n", true, 16, plain, green },
		{ "Others ...\n\n", false, 16, B_ITALIC_FACE, green },
		{ "Others ...\n\n", true, 16, plain, green },
	};
	size_t from = 0;
	for (const Style& s : styles) {
		SCOPED_TRACE(std::string(s.afterIt ? "after \"" : "at \"") + s.anchor + "\"");
		size_t found = text.find(s.anchor, from);
		ASSERT_NE(found, std::string::npos);
		expectStyle(s.afterIt ? found + strlen(s.anchor) : found, s.size, s.face, s.color);
		from = found;
	}
	// Two acknowledgements close the text, each on a line of its own.
	EXPECT_EQ(std::count(text.begin() + text.find("Others ...\n\n"), text.end(), '\n'), 4);
	EXPECT_EQ(text.back(), '\n');

	text_run_array* runs = credits->RunArray(0, credits->TextLength());
	ASSERT_NE(runs, nullptr);
	EXPECT_EQ(runs->count, 18);
	BTextView::FreeRunArray(runs);

	EXPECT_EQ(box->textHeight, credits->TextHeight(0, credits->CountLines() - 1));
	EXPECT_GT(box->textHeight, credits->Bounds().Height());
	EXPECT_EQ(credits->Bounds().top, 0);
	EXPECT_EQ(box->scrollCount, 0);
	Close(box);
}

// Each tick scrolls a point; the count goes back to the top on the first
// tick at which it is greater than the text's height, not equal to it.
TEST_F(AboutBoxTest, TheScrollStartsAgainOnceTheCountPassesTheHeight)
{
	struct Case {
		float height;
		int resetTick;
	} cases[] = {
		{ 100.0f, 101 },
		{ 100.5f, 101 },
		{ 99.5f, 100 },
		{ 0.0f, 1 },
	};
	AboutBox* box = new AboutBox(kCentred);
	BMessage tick(AboutBox::kScrollMessage);
	EXPECT_EQ(tick.what, 0x7363524Cu);
	for (const Case& c : cases) {
		SCOPED_TRACE(c.height);
		box->textHeight = c.height;
		box->scrollCount = 0;
		box->scroller->ScrollTo(BPoint(0, 0));
		for (int i = 1; i < c.resetTick; i++) {
			box->MessageReceived(&tick);
			ASSERT_EQ(box->scroller->Bounds().top, i);
			ASSERT_EQ(box->scrollCount, i);
		}
		box->MessageReceived(&tick);
		EXPECT_EQ(box->scroller->Bounds().top, 0);
		EXPECT_EQ(box->scrollCount, 0);
		// And from the top again: a point down, unless even that passes.
		box->MessageReceived(&tick);
		EXPECT_EQ(box->scroller->Bounds().top, c.height >= 1 ? 1 : 0);
	}
	Close(box);
}

// Moving the window makes each direct child draw its whole bounds once;
// the link, inside the background view, is left alone. Stand-ins at the
// children's places record the calls.
TEST_F(AboutBoxTest, MovingTheWindowDrawsEachDirectChildOnce)
{
	AboutBox* box = new AboutBox(kCentred);
	std::vector<DrawingView*> standIns;
	for (int32 index = 0; index < 4; index++) {
		BView* child = box->ChildAt(index);
		DrawingView* standIn = new DrawingView(child->Frame(), child->Name(),
			back_Color_Text_Scroll);
		BView* next = box->ChildAt(index + 1);
		box->RemoveChild(child);
		delete child;
		box->AddChild(standIn, next);
		standIns.push_back(standIn);
	}
	DrawingView* link = new DrawingView(BRect(200, 10, 400, 50), "linkView",
		back_Color_Text_Scroll);
	standIns[0]->AddChild(link);
	ASSERT_EQ(box->CountChildren(), 4);

	box->FrameMoved(BPoint(20, 30));
	for (int32 index = 0; index < 4; index++) {
		ASSERT_EQ(box->ChildAt(index), standIns[index]);
		EXPECT_EQ(standIns[index]->updates, std::vector<BRect> { standIns[index]->Bounds() })
			<< index;
	}
	EXPECT_TRUE(link->updates.empty());
	box->Quit();
}

// The window as it draws: the figure in its corner in its three colours,
// a new frame at once on startRendering(), the logo at its place and the
// credits in green.
TEST_F(AboutBoxTest, ShowsTheFigureTheLogoAndTheCredits)
{
	AboutBox* box = new AboutBox(kCentred);
	std::unique_ptr<BBitmap> logo(BTranslationUtils::GetBitmap(
		(BuildDir() + "/Dravell/logo").c_str()));
	ASSERT_NE(logo, nullptr);
	box->SetBitmap(new BBitmap(logo.get()));
	kit::WindowAccess::DrawPending(box);

	FigureColours colours = FigureIn(box);
	EXPECT_GT(colours.blue, 10);
	EXPECT_GT(colours.white, 10);
	EXPECT_GT(colours.red, 10);
	for (BPoint outside : { BPoint(9, 30), BPoint(61, 30), BPoint(30, 9), BPoint(30, 61) })
		EXPECT_EQ(PixelOf(box, outside.x, outside.y), 0u) << outside.x << "," << outside.y;
	std::string before = FigurePicture(box);
	box->startRendering();
	EXPECT_NE(FigurePicture(box), before);

	BRect bounds = logo->Bounds();
	for (BPoint p : { BPoint(0, 0), BPoint(bounds.right, bounds.bottom),
			BPoint(bounds.right / 2, bounds.bottom / 3) }) {
		EXPECT_EQ(PixelOf(box, 70 + p.x, 70 + p.y), PixelOf(logo.get(), p.x, p.y))
			<< p.x << "," << p.y;
	}

	// Scrolled so that the title shows at the top of the credits.
	for (int i = 0; i < 100; i++)
		box->DoScroll();
	kit::WindowAccess::DrawPending(box);
	int green = 0, titleRed = 0;
	for (int32 y = 251; y <= 400; y++) {
		for (int32 x = 0; x <= 400; x++) {
			uint32 p = PixelOf(box, x, y);
			green += p == 0x00ff00;
			titleRed += p == 0xb00000;
		}
	}
	EXPECT_GT(green, 20);
	EXPECT_GT(titleRed, 20);
	Close(box);
}

// The picture goes to the logo view each time, the music starts once, from
// "star.mid" in the program folder.
TEST_F(AboutBoxTest, TwoPicturesStartOnePlayer)
{
	AboutBox* box = new AboutBox(kCentred);
	int firstDeleted = 0, secondDeleted = 0;
	CountedBitmap* second = new CountedBitmap(BRect(0, 0, 9, 9), &secondDeleted);

	testing::internal::CaptureStdout();
	box->SetBitmap(new CountedBitmap(BRect(0, 0, 4, 4), &firstDeleted));
	MidiPlayer* player = box->player;
	ASSERT_NE(player, nullptr);
	box->SetBitmap(second);
	EXPECT_EQ(testing::internal::GetCapturedStdout(),
		"midi path : " + BuildDir() + "/Dravell/star.mid\n");

	EXPECT_EQ(box->player, player);
	EXPECT_STREQ(player->getMediaPath().Path(), (BuildDir() + "/Dravell/star.mid").c_str());
	EXPECT_GT(player->playThreadId, 0);
	EXPECT_EQ(box->logoView->GetBitmap(), second);
	EXPECT_EQ(firstDeleted, 1);
	EXPECT_EQ(secondDeleted, 0);
	Close(box);
	EXPECT_EQ(secondDeleted, 1);
	EXPECT_EQ(firstDeleted, 1);
}

// A main view without a logo hands over an empty copy: no picture shows,
// and the music starts all the same.
TEST_F(AboutBoxTest, AnEmptyPictureStillStartsTheMusic)
{
	AboutBox* box = new AboutBox(kCentred);
	testing::internal::CaptureStdout();
	box->SetBitmap(new BBitmap((const BBitmap*)NULL));
	testing::internal::GetCapturedStdout();
	kit::WindowAccess::DrawPending(box);
	ASSERT_NE(box->player, nullptr);
	for (int32 y = 70; y <= 250; y += 10) {
		for (int32 x = 70; x <= 450; x += 10)
			ASSERT_EQ(PixelOf(box, x, y), 0u) << x << "," << y;
	}
	Close(box);
}

// B_CANCEL asks the running window to quit as its close box would: the
// window goes, the tune stops (its thread ends only once asked to), and
// the player is released after it. (Under LeakSanitizer a player left
// behind would show as a leak.)
TEST_F(AboutBoxTest, CancelClosesTheWindowAndStopsTheMusic)
{
	AboutBox* box = new AboutBox(kCentred);
	testing::internal::CaptureStdout();
	box->SetBitmap(NULL);
	testing::internal::GetCapturedStdout();
	ASSERT_NE(box->player, nullptr);
	thread_id music = box->player->playThreadId;
	box->Show();
	thread_id window = box->Thread();
	ASSERT_GT(window, 0);
	snooze(50000);
	EXPECT_TRUE(Runs(music));

	BMessenger messenger(box);
	messenger.SendMessage(B_CANCEL);
	status_t result;
	EXPECT_EQ(wait_for_thread(window, &result), B_OK);
	EXPECT_FALSE(messenger.IsValid());
	// The player is released once its thread has faded out, which a music
	// stopped early does at once; a player left behind shows as a leak
	// under the sanitizers.
	thread_id release = find_thread("Release Music");
	EXPECT_TRUE(Ends(music));
	if (release > 0) {
		EXPECT_EQ(wait_for_thread(release, &result), B_OK);
	}
}

// Shown, the window scrolls its credits on the runner's ticks.
TEST_F(AboutBoxTest, TheCreditsScrollWhileTheWindowRuns)
{
	AboutBox* box = new AboutBox(kCentred);
	box->Show();
	float top = 0;
	for (int i = 0; i < 1000 && top < 20; i++) {
		snooze(2000);
		ASSERT_TRUE(box->Lock());
		top = box->scroller->Bounds().top;
		EXPECT_EQ(top, box->scrollCount);
		box->Unlock();
	}
	EXPECT_GE(top, 20);
	ASSERT_TRUE(box->Lock());
	box->Quit();
}

// A window of a picture alone, playing the tune of the picture's folder;
// a picture that cannot be read leaves an empty logo view at the corner.
TEST_F(AboutBoxTest, APictureWindowPlaysTheTuneBesideThePicture)
{
	const std::string folder = BuildDir() + "/Dravell";
	std::unique_ptr<BBitmap> logo(BTranslationUtils::GetBitmap((folder + "/logo").c_str()));
	ASSERT_NE(logo, nullptr);
	fRoot.WriteFile(fRoot.HostPath("pictures/star.mid"), "not a tune");
	fRoot.WriteFile(fRoot.HostPath("pictures/broken"), "not a picture");
	struct Case {
		std::string picture;
		std::string folder;
		bool loads;
		BRect frame;
	} cases[] = {
		{ folder + "/logo", folder, true, logo->Bounds() },
		{ fRoot.HostPath("pictures/broken"), fRoot.HostPath("pictures"), false,
			BRect(0, 0, 0, 0) },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.picture);
		testing::internal::CaptureStdout();
		AboutBox* box = new AboutBox(BPath(c.picture.c_str()));
		std::string lines = testing::internal::GetCapturedStdout();
		std::string expected = c.loads ? "AboutBox internal Bitmap instanciated" + c.picture + "\n"
			: "";
		expected += "midi directory : " + c.folder + "\nmidi path : " + c.folder + "/star.mid\n";
		EXPECT_EQ(lines, expected);

		EXPECT_EQ(box->Frame(), BRect(100, 100, 500, 500));
		EXPECT_STREQ(box->Title(), "The Window");
		EXPECT_EQ(box->Flags(), 0u);
		ASSERT_EQ(box->CountChildren(), 1);
		EXPECT_EQ(box->ChildAt(0), box->logoView);
		EXPECT_STREQ(box->logoView->Name(), "logoView");
		EXPECT_EQ(box->logoView->Frame(), c.frame);
		EXPECT_EQ(box->logoView->GetBitmap(), box->logoBitmap);
		EXPECT_EQ(box->logoBitmap != NULL, c.loads);
		EXPECT_EQ(box->lastChildIndex, 0);
		EXPECT_EQ(box->scrollRunner, nullptr);
		ASSERT_NE(box->player, nullptr);
		EXPECT_STREQ(box->player->getMediaPath().Path(), (c.folder + "/star.mid").c_str());
		Close(box);
	}
}
