#include "linkView.h"

#include <AppDefs.h>
#include <Cursor.h>
#include <List.h>
#include <MimeType.h>
#include <Roster.h>
#include <Window.h>

#include <CursorAccess.h>
#include <OffscreenLink.h>
#include <WindowLink.h>

#include "SessionProcess.h"
#include "TempBootRoot.h"
#include "WindowTesting.h"

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const char* const kAddress = "https://dravell.example.org/links";
const char* const kLabel = "Dravell's Homepage";
const rgb_color kRed = { 255, 0, 0, 255 };
const rgb_color kBlue = { 0, 0, 255, 255 };
const rgb_color kGreen = { 0, 160, 0, 255 };
// The link's frame in its window.
const BRect kFrame(20, 10, 220, 50);

rgb_color
ColorOf(const BTextView* view)
{
	BFont font;
	rgb_color color;
	view->GetFontAndColor(0, &font, &color);
	return color;
}

// A colour the link never takes by itself, to see whether it restyles.
void
Paint(BTextView* view, rgb_color color)
{
	view->SetFontAndColor(be_plain_font, B_FONT_ALL, &color);
}

// A window link that remembers whether the cursor it was given last is
// the hand.
class CursorLink : public kit::OffscreenLink {
public:
	CursorLink(BWindow* window, std::function<void(bool)> record)
		:
		kit::OffscreenLink(window),
		fRecord(record)
	{
	}

	void SetCursor(const BCursor* cursor) override
	{
		fRecord(cursor != NULL
			&& memcmp(kit::CursorAccess::Data(cursor), B_HAND_CURSOR,
				kit::CursorAccess::kDataSize) == 0);
	}

private:
	std::function<void(bool)> fRecord;
};

class LinkViewTest : public testing::Test {
protected:
	void TearDown() override { kit::SetWindowLinkFactory(nullptr); }

	TempBootRoot fRoot;
};

}	// namespace

TEST_F(LinkViewTest, ShowsItsLabelInRedAtFourteenPoints)
{
	BRect textRect = kFrame.OffsetToCopy(0, 0).InsetByCopy(2, 2);
	linkView view(kFrame, kAddress, kLabel, textRect);
	EXPECT_STREQ(view.Name(), "linkView");
	EXPECT_STREQ(view.Text(), kLabel);
	EXPECT_EQ(view.label, kLabel);
	EXPECT_EQ(view.url, kAddress);
	EXPECT_EQ(view.Frame(), kFrame);
	EXPECT_EQ(view.TextRect(), textRect);
	EXPECT_EQ(view.ResizingMode(), (uint32)B_FOLLOW_ALL);
	EXPECT_EQ(view.Flags(), (uint32)B_WILL_DRAW);
	EXPECT_FALSE(view.IsEditable());
	EXPECT_FALSE(view.IsSelectable());
	BFont font;
	rgb_color color;
	view.GetFontAndColor(0, &font, &color);
	EXPECT_EQ(color, kRed);
	EXPECT_EQ(font.Size(), 14);
	BFont plain(be_plain_font);
	plain.SetSize(14);
	EXPECT_EQ(font, plain);
	view.GetFontAndColor((int32)strlen(kLabel) - 1, &font, &color);
	EXPECT_EQ(color, kRed);
}

// The pointer moved over a running window as the desktop reports it: each
// move over the link writes a line, entering turns the label blue and
// leaving red, moving inside leaves the style alone; the hand shows while
// the pointer is over the link.
TEST_F(LinkViewTest, TheLabelTurnsBlueWhileThePointerIsOverIt)
{
	std::mutex lock;
	bool handShown = false;
	kit::SetWindowLinkFactory([&](BWindow* window) {
		return std::make_unique<CursorLink>(window, [&](bool hand) {
			std::lock_guard<std::mutex> guard(lock);
			handShown = hand;
		});
	});
	BWindow* window = new BWindow(BRect(100, 100, 399, 199), "link", B_TITLED_WINDOW, 0);
	linkView* link = new linkView(kFrame, kAddress, kLabel,
		kFrame.OffsetToCopy(0, 0).InsetByCopy(2, 2));
	window->AddChild(link);
	window->Show();

	struct Step {
		const char* name;
		BPoint where;	// window coordinates
		rgb_color before;
		const char* line;
		rgb_color after;
		bool hand;
	} steps[] = {
		{ "beside the link", BPoint(5, 5), kGreen, "", kGreen, false },
		{ "entering", BPoint(30.5, 20), kGreen, "voila ou je move : (10.5,10)\n", kBlue, true },
		{ "moving inside", BPoint(40, 25.25), kGreen, "voila ou je move : (20,15.25)\n", kGreen,
			true },
		{ "leaving", BPoint(10, 5), kBlue, "voila ou je move : (-10,-5)\n", kRed, false },
		{ "outside again", BPoint(12, 5), kGreen, "", kGreen, false },
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.name);
		ASSERT_TRUE(window->Lock());
		Paint(link, step.before);
		window->Unlock();
		testing::internal::CaptureStdout();
		PostMouse(window, B_MOUSE_MOVED, step.where, 0);
		Settle(window);
		EXPECT_EQ(testing::internal::GetCapturedStdout(), step.line);
		ASSERT_TRUE(window->Lock());
		EXPECT_EQ(ColorOf(link), step.after);
		EXPECT_STREQ(link->Text(), kLabel);
		window->Unlock();
		std::lock_guard<std::mutex> guard(lock);
		EXPECT_EQ(handShown, step.hand);
	}
	ASSERT_TRUE(window->Lock());
	window->Quit();
}

TEST_F(LinkViewTest, ReleasingInsideTurnsTheLabelBlue)
{
	struct Case {
		BPoint where;	// view coordinates
		const char* line;
		rgb_color after;
	} cases[] = {
		{ BPoint(3, 4), "voila ou je passe : (3,4)\n", kBlue },
		{ BPoint(200, 40), "voila ou je passe : (200,40)\n", kBlue },
		{ BPoint(250.125, 4), "voila ou je passe : (250.125,4)\n", kGreen },
		{ BPoint(3, -0.5), "voila ou je passe : (3,-0.5)\n", kGreen },
		{ BPoint(1234567, 8), "voila ou je passe : (1.23457e+06,8)\n", kGreen },
	};
	for (const Case& c : cases) {
		linkView view(kFrame, kAddress, kLabel, kFrame.OffsetToCopy(0, 0).InsetByCopy(2, 2));
		Paint(&view, kGreen);
		testing::internal::CaptureStdout();
		view.MouseUp(c.where);
		EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
		EXPECT_EQ(ColorOf(&view), c.after) << c.line;
	}
}

// Without a desktop there is no roster to start anything: the click says
// so, after selecting the label.
TEST_F(LinkViewTest, AClickThatStartsNothingSaysItDidNotWork)
{
	OffscreenWindow window(BRect(0, 0, 299, 99));
	linkView* link = new linkView(kFrame, kAddress, kLabel,
		kFrame.OffsetToCopy(0, 0).InsetByCopy(2, 2));
	window->AddChild(link);
	testing::internal::CaptureStdout();
	link->MouseDown(BPoint(5, 5));
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "It do not work \n");
	int32 start, end;
	link->GetSelection(&start, &end);
	EXPECT_EQ(start, 0);
	EXPECT_EQ(end, (int32)strlen(kLabel));
}

// In a session, the preferred application for web pages decides: the link
// log opens the address, Tracker (single launch, already running) takes it
// as arguments, and a type whose application does not exist fails.
TEST_F(LinkViewTest, AClickOpensTheAddressInThePreferredApplication)
{
	SessionProcess session;
	ASSERT_TRUE(session.Start()) << session.Log();
	std::string linkLogApp;
	{
		BMimeType html("text/html");
		char signature[B_MIME_TYPE_LENGTH];
		ASSERT_EQ(html.GetPreferredApp(signature), B_OK);
		linkLogApp = signature;
	}
	struct Case {
		const char* name;
		std::string application;
		const char* line;
		bool logged;
	} cases[] = {
		{ "the link log", linkLogApp, "", true },
		{ "Tracker, already running", "application/x-vnd.Be-TRAK", "", false },
		{ "an application that is not there", "application/x-vnd.Example-NoBrowser",
			"It do not work \n", false },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		fRoot.WriteFile("/boot/var/log/LinkLog", "");
		ASSERT_EQ(BMimeType("text/html").SetPreferredApp(c.application.c_str()), B_OK);
		BWindow* window = new BWindow(BRect(0, 0, 299, 99), "link", B_TITLED_WINDOW, 0);
		linkView* link = new linkView(kFrame, kAddress, kLabel,
			kFrame.OffsetToCopy(0, 0).InsetByCopy(2, 2));
		window->AddChild(link);
		testing::internal::CaptureStdout();
		link->MouseDown(BPoint(5, 5));
		EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
		window->Quit();

		std::string log;
		for (int attempt = 0; c.logged && attempt < 1000 && log.empty(); attempt++) {
			snooze(5000);
			log = fRoot.ReadFile("/boot/var/log/LinkLog");
		}
		EXPECT_EQ(log, c.logged ? std::string(kAddress) + "\n" : "");
	}
	// The running Tracker took the address: no second one was started.
	BList trackers;
	be_roster->GetAppList("application/x-vnd.Be-TRAK", &trackers);
	EXPECT_EQ(trackers.CountItems(), 1);
}
