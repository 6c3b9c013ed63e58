/*
 * Exercises BAlert from button layout to the answer Go() returns. The first two tests never call
 * Go(): they build an alert on the test's own thread, measure it or have it drawn, then quit it.
 * The others need two threads, because the synchronous Go() blocks its caller until a button is
 * pressed. One thread asks, while the test waits for the alert to appear, posts keys or clicks to
 * it and then checks the answer.
 */
#include <Alert.h>
#include <Button.h>
#include <Invoker.h>
#include <Message.h>
#include <TextView.h>

#include <ControlLook.h>
#include <WindowAccess.h>

#include "ControlTesting.h"

#include <gtest/gtest.h>

#include <math.h>

#include <atomic>
#include <thread>

using namespace kit::look;

namespace {

class AlertTest : public ::testing::Test {
protected:
	// GoogleTest makes a new fixture for each test, so no test sees another's log entries. Members
	// are built in this order and destroyed in reverse, so the root outlasts the log.
	TempBootRoot fRoot;
	MessageLog fLog;
};

// Each button's frame in the alert's coordinates.
std::vector<BRect>
ButtonFrames(BAlert* alert)
{
	std::vector<BRect> frames;
	// Ends at the first index for which ButtonAt() gives NULL, so the result's size is also the
	// button count.
	for (int32 i = 0; BButton* button = alert->ButtonAt(i); i++)
		frames.push_back(button->Frame());
	return frames;
}

// The width in pixels a button takes when its label alone decides: the text's width rounded up,
// plus 20.
float
LabelNeed(const char* label)
{
	return ceilf(be_plain_font->StringWidth(label)) + 20;
}

// A view that asks its question when clicked, from the window's thread,
// and posts the answer to its window. Before asking it changes its
// colour, which the window must draw while the alert is up.
class AskingView : public BView {
public:
	AskingView(BRect frame)
		:
		BView(frame, "asking", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
	{
		// Starts black, so a red pixel later proves that a redraw took place after the click.
		SetViewColor(0, 0, 0);
	}

	void MouseDown(BPoint) override
	{
		SetViewColor(255, 0, 0);
		Invalidate();
		BAlert* alert = new BAlert("", "Calm down my friend !!!\nDravell is already applying "
			"a Theme", "Ok, I am calm now ;)", NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
		BMessage answer('answ');
		// Go() holds this handler until the alert is answered, so nothing is posted before then.
		answer.AddInt32("which", alert->Go());
		Window()->PostMessage(&answer);
	}
};

}	// namespace


TEST_F(AlertTest, ButtonsAreLaidOutFromTheRightByWidthAndSpacing)
{
	struct Case {
		button_width width;
		button_spacing spacing;
		std::vector<float> widths;
		std::vector<float> gaps;
	};
	const char* labels[] = { "Yes", "No", "A rather long answer" };
	float yes = LabelNeed("Yes"), no = LabelNeed("No"), longer = LabelNeed(labels[2]);
	// Widths and gaps run from left to right. Offset spacing differs from even spacing only in the
	// first gap, 36 instead of 10, which sets the first button apart.
	const Case cases[] = {
		{ B_WIDTH_AS_USUAL, B_EVEN_SPACING, { 75, 75, longer }, { 10, 10 } },
		{ B_WIDTH_AS_USUAL, B_OFFSET_SPACING, { 75, 75, longer }, { 36, 10 } },
		{ B_WIDTH_FROM_WIDEST, B_EVEN_SPACING, { longer, longer, longer }, { 10, 10 } },
		{ B_WIDTH_FROM_LABEL, B_EVEN_SPACING, { yes, no, longer }, { 10, 10 } },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.width << " " << c.spacing);
		BAlert* alert = new BAlert("", "Which one?", labels[0], labels[1], labels[2], c.width,
			c.spacing, B_WARNING_ALERT);
		std::vector<BRect> frames = ButtonFrames(alert);
		ASSERT_EQ(3u, frames.size());
		BRect bounds = alert->Bounds();
		EXPECT_EQ(bounds.right - 10, frames[2].right);
		for (int32 i = 0; i < 3; i++) {
			// A BRect holds both its edges: a button from 0 to 74 has a Width() of 74 but covers
			// 75 pixels. The gaps below subtract 1 for the same reason: edges at 84 and 95 leave
			// 10 pixels between them.
			EXPECT_EQ(c.widths[i], frames[i].Width() + 1) << i;
			EXPECT_EQ(frames[0].top, frames[i].top);
		}
		EXPECT_EQ(c.gaps[0], frames[1].left - frames[0].right - 1);
		EXPECT_EQ(c.gaps[1], frames[2].left - frames[1].right - 1);
		EXPECT_EQ(bounds.bottom - 10, frames[2].bottom);
		EXPECT_TRUE(alert->ButtonAt(2)->IsDefault());
		EXPECT_FALSE(alert->ButtonAt(0)->IsDefault());
		EXPECT_EQ(alert->ButtonAt(2), alert->DefaultButton());
		EXPECT_TRUE(alert->IsModal());
		// Centred across the 1024 by 768 screen, a little above the middle.
		BRect frame = alert->Frame();
		// An odd remainder cannot be halved evenly: an alert 301 pixels wide leaves 723, so 361 on
		// one side and 362 on the other.
		EXPECT_NEAR(1023 - frame.right, frame.left, 1);
		EXPECT_LT(frame.top, 767 - frame.bottom);
		alert->Quit();
	}
	BAlert* one = new BAlert("", "Only one", "Ok", NULL, NULL);
	EXPECT_EQ(NULL, one->ButtonAt(1));
	EXPECT_TRUE(one->ButtonAt(0)->IsDefault());
	one->Quit();
}

TEST_F(AlertTest, TextKeepsItsLinesAndTheIconTakesTheLeft)
{
	OffscreenWindow unused;
	BAlert* info = new BAlert("", "A Theme with the same name already exist !\nWanna "
		"overwrite it ?", "Yes", "No", NULL, B_WIDTH_AS_USUAL, B_OFFSET_SPACING,
		B_WARNING_ALERT);
	BTextView* text = info->TextView();
	EXPECT_EQ(2, text->CountLines());
	// The first line has 42 characters and its newline, so the second begins at offset 43.
	EXPECT_EQ(43, text->OffsetAt(1));
	EXPECT_EQ(60, text->Parent()->ConvertToParent(text->Frame()).left);
	kit::WindowAccess::DrawPending(info);
	// The stripe at the left, the warning's yellow at the icon's middle.
	EXPECT_EQ(0xb8b8b8u, PixelAt(info, 5, 60));
	EXPECT_EQ(0xffcc00u, PixelAt(info, 18 + 10, 10 + 24));
	// The search starts at 55, right of the icon, so that only the text's ink counts. The
	// tolerance of 2 allows for the space a glyph leaves at its left.
	BRect ink = InkBounds(info, BRect(55, 0, info->Bounds().right, text->Frame().bottom),
		IsDark);
	EXPECT_NEAR(60, ink.left, 2);
	info->Quit();

	std::string longText;
	// 150 characters without a newline, so more than one line can only come from wrapping.
	for (int32 i = 0; i < 30; i++)
		longText += "word ";
	BAlert* empty = new BAlert("", longText.c_str(), "Ok", NULL, NULL, B_WIDTH_AS_USUAL,
		B_EMPTY_ALERT);
	text = empty->TextView();
	EXPECT_GT(text->CountLines(), 1);
	// With no icon the text begins at 10 instead of 60.
	EXPECT_EQ(10, text->Frame().left);
	EXPECT_LT(text->Frame().right, empty->Bounds().right - 9);
	EXPECT_GT(empty->ButtonAt(0)->Frame().top, text->Frame().bottom);
	kit::WindowAccess::DrawPending(empty);
	EXPECT_EQ(Rgb(kPanel), PixelAt(empty, 5, 20));
	empty->Quit();
}

TEST_F(AlertTest, GoReturnsTheButtonPressedByClickEnterOrShortcut)
{
	// A NULL key or a click of -1 means that input is not used; an answer of -1 marks a key that
	// must leave the alert open.
	struct Case {
		const char* key;
		int32 click;
		int32 answer;
	};
	// Escape is bound to the first button; Enter presses the last.
	const Case cases[] = { { NULL, 1, 1 }, { NULL, 0, 0 }, { "\x1b", -1, 0 },
		{ "\n", -1, 1 }, { "y", -1, -1 } };
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << (c.key ? c.key : "click") << c.click);
		// Made and asked on one thread, as alerts are.
		std::atomic<int32> answer(-2);
		std::atomic<BAlert*> made(NULL);
		std::thread asker([&] {
			BAlert* alert = new BAlert("", "A Theme with the same name already exist !\nWanna "
				"overwrite it ?", "Yes", "No", NULL, B_WIDTH_AS_USUAL, B_OFFSET_SPACING,
				B_WARNING_ALERT);
			alert->SetShortcut(0, B_ESCAPE);
			// Published before Go() blocks, so the test can compare it with the window it finds.
			made = alert;
			answer = alert->Go();
		});
		BWindow* shown = WaitForWindow(IsAlert);
		EXPECT_EQ(made.load(), shown);
		if (shown == NULL) {
			asker.detach();
			FAIL();
		}
		BAlert* alert = made.load();
		if (c.key != NULL)
			PostKey(shown, c.key);
		if (c.click >= 0) {
			// The alert now runs in its own thread, so its layout is read under its lock, which is
			// released before any input is posted.
			shown->Lock();
			BRect frame = alert->ButtonAt(c.click)->Frame();
			shown->Unlock();
			BPoint middle((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
			PostPointer(shown, B_MOUSE_MOVED, middle, 0);
			PostClick(shown, middle);
		}
		if (c.answer < 0) {
			// An unbound key does nothing; the alert waits on.
			Settle(shown);
			EXPECT_EQ(-2, answer.load());
			PostKey(shown, "\n");
			asker.join();
			EXPECT_EQ(1, answer.load());
			continue;
		}
		// Once the thread has ended, Go() has returned and the answer is final.
		asker.join();
		EXPECT_EQ(c.answer, answer.load());
		EXPECT_TRUE(ShownWindows(IsAlert).empty());
	}
}

TEST_F(AlertTest, GoOnAWindowsThreadKeepsItDrawingAndDropsItsClicks)
{
	// Declared before the window, so it exists when the window's link is made and is destroyed
	// only after the window.
	RecordingLinks links;
	RunningWindow window(new TestWindow(BRect(100, 100, 399, 299), &fLog));
	window->Lock();
	window->AddChild(new AskingView(BRect(0, 0, 299, 199)));
	window->Unlock();
	Settle(window.Get());
	// Drops what was recorded so far, so the damage awaited below comes from the click.
	links.Log().Take();

	PostClick(window.Get(), BPoint(20, 20));
	BWindow* alert = WaitForWindow(IsAlert);
	ASSERT_NE(nullptr, alert);
	// The window's thread is still inside MouseDown(), so this redraw of the whole view must have
	// been made while Go() waits.
	ASSERT_TRUE(links.WaitFor("damage 0,0,299,199"));
	EXPECT_EQ(0xff0000u, PixelAt(window.Get(), 10, 10));
	// The desktop's question must be answered during the wait too, not only after the alert
	// closes.
	BMessage sync(RecordingLinks::kTestSync);
	sync.AddInt64("sync", 3);
	window->PostMessage(&sync);
	EXPECT_TRUE(links.WaitFor("synced 3"));
	// Blocked by the alert: this click is the alert's to refuse, not one to
	// handle once it is gone.
	PostClick(window.Get(), BPoint(30, 30));
	// Nothing signals that a click was dropped, so the test allows 50 milliseconds for a wrong
	// reaction to show.
	snooze(50000);
	EXPECT_TRUE(fLog.Take().empty());

	PostKey(alert, "\n");
	ASSERT_TRUE(fLog.WaitFor(1));
	Settle(window.Get());
	std::vector<BMessage> sent = fLog.Take();
	// Taken after Settle(), so anything else the window logged by then would break the count of
	// one.
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ((uint32)'answ', sent[0].what);
	EXPECT_EQ(0, sent[0].GetInt32("which", -1));
}

TEST_F(AlertTest, AsynchronousGoSendsTheAnswerToTheInvoker)
{
	MessageSink* sink = MessageSink::Start(&fLog);
	BAlert* alert = new BAlert("Question", "Go on?", "Cancel", "Continue");
	BMessage* message = new BMessage('repl');
	message->AddString("asked", "Go on?");
	// Given an invoker, Go() returns at once, so this same thread can go on to press Enter.
	EXPECT_EQ(B_OK, alert->Go(new BInvoker(message, sink)));
	BWindow* shown = WaitForWindow(IsAlert);
	ASSERT_EQ(alert, shown);
	EXPECT_STREQ("Question", shown->Title());
	PostKey(shown, "\n");
	ASSERT_TRUE(fLog.WaitFor(1));
	BMessage answer = fLog.Take()[0];
	// The answer keeps the invoker message's code and its own field, and gains "which": 1 for
	// "Continue", the last button, which Enter presses.
	EXPECT_EQ((uint32)'repl', answer.what);
	EXPECT_EQ(1, answer.GetInt32("which", -1));
	EXPECT_STREQ("Go on?", answer.GetString("asked", ""));
	sink->QuitSink();
}
