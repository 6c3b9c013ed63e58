// Windows and views on a real headless desktop server: what they draw
// shows on the screen at their frames, and input injected as a person's
// reaches the views.

#include <AppDefs.h>
#include <Bitmap.h>
#include <Cursor.h>
#include <Message.h>
#include <Screen.h>
#include <TypeConstants.h>
#include <View.h>
#include <Window.h>

#include <ControlHooks.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

#include "DesktopServerFixture.h"
#include "WindowTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

using namespace kit::protocol;

namespace {

typedef std::vector<std::string> Lines;

const rgb_color kRed = make_color(255, 0, 0);
const rgb_color kGreen = make_color(0, 255, 0);
const rgb_color kBlue = make_color(0, 0, 255);
const rgb_color kYellow = make_color(255, 255, 0);
const rgb_color kGrey = make_color(128, 128, 128);

class WindowDesktopTest : public DesktopServerFixture {
protected:
	// Sends one request and waits for its reply. A failure is recorded without ending the test,
	// and the reply is returned all the same.
	static BMessage Ask(const BMessage& request)
	{
		BMessage reply;
		EXPECT_EQ(B_OK, kit::ServerLink::Default().Request(request, &reply))
			<< "request " << std::hex << request.what;
		return reply;
	}

	// Every window has handled what came before and drawn it, and the
	// screen shows it.
	static void WaitIdle() { Ask(BMessage(kWaitIdle)); }

	// Sends a pointer state in screen coordinates, not an event: a press or release shows only as
	// a change of buttons from the request before.
	static void Mouse(BPoint where, uint32 buttons = 0)
	{
		BMessage request(kInjectMouse);
		request.AddPoint(kFieldWhere, where);
		request.AddInt32(kFieldButtons, (int32)buttons);
		Ask(request);
	}

	// The release must follow, or the button stays held for later moves.
	static void Click(BPoint where)
	{
		Mouse(where, B_PRIMARY_MOUSE_BUTTON);
		Mouse(where, 0);
	}

	static void Key(const char* bytes)
	{
		// One typed key is a press and a release. The key code and modifiers stay 0, so the bytes
		// alone carry the character.
		for (bool down : { true, false }) {
			BMessage request(kInjectKey);
			request.AddInt32(kFieldKey, 0);
			request.AddString(kFieldBytes, bytes);
			request.AddInt32(kFieldModifiers, 0);
			request.AddBool(kFieldDown, down);
			Ask(request);
		}
	}

	static uint32 ScreenPixel(int32 x, int32 y)
	{
		// Earlier drawing has to reach the screen before it is read.
		WaitIdle();
		BBitmap* picture = NULL;
		// Equal corners make a rectangle of exactly one pixel, so the first value in the bitmap is
		// the answer.
		BRect frame(x, y, x, y);
		// The cursor is left out, so the pointer's place does not affect the colour. The failure
		// value has a non-zero top byte, which no masked pixel has, so it cannot match an expected
		// colour by chance.
		if (BScreen().GetBitmap(&picture, false, &frame) != B_OK || picture == NULL)
			return 0xdeadbeef;
		uint32 pixel = *(uint32*)picture->Bits() & 0xffffff;
		delete picture;
		return pixel;
	}

	// The desktop's record of the window of that title: "frame", "hidden".
	static bool FindWindow(const char* title, BRect* frame = NULL, bool* hidden = NULL)
	{
		// Entry i of each field describes the same window. The loop ends at the first index
		// without a title, and the first match wins.
		BMessage windows = Ask(BMessage(kGetWindows));
		const char* found;
		for (int32 i = 0; windows.FindString(kFieldTitle, i, &found) == B_OK; i++) {
			if (strcmp(found, title) != 0)
				continue;
			// The outputs are written only on a match; otherwise they keep the caller's values.
			if (frame != NULL)
				windows.FindRect(kFieldWindowFrame, i, frame);
			if (hidden != NULL)
				windows.FindBool(kFieldHidden, i, hidden);
			return true;
		}
		return false;
	}

	// Belongs to the fixture, so it outlives the windows made in a test body, whose views write to
	// it.
	EventLog fLog;
};

// The count includes the descriptor that the directory walk itself opens, so it is useful only for
// comparing two calls.
int
CountOpenDescriptors()
{
	int count = 0;
	for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
		(void)entry;
		count++;
	}
	return count;
}

}	// namespace


TEST_F(WindowDesktopTest, ViewsShowAtTheirFramesAndRedrawWhenInvalidated)
{
	RunningWindow window(new BWindow(BRect(100, 100, 199, 179), "Colours", B_TITLED_WINDOW,
		B_NOT_RESIZABLE | B_NOT_ZOOMABLE));
	window->AddChild(new DrawingView(BRect(0, 0, 49, 79), "a", kRed));
	DrawingView* b = new DrawingView(BRect(50, 0, 99, 79), "b", kBlue);
	window->AddChild(b);
	b->AddChild(new DrawingView(BRect(10, 10, 19, 19), "c", kGreen));
	window->Show();

	// The probes sit on the edges of the views. The green one is at 10,10 in b, which starts at
	// 50,0 in a window at 100,100, so it covers 160,110 to 169,119 on the screen.
	struct Probe {
		int32 x, y;
		rgb_color color;
	} probes[] = {
		{ 100, 100, kRed }, { 149, 179, kRed }, { 150, 100, kBlue }, { 160, 110, kGreen },
		{ 169, 119, kGreen }, { 170, 120, kBlue }, { 199, 179, kBlue },
	};
	for (const Probe& probe : probes) {
		EXPECT_EQ(Rgb(probe.color), ScreenPixel(probe.x, probe.y))
			<< probe.x << "," << probe.y;
	}

	// After Show the window runs in its own thread, so views may be changed only under its lock.
	window->Lock();
	b->SetViewColor(kYellow);
	b->Invalidate();
	window->Unlock();
	EXPECT_EQ(Rgb(kYellow), ScreenPixel(150, 100));
	// Redrawing b covers the area of its child too, so the child must be drawn again on top.
	EXPECT_EQ(Rgb(kGreen), ScreenPixel(160, 110));
}

TEST_F(WindowDesktopTest, InjectedMovesAndClicksReachTheViewsUnderThePointer)
{
	RunningWindow window(new BWindow(BRect(100, 100, 199, 199), "Mouse", B_TITLED_WINDOW, 0));
	RecordingView* a = new RecordingView(BRect(0, 0, 49, 49), "a", &fLog);
	RecordingView* c = new RecordingView(BRect(10, 10, 29, 29), "c", &fLog);
	RecordingView* b = new RecordingView(BRect(50, 0, 99, 49), "b", &fLog);
	window->AddChild(a);
	a->AddChild(c);
	window->AddChild(b);
	std::vector<std::string> clicks;
	// Runs in the window's thread. The list is read only after WaitIdle, when the clicks have been
	// handled.
	c->onMouseDown = [&](RecordingView* view) {
		BMessage* message = view->Window()->CurrentMessage();
		BPoint where;
		uint32 buttons;
		// Passing false asks for the current pointer state without looking through the message
		// queue for later moves.
		view->GetMouse(&where, &buttons, false);
		clicks.push_back(std::to_string(message->GetInt32("clicks", 0)) + " clicks, buttons "
			+ std::to_string(buttons) + " at " + Point(where));
	};
	window->Show();
	WaitIdle();

	// Starts outside the window, so the next move is a real entry.
	Mouse(BPoint(50, 50));
	Mouse(BPoint(105, 105));
	Mouse(BPoint(120, 120));
	Click(BPoint(120, 120));
	Click(BPoint(120, 120));
	Mouse(BPoint(160, 110));
	Mouse(BPoint(300, 300));
	WaitIdle();
	// Points are in each view's own coordinates, even outside it. Moving to 160,110 is 60,10 in
	// the window, which is 50,0 for c, starting at 10,10, and 10,10 for b, starting at 50,0.
	EXPECT_EQ((Lines{ "a:entered 5,5", "a:exited 20,20", "c:entered 10,10", "c:down 10,10",
		"c:up 10,10", "c:down 10,10", "c:up 10,10", "c:exited 50,0", "b:entered 10,10",
		"b:exited 150,200" }), fLog.Take());
	// Two quick clicks at one point count up, so the second press reports 2.
	EXPECT_EQ((Lines{ "1 clicks, buttons 1 at 10,10", "2 clicks, buttons 1 at 10,10" }), clicks);

	// Pressed in c and dragged out: c keeps the moves, the release too.
	Mouse(BPoint(120, 120));
	Mouse(BPoint(120, 120), B_PRIMARY_MOUSE_BUTTON);
	Mouse(BPoint(170, 120), B_PRIMARY_MOUSE_BUTTON);
	Mouse(BPoint(170, 120), 0);
	WaitIdle();
	// The point 170,120 lies over b, yet b gets no line: the press ties the pointer to c, where
	// the point is 60,10.
	EXPECT_EQ((Lines{ "c:entered 10,10", "c:down 10,10", "c:exited 60,10", "c:up 60,10" }),
		fLog.Take());
}

TEST_F(WindowDesktopTest, TypedKeysGoToTheFocusViewAndEnterToTheDefaultButton)
{
	kit::ControlHooks hooks;
	// Undoes the cast below, by which a plain RecordingView is passed to the window as its default
	// button. The window needs this hook to get from the button to a view it can send keys to.
	hooks.buttonView = [](BButton* button) { return reinterpret_cast<BView*>(button); };
	kit::SetControlHooks(hooks);

	RunningWindow window(new BWindow(BRect(100, 100, 199, 199), "Keys", B_TITLED_WINDOW, 0));
	RecordingView* field = new RecordingView(BRect(0, 0, 49, 49), "field", &fLog);
	RecordingView* button = new RecordingView(BRect(50, 0, 99, 49), "button", &fLog,
		B_WILL_DRAW);
	window->AddChild(field);
	window->AddChild(button);
	field->MakeFocus();
	window->SetDefaultButton(reinterpret_cast<BButton*>(button));
	window->Show();
	WaitIdle();
	// Drops what showing the window logged, so that only the keys remain.
	fLog.Take();

	Key("a");
	Key("\n");
	WaitIdle();
	// Only the press of Enter is diverted to the default button. Its release still goes to the
	// focus view, as do both halves of the other key.
	EXPECT_EQ((Lines{ "field:key a", "field:key up a", "button:key \n", "field:key up \n" }),
		fLog.Take());
	// The hooks are shared by the whole process, so the defaults go back for later tests. The
	// checks above do not end the test early, so this line is reached.
	kit::SetControlHooks(kit::ControlHooks());
}

TEST_F(WindowDesktopTest, AModalWindowBlocksTheOtherWindowsOfItsApplication)
{
	RunningWindow normal(new BWindow(BRect(100, 100, 299, 299), "Normal", B_TITLED_WINDOW, 0));
	normal->AddChild(new RecordingView(BRect(0, 0, 199, 199), "normal", &fLog));
	normal->Show();
	RunningWindow modal(new BWindow(BRect(400, 100, 499, 199), "Modal", B_MODAL_WINDOW,
		B_NOT_MOVABLE | B_NOT_RESIZABLE));
	modal->AddChild(new RecordingView(BRect(0, 0, 99, 99), "modal", &fLog));
	modal->Show();
	WaitIdle();

	// Both points are 50,50 inside their windows, so the view's name in the log tells which window
	// took the click.
	for (BPoint where : { BPoint(150, 150), BPoint(450, 150) }) {
		Mouse(where);
		Click(where);
	}
	WaitIdle();
	Lines clicks;
	// Only presses matter here; entering and leaving lines are ignored.
	for (const std::string& line : fLog.Take()) {
		if (line.find(":down") != std::string::npos)
			clicks.push_back(line);
	}
	EXPECT_EQ((Lines{ "modal:down 50,50" }), clicks);

	// Hiding the modal window must lift the block, so the same click now arrives.
	modal->Hide();
	WaitIdle();
	Mouse(BPoint(150, 150));
	Click(BPoint(150, 150));
	WaitIdle();
	clicks.clear();
	for (const std::string& line : fLog.Take()) {
		if (line.find(":down") != std::string::npos)
			clicks.push_back(line);
	}
	EXPECT_EQ((Lines{ "normal:down 50,50" }), clicks);
}

TEST_F(WindowDesktopTest, TheCloseBoxAsksQuitRequested)
{
	// Refuses the first request to quit and agrees to the second, counting both. The counter is
	// atomic because the window's thread raises it while the test's thread reads it.
	class Closable : public BWindow {
	public:
		Closable(std::atomic<int>* asked)
			:
			BWindow(BRect(100, 100, 199, 199), "Closable", B_TITLED_WINDOW, 0),
			fAsked(asked)
		{
		}
		bool QuitRequested() override { return ++*fAsked > 1; }

	private:
		std::atomic<int>* fAsked;
	};

	std::atomic<int> asked(0);
	// Held by a plain pointer because the window deletes itself when it agrees to quit.
	Closable* window = new Closable(&asked);
	window->Show();
	// Read now, since the window object is gone by the time its thread is waited for.
	thread_id thread = window->Thread();
	WaitIdle();
	ASSERT_TRUE(FindWindow("Closable"));

	BMessage close(kCloseWindow);
	close.AddString(kFieldTitle, "Closable");
	Ask(close);
	WaitIdle();
	EXPECT_EQ(1, asked);
	EXPECT_TRUE(FindWindow("Closable"));

	Ask(close);
	// The end of the thread shows that the second request was accepted, after which the desktop
	// must have forgotten the window.
	wait_for_thread(thread, NULL);
	EXPECT_EQ(2, asked);
	EXPECT_FALSE(FindWindow("Closable"));
}

TEST_F(WindowDesktopTest, TheDesktopShowsTheCursorOfTheViewUnderThePointer)
{
	RunningWindow window(new BWindow(BRect(100, 100, 299, 199), "Cursor", B_TITLED_WINDOW, 0));
	BView* link = new DrawingView(BRect(0, 0, 99, 99), "link", kGrey);
	window->AddChild(link);
	window->AddChild(new DrawingView(BRect(100, 0, 199, 99), "plain", kGrey));
	BCursor hand(B_HAND_CURSOR);
	link->SetViewCursor(&hand);
	window->Show();
	WaitIdle();

	// The hand's picture, hot spot at its row 0, column 5, drawn over grey.
	auto showsHand = [&](BPoint pointer) {
		Mouse(pointer);
		WaitIdle();
		BBitmap* picture = NULL;
		// Sixteen columns and rows, placed so that the hot spot falls on the pointer: 5 columns to
		// the left, 10 to the right and 15 rows down.
		BRect frame(pointer.x - 5, pointer.y, pointer.x + 10, pointer.y + 15);
		if (BScreen().GetBitmap(&picture, true, &frame) != B_OK || picture == NULL)
			return false;
		bool same = true;
		for (int32 y = 0; y < 16; y++) {
			const uint32* row = (const uint32*)((uint8*)picture->Bits() + y * picture->BytesPerRow());
			for (int32 x = 0; x < 16; x++) {
				int32 bit = 0x80 >> (x % 8);
				// The colour bits start at byte 4 and the mask bits at byte 36, two bytes a row
				// with the leftmost pixel in the highest bit. Row 3, column 9 is byte 4 + 6 + 1 =
				// 11, bit 0x40.
				bool colour = (B_HAND_CURSOR[4 + y * 2 + x / 8] & bit) != 0;
				bool mask = (B_HAND_CURSOR[36 + y * 2 + x / 8] & bit) != 0;
				// A clear mask bit lets the grey view show through. Where the mask is set, a
				// colour bit of 1 is black and 0 is white.
				uint32 expected = !mask ? Rgb(kGrey) : colour ? 0x000000 : 0xffffff;
				same &= (row[x] & 0xffffff) == expected;
			}
		}
		delete picture;
		return same;
	};
	EXPECT_TRUE(showsHand(BPoint(150, 150)));
	// Over the neighbouring view the hand must go away, and the last probe checks that it comes
	// back.
	EXPECT_FALSE(showsHand(BPoint(250, 150)));
	EXPECT_TRUE(showsHand(BPoint(120, 130)));
}

TEST_F(WindowDesktopTest, FrameTitleAndHidingReachTheDesktop)
{
	RunningWindow window(new BWindow(BRect(100, 100, 199, 199), "Before", B_TITLED_WINDOW, 0));
	window->Show();
	WaitIdle();
	window->Lock();
	window->MoveTo(300, 200);
	window->ResizeTo(149, 99);
	window->SetTitle("After");
	window->Unlock();
	WaitIdle();
	BRect frame;
	// Starts as true so that the check for false proves the field was really read.
	bool hidden = true;
	ASSERT_TRUE(FindWindow("After", &frame, &hidden));
	EXPECT_FALSE(FindWindow("Before"));
	// ResizeTo takes width and height, not pixel counts: 300 + 149 = 449 and 200 + 99 = 299.
	EXPECT_EQ(BRect(300, 200, 449, 299), frame);
	EXPECT_FALSE(hidden);
	// Drawn at the new place and size.
	EXPECT_EQ(0xffffffu, ScreenPixel(449, 299));

	window->Hide();
	WaitIdle();
	ASSERT_TRUE(FindWindow("After", &frame, &hidden));
	EXPECT_TRUE(hidden);
}

TEST_F(WindowDesktopTest, AWindowNeverShownDoesNotHoldUpAnIdleDesktop)
{
	// Made and left locked by this thread: its looper never runs.
	BWindow* window = new BWindow(BRect(10, 10, 99, 99), "Never shown", B_TITLED_WINDOW, 0);
	// The desktop lists a window from its creation, before it is shown.
	ASSERT_TRUE(FindWindow("Never shown"));
	BMessage request(kWaitIdle);
	// Limits the wait, so a desktop held up by this window gives an error instead of hanging the
	// test.
	request.AddInt64(kFieldTimeout, 1000000);
	BMessage reply;
	EXPECT_EQ(B_OK, kit::ServerLink::Default().Request(request, &reply));
	// Quit needs the window locked by the caller, which it has been since it was made.
	window->Quit();
}

TEST_F(WindowDesktopTest, ScreenPicturesOfEverySizeHoldTheScreensPixels)
{
	RunningWindow window(new BWindow(BRect(100, 100, 199, 179), "Picture", B_TITLED_WINDOW,
		B_NOT_RESIZABLE | B_NOT_ZOOMABLE));
	window->AddChild(new DrawingView(BRect(0, 0, 49, 79), "a", kRed));
	window->AddChild(new DrawingView(BRect(50, 0, 99, 79), "b", kBlue));
	window->Show();
	WaitIdle();
	// This point lies inside all four areas below, so the pictures with the cursor really contain
	// it.
	Mouse(BPoint(120, 120));

	// Small pictures come in the reply, large ones in shared memory; both
	// must be the pixels that the plain request gives.
	struct Case {
		const char* what;
		// When set, no frame is sent and null is passed to GetBitmap, and the frame below is
		// unused.
		bool whole;
		BRect frame;
		// Bounds of the resulting bitmap, starting at 0,0 whatever the place on the screen. The
		// last case is cut to 0..1023 by 0..300, as only that part lies on the 1024 by 768 screen.
		BRect expected;
	} cases[] = {
		{ "whole screen", true, BRect(), BRect(0, 0, 1023, 767) },
		{ "small part", false, BRect(90, 90, 209, 189), BRect(0, 0, 119, 99) },
		{ "large part", false, BRect(64, 32, 575, 431), BRect(0, 0, 511, 399) },
		{ "cut to the screen", false, BRect(-50, -50, 2000, 300), BRect(0, 0, 1023, 300) },
	};
	// Counted once the window is up and idle, so a difference at the end comes from the pictures.
	int descriptors = CountOpenDescriptors();
	for (const Case& c : cases) {
		for (bool cursor : { false, true }) {
			BMessage request(kGetScreenPicture);
			request.AddBool(kFieldCursor, cursor);
			if (!c.whole)
				request.AddRect(kFieldWindowFrame, c.frame);
			BMessage plain = Ask(request);
			const void* bits;
			ssize_t size;
			// The bits point into the reply, which therefore has to live until the comparison is
			// done.
			ASSERT_EQ(B_OK, plain.FindData(kFieldBits, B_RAW_TYPE, &bits, &size)) << c.what;
			int32 width = plain.GetInt32(kFieldWidth, 0);
			int32 plainRow = plain.GetInt32(kFieldBytesPerRow, 0);

			BBitmap* picture = NULL;
			// A copy, because GetBitmap takes a pointer it may write through and the case is
			// const.
			BRect frame = c.frame;
			ASSERT_EQ(B_OK, BScreen().GetBitmap(&picture, cursor, c.whole ? NULL : &frame))
				<< c.what;
			EXPECT_EQ(c.expected, picture->Bounds()) << c.what;
			// ReadBitmap fills a bitmap that the caller made, so it needs the cut size, while the
			// area passed below is still the uncut one.
			BBitmap read(c.expected, B_RGB32);
			BRect area = c.whole ? BRect(0, 0, 1023, 767) : c.frame;
			ASSERT_EQ(B_OK, BScreen().ReadBitmap(&read, cursor, &area)) << c.what;
			int32 differing = 0;
			for (int32 y = 0; y <= c.expected.IntegerHeight(); y++) {
				// Each picture may pad its rows differently, so each is stepped by its own row
				// length.
				const uint32* expected = (const uint32*)((const uint8*)bits + y * plainRow);
				const uint32* got = (const uint32*)((uint8*)picture->Bits()
					+ y * picture->BytesPerRow());
				const uint32* gotRead = (const uint32*)((uint8*)read.Bits() + y * read.BytesPerRow());
				for (int32 x = 0; x < width; x++) {
					// The top byte of the reply is ignored, but the bitmaps must hold full alpha
					// there: 0x00ff0000 in the reply is expected as 0xffff0000.
					uint32 pixel = expected[x] | 0xff000000;
					// Mismatches are counted, so a bad picture gives one failure and not one for
					// each pixel.
					differing += (got[x] != pixel) + (gotRead[x] != pixel);
				}
			}
			EXPECT_EQ(0, differing) << c.what << (cursor ? " with the cursor" : "");
			delete picture;
		}
	}
	EXPECT_EQ(Rgb(kRed), ScreenPixel(101, 101));
	EXPECT_EQ(Rgb(kBlue), ScreenPixel(198, 178));
	// Every picture must have given back the descriptors it used, or the count would grow with the
	// loop.
	EXPECT_EQ(descriptors, CountOpenDescriptors());
}
