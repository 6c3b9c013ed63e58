/*
 * Drives live windows from the test's thread and checks what their views and hooks saw. A test
 * posts made-up mouse or key messages, or calls the window directly, while the window's own thread
 * dispatches them to recording views. Those views write lines into a shared, locked log. Tests
 * that read the log for posted input call Settle() first, since before it returns the window may
 * still be working. Expected points are in each view's own coordinates, although input is posted
 * in window coordinates.
 */
#include <AppDefs.h>
#include <Application.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <ControlHooks.h>
#include <WindowAccess.h>
#include <WindowList.h>

#include "TempBootRoot.h"
#include "WindowTesting.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

typedef std::vector<std::string> Lines;

// Edges are inclusive, so 200 to 299 gives 100 pixels and the window's own coordinates run from 0
// to 99.
BWindow*
NewWindow(window_type type = B_TITLED_WINDOW, BRect frame = BRect(200, 100, 299, 199))
{
	return new BWindow(frame, "window", type, 0);
}

// Locals of a test body are destroyed before these members, so a view can still log while its
// RunningWindow quits.
class WindowTest : public ::testing::Test {
protected:
	TempBootRoot fRoot;
	EventLog fLog;
};

}	// namespace


TEST_F(WindowTest, MouseGoesToTheDeepestViewWithTransitAndStaysWithTheClickedView)
{
	RunningWindow window(NewWindow());
	RecordingView* a = new RecordingView(BRect(0, 0, 49, 49), "a", &fLog);
	// c lies inside a at 10,10, so window point 15,15 is 5,5 in c. b starts at x 50, so 60,10 is
	// 10,10 in b.
	RecordingView* c = new RecordingView(BRect(10, 10, 29, 29), "c", &fLog);
	RecordingView* b = new RecordingView(BRect(50, 0, 99, 49), "b", &fLog);
	window->AddChild(a);
	a->AddChild(c);
	window->AddChild(b);
	std::string seen;
	c->onMouseDown = [&](RecordingView* view) {
		BMessage* message = view->Window()->CurrentMessage();
		BPoint where;
		uint32 buttons = 0;
		// With false, GetMouse() leaves the message queue alone, so the moves posted after the
		// press still arrive through MouseMoved().
		view->GetMouse(&where, &buttons, false);
		seen = Point(where) + " buttons " + std::to_string(buttons) + " clicks "
			+ std::to_string(message->GetInt32("clicks", 0)) + " where "
			+ Point(message->GetPoint("where", BPoint(-1, -1)));
	};
	window->Show();

	// The posted transit is about the window as a whole. The window works out each view's transit
	// itself: the second move is posted as inside, yet a is exited and c entered.
	PostMouse(window.Get(), B_MOUSE_MOVED, BPoint(5, 5), 0, B_ENTERED_VIEW);
	PostMouse(window.Get(), B_MOUSE_MOVED, BPoint(15, 15), 0);
	PostMouse(window.Get(), B_MOUSE_MOVED, BPoint(16, 15), 0);
	PostMouse(window.Get(), B_MOUSE_MOVED, BPoint(60, 10), 0);
	PostMouse(window.Get(), B_MOUSE_MOVED, BPoint(120, 10), 0, B_EXITED_VIEW);
	Settle(window.Get());
	EXPECT_EQ((Lines{ "a:entered 5,5", "a:exited 15,15", "c:entered 5,5", "c:inside 6,5",
		"c:exited 50,0", "b:entered 10,10", "b:exited 70,10" }), fLog.Take());
	// Once the pointer has left the window, no view is remembered as being under it.
	EXPECT_EQ(NULL, window->LastMouseMovedView());

	// Pressed in c: c has the moves, inside and out, and the release.
	PostMouse(window.Get(), B_MOUSE_MOVED, BPoint(20, 20), 0, B_ENTERED_VIEW);
	PostMouse(window.Get(), B_MOUSE_DOWN, BPoint(20, 20), B_PRIMARY_MOUSE_BUTTON);
	PostMouse(window.Get(), B_MOUSE_MOVED, BPoint(21, 21), B_PRIMARY_MOUSE_BUTTON);
	// 40,40 is 30,30 in c, beyond its last pixel at 19, so c logs an exit. The next move lies over
	// b but still goes to c, as outside. b is entered only by the first move after the release.
	PostMouse(window.Get(), B_MOUSE_MOVED, BPoint(40, 40), B_PRIMARY_MOUSE_BUTTON);
	PostMouse(window.Get(), B_MOUSE_MOVED, BPoint(75, 10), B_PRIMARY_MOUSE_BUTTON);
	PostMouse(window.Get(), B_MOUSE_UP, BPoint(75, 10), 0);
	PostMouse(window.Get(), B_MOUSE_MOVED, BPoint(75, 11), 0);
	Settle(window.Get());
	EXPECT_EQ((Lines{ "c:entered 10,10", "c:down 10,10", "c:inside 11,11", "c:exited 30,30",
		"c:outside 65,0", "c:up 65,0", "b:entered 25,11" }), fLog.Take());
	// The handler reads "where" from the message already converted: posted as 20,20, it is 10,10
	// in c.
	EXPECT_EQ("10,10 buttons 1 clicks 1 where 10,10", seen);
	EXPECT_EQ(b, window->LastMouseMovedView());
}

TEST_F(WindowTest, GetMouseTakesMovesFromTheQueueAndSeesTheRelease)
{
	RunningWindow window(NewWindow());
	RecordingView* view = new RecordingView(BRect(0, 0, 99, 99), "v", &fLog);
	window->AddChild(view);
	std::vector<std::string> tracked;
	view->onMouseDown = [&](RecordingView* v) {
		uint32 buttons = B_PRIMARY_MOUSE_BUTTON;
		BPoint where;
		// This loop holds up the window's thread, so nothing else can dispatch the waiting
		// messages. GetMouse() has to take them from the queue itself, and the loop ends when it
		// reports the release.
		while (buttons != 0) {
			v->GetMouse(&where, &buttons, true);
			// Polling can return the same position many times. Only changes are kept, so the
			// result does not depend on timing.
			if (tracked.empty() || tracked.back() != Point(where))
				tracked.push_back(Point(where));
			snooze(1000);
		}
	};
	window->Show();
	Settle(window.Get());
	// Queued together, so that the view's tracking finds them waiting.
	window->Lock();
	PostMouse(window.Get(), B_MOUSE_DOWN, BPoint(10, 10), B_PRIMARY_MOUSE_BUTTON);
	PostMouse(window.Get(), B_MOUSE_MOVED, BPoint(30, 40), B_PRIMARY_MOUSE_BUTTON);
	PostMouse(window.Get(), B_MOUSE_UP, BPoint(31, 41), 0);
	window->Unlock();
	Settle(window.Get());
	// The press position is absent because the first GetMouse() call already takes the queued move
	// to 30,40.
	EXPECT_EQ((Lines{ "30,40", "31,41" }), tracked);
	// The move was taken by the tracking; the release still came.
	EXPECT_EQ((Lines{ "v:down 10,10", "v:up 31,41" }), fLog.Take());
}

TEST_F(WindowTest, KeysGoToTheFocusTabMovesItAndEnterPressesTheDefaultButton)
{
	// The default button is a view here, handed over as the controls would.
	kit::ControlHooks hooks;
	EventLog buttonLog;
	// No BButton exists here: the pointer is a cast BView and may only be cast back, never used as
	// a button.
	hooks.buttonView = [](BButton* button) { return reinterpret_cast<BView*>(button); };
	// The lambda below captures nothing, so it reaches this test's log through a static pointer.
	static EventLog* sButtonLog;
	sButtonLog = &buttonLog;
	hooks.setButtonDefault = [](BButton* button, bool isDefault) {
		sButtonLog->Add(std::string(reinterpret_cast<BView*>(button)->Name())
			+ (isDefault ? " default" : " not default"));
	};
	kit::SetControlHooks(hooks);

	RunningWindow window(NewWindow());
	RecordingView* first = new RecordingView(BRect(0, 0, 9, 9), "first", &fLog);
	// Without B_NAVIGABLE this view is passed over by Tab, which goes from first straight to
	// second. The button below lacks the flag too.
	RecordingView* plain = new RecordingView(BRect(10, 0, 19, 9), "plain", &fLog, B_WILL_DRAW);
	RecordingView* second = new RecordingView(BRect(20, 0, 29, 9), "second", &fLog);
	RecordingView* button = new RecordingView(BRect(30, 0, 39, 9), "button", &fLog, B_WILL_DRAW);
	window->AddChild(first);
	window->AddChild(plain);
	window->AddChild(second);
	window->AddChild(button);
	first->MakeFocus();
	window->SetDefaultButton(reinterpret_cast<BButton*>(button));
	window->Show();

	PostKey(window.Get(), "a");
	PostKey(window.Get(), "a", 0, false);
	PostKey(window.Get(), "\t");
	PostKey(window.Get(), "b");
	PostKey(window.Get(), "\t", B_SHIFT_KEY);
	PostKey(window.Get(), "\n");
	Settle(window.Get());
	// A newly focused view logs before the old one loses the focus, because
	// RecordingView::MakeFocus() writes its line before calling the base class. Enter reaches the
	// button although first has the focus.
	EXPECT_EQ((Lines{ "first:focus", "first:key a", "first:key up a", "first:key \t",
		"second:focus", "first:unfocus", "second:key b", "second:key \t", "first:focus",
		"second:unfocus", "button:key \n" }), fLog.Take());
	EXPECT_EQ((Lines{ "button default" }), buttonLog.Take());

	// The window's thread is running, so its views may be changed only under the lock.
	window->Lock();
	EXPECT_EQ(first, window->CurrentFocus());
	window->RemoveChild(button);
	EXPECT_EQ(NULL, window->DefaultButton());
	window->RemoveChild(first);
	EXPECT_EQ(NULL, window->CurrentFocus());
	window->Unlock();
	// A removed view no longer belongs to the window, so the test deletes it.
	delete button;
	delete first;
	// The hooks are global. Left in place, they would act on later tests and use sButtonLog after
	// its log is gone.
	kit::SetControlHooks(kit::ControlHooks());
}

TEST_F(WindowTest, PulsesReachTheViewsThatAskForThem)
{
	RunningWindow window(NewWindow());
	EXPECT_EQ(500000, window->PulseRate());
	RecordingView* pulsing = new RecordingView(BRect(0, 0, 9, 9), "pulsing", &fLog,
		B_WILL_DRAW | B_PULSE_NEEDED);
	RecordingView* quiet = new RecordingView(BRect(10, 0, 19, 9), "quiet", &fLog);
	window->AddChild(pulsing);
	window->AddChild(quiet);
	window->SetPulseRate(10000);
	window->Show();

	Lines lines;
	// Waits at most 500 times 10 ms, about 5 seconds, but stops as soon as three pulses have come.
	for (int i = 0; i < 500 && lines.size() < 3; i++) {
		snooze(10000);
		for (const std::string& line : fLog.Take())
			lines.push_back(line);
	}
	EXPECT_GE(lines.size(), 3u);
	// quiet did not ask for pulses, so a line from it would fail here.
	for (const std::string& line : lines)
		EXPECT_EQ("pulsing:pulse", line);
}

TEST_F(WindowTest, ShowAndHideNestAndShowingActivates)
{
	BWindow* first = NewWindow();
	RecordingView* firstView = new RecordingView(BRect(0, 0, 9, 9), "first", &fLog);
	firstView->logActivation = true;
	first->AddChild(firstView);
	EXPECT_TRUE(first->IsHidden());
	// A window has no thread until its first Show(), and Thread() is negative until then.
	EXPECT_LT(first->Thread(), 0);
	RunningWindow running(first);
	first->Show();
	EXPECT_GE(first->Thread(), 0);
	EXPECT_FALSE(first->IsHidden());
	Settle(first);
	EXPECT_TRUE(first->IsActive());

	RunningWindow second(NewWindow());
	RecordingView* secondView = new RecordingView(BRect(0, 0, 9, 9), "second", &fLog);
	secondView->logActivation = true;
	second->AddChild(secondView);
	second->Show();
	Settle(second.Get());
	// Activating one window deactivates the other, and each handles its part on its own thread, so
	// both must settle.
	Settle(first);
	EXPECT_FALSE(first->IsActive());
	EXPECT_TRUE(second->IsActive());
	first->Activate();
	Settle(first);
	Settle(second.Get());
	// Each window in its own order (the two threads interleave freely).
	Lines firstLines, secondLines;
	// rfind() with position 0 matches only at the start of the line, which makes it a prefix test.
	for (const std::string& line : fLog.Take())
		(line.rfind("first", 0) == 0 ? firstLines : secondLines).push_back(line);
	EXPECT_EQ((Lines{ "first:active", "first:inactive", "first:active" }), firstLines);
	EXPECT_EQ((Lines{ "second:active", "second:inactive" }), secondLines);

	// Hides are counted: two hides and one show leave the window hidden, and the second show
	// brings it back.
	first->Hide();
	first->Hide();
	first->Show();
	EXPECT_TRUE(first->IsHidden());
	first->Show();
	EXPECT_FALSE(first->IsHidden());
}

TEST_F(WindowTest, MovingResizingAndWorkspacesReachTheHooks)
{
	// Logs the window's own hooks without a name prefix, which tells them apart from the lines of
	// its views.
	class HookWindow : public BWindow {
	public:
		HookWindow(EventLog* log)
			:
			BWindow(BRect(200, 100, 299, 199), "hooks", B_TITLED_WINDOW, 0),
			fLog(log)
		{
		}
		void FrameMoved(BPoint where) override { fLog->Add("moved " + Point(where)); }
		void FrameResized(float width, float height) override
		{
			fLog->Add("resized " + Point(BPoint(width, height)));
		}
		void WorkspacesChanged(uint32 oldWorkspaces, uint32 newWorkspaces) override
		{
			fLog->Add("workspaces " + std::to_string(oldWorkspaces) + " "
				+ std::to_string(newWorkspaces));
		}

	private:
		EventLog* fLog;
	};

	RunningWindow window(new HookWindow(&fLog));
	RecordingView* follows = new RecordingView(BRect(0, 0, 99, 99), "follows", &fLog,
		B_WILL_DRAW | B_FRAME_EVENTS);
	follows->SetResizingMode(B_FOLLOW_ALL);
	// Resizes along with the window like follows, but without B_FRAME_EVENTS it gets no
	// FrameResized() call and logs nothing.
	RecordingView* silent = new RecordingView(BRect(0, 0, 9, 9), "silent", &fLog, B_WILL_DRAW);
	silent->SetResizingMode(B_FOLLOW_ALL);
	window->AddChild(follows);
	window->AddChild(silent);
	window->Show();
	window->Lock();
	// The frame starts at 200,100 with width and height 99. Moving by 10,5 gives 210,105, and
	// resizing by 1,2 gives 100 by 101, so the right bottom corner is 310,206.
	window->MoveBy(10, 5);
	window->ResizeBy(1, 2);
	window->SetWorkspaces(B_ALL_WORKSPACES);
	window->Unlock();
	Settle(window.Get());
	EXPECT_EQ((Lines{ "moved 210,105", "follows:resized 100,101", "resized 100,101",
		"workspaces 1 4294967295" }), fLog.Take());
	EXPECT_EQ(BRect(210, 105, 310, 206), window->Frame());
	EXPECT_EQ(B_ALL_WORKSPACES, window->Workspaces());
}

TEST_F(WindowTest, UpdateIfNeededDrawsAtOnceOnlyOnTheWindowsThread)
{
	class Painting : public BView {
	public:
		Painting() : BView(BRect(0, 0, 9, 9), "painting", B_FOLLOW_NONE, B_WILL_DRAW) {}
		void MessageReceived(BMessage* message) override
		{
			if (message->what != 'pain') {
				BView::MessageReceived(message);
				return;
			}
			SetViewColor(make_color(0, 0, 255));
			Invalidate();
			Window()->UpdateIfNeeded();
			// Both must hold while the message is still being handled: nothing left to update, and
			// the blue already in the window's buffer.
			drawnAtOnce = !Window()->NeedsUpdate()
				&& (kit::WindowAccess::Buffer(Window()).PixelAt(5, 5) & 0xffffff) == 0x0000ff;
		}
		// Written on the window's thread and read on the test's, hence atomic.
		std::atomic<bool> drawnAtOnce{ false };
	};
	RunningWindow window(NewWindow());
	Painting* view = new Painting;
	window->AddChild(view);
	window->Show();
	window->PostMessage('pain', view);
	Settle(window.Get());
	EXPECT_TRUE(view->drawnAtOnce);

	// Holding the lock is not enough for UpdateIfNeeded() to draw from another thread. It also
	// keeps the window's thread from drawing before the check.
	window->Lock();
	view->Invalidate();
	window->UpdateIfNeeded();
	EXPECT_TRUE(window->NeedsUpdate());
	window->Unlock();
}

TEST_F(WindowTest, TheCloseRequestAsksQuitRequestedAndQuitDeletesTheWindow)
{
	class Closing : public BWindow {
	public:
		Closing(std::atomic<int>* asked, std::atomic<bool>* gone)
			:
			BWindow(BRect(0, 0, 50, 50), "closing", B_TITLED_WINDOW, 0),
			fAsked(asked),
			fGone(gone)
		{
		}
		~Closing() override { *fGone = true; }
		// Refuses the first request (1 > 1 is false) and agrees to the second (2 > 1).
		bool QuitRequested() override { return ++*fAsked > 1; }

	private:
		std::atomic<int>* fAsked;
		std::atomic<bool>* fGone;
	};

	std::atomic<int> asked(0);
	std::atomic<bool> gone(false);
	// Held as a plain pointer, not in a RunningWindow, because the window deletes itself when it
	// quits.
	Closing* window = new Closing(&asked, &gone);
	window->Show();
	// Taken now, as the window cannot be asked once it is gone.
	thread_id thread = window->Thread();
	BMessenger messenger(window);
	messenger.SendMessage(B_QUIT_REQUESTED);
	BMessage reply;
	// Waiting for a reply ensures that the quit request queued before it has been handled.
	messenger.SendMessage('stle', &reply);
	EXPECT_EQ(1, asked);
	EXPECT_FALSE(gone);
	messenger.SendMessage(B_QUIT_REQUESTED);
	wait_for_thread(thread, NULL);
	EXPECT_EQ(2, asked);
	EXPECT_TRUE(gone);
	EXPECT_FALSE(messenger.IsValid());
}

TEST_F(WindowTest, TheApplicationQuitsItsWindowsUnlessOneRefuses)
{
	class Refusing : public BWindow {
	public:
		Refusing(std::atomic<bool>* allow)
			:
			BWindow(BRect(0, 0, 50, 50), "refusing", B_TITLED_WINDOW, 0),
			fAllow(allow)
		{
		}
		bool QuitRequested() override { return *fAllow; }

	private:
		std::atomic<bool>* fAllow;
	};

	BApplication application("application/x-vnd.dravell-views-test");
	std::atomic<bool> allow(false);
	BWindow* shown = NewWindow();
	shown->Show();
	BWindow* refusing = new Refusing(&allow);
	refusing->Show();
	// Messengers can still be asked about a window after it is deleted; the pointers cannot be
	// used then.
	BMessenger shownMessenger(shown), refusingMessenger(refusing);

	EXPECT_FALSE(application.QuitRequested());
	EXPECT_TRUE(refusingMessenger.IsValid());
	allow = true;
	EXPECT_TRUE(application.QuitRequested());
	EXPECT_FALSE(shownMessenger.IsValid());
	EXPECT_FALSE(refusingMessenger.IsValid());
	EXPECT_TRUE(kit::WindowList::Windows().empty());
}

TEST_F(WindowTest, AShownModalWindowBlocksTheApplicationsOtherWindows)
{
	RunningWindow normal(NewWindow());
	normal->AddChild(new RecordingView(BRect(0, 0, 99, 99), "normal", &fLog));
	normal->ChildAt(0)->MakeFocus();
	normal->Show();
	BWindow* modal = NewWindow(B_MODAL_WINDOW);
	EXPECT_TRUE(modal->IsModal());
	EXPECT_EQ(B_MODAL_WINDOW, modal->Type());
	RunningWindow modalWindow(modal);
	modal->AddChild(new RecordingView(BRect(0, 0, 99, 99), "modal", &fLog));
	modal->Show();
	// Drops the focus line logged during setup.
	fLog.Take();

	PostMouse(normal.Get(), B_MOUSE_DOWN, BPoint(5, 5), B_PRIMARY_MOUSE_BUTTON);
	PostMouse(normal.Get(), B_MOUSE_UP, BPoint(5, 5), 0);
	PostKey(normal.Get(), "x");
	PostMouse(modal, B_MOUSE_DOWN, BPoint(6, 6), B_PRIMARY_MOUSE_BUTTON);
	PostMouse(modal, B_MOUSE_UP, BPoint(6, 6), 0);
	Settle(normal.Get());
	Settle(modal);
	EXPECT_EQ((Lines{ "modal:down 6,6", "modal:up 6,6" }), fLog.Take());

	modal->Hide();
	PostMouse(normal.Get(), B_MOUSE_DOWN, BPoint(5, 5), B_PRIMARY_MOUSE_BUTTON);
	PostKey(normal.Get(), "x");
	Settle(normal.Get());
	// Only the input posted after Hide() shows up, so input to a blocked window is dropped, not
	// kept for later.
	EXPECT_EQ((Lines{ "normal:down 5,5", "normal:key x" }), fLog.Take());
}
