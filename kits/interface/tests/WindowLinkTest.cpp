// What a window tells the desktop, seen through a link that writes it down.

#include <AppDefs.h>
#include <Cursor.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <SharedPixels.h>
#include <WindowAccess.h>
#include <WindowLink.h>

#include "TempBootRoot.h"
#include "WindowTesting.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

typedef std::vector<std::string> Lines;

// A code private to these tests. The window has to ask its link whether a message is a sync
// request.
const uint32 kSyncRequest = 'sync';

// Gives corners such as "10,20-59,49", the form used in the expected lines.
std::string
Rect(BRect rect)
{
	return Point(rect.LeftTop()) + "-" + Point(rect.RightBottom());
}

// Takes the desktop's place and turns calls into log lines, so their order can be compared.
// SetWorkspaces is not logged and accepts what it is given.
class RecordingLink : public kit::WindowLink {
public:
	explicit RecordingLink(EventLog* log) : fLog(log) {}

	status_t Open(const kit::WindowSettings& settings, const kit::SharedPixels& pixels,
		uint32* workspaces) override
	{
		fLog->Add("open " + Rect(settings.frame) + " " + settings.title + " layer "
			+ std::to_string((int)settings.layer) + " pixels "
			+ std::to_string(pixels.Width()) + "x" + std::to_string(pixels.Height()));
		*workspaces = 1;
		return B_OK;
	}
	void SetPixels(const kit::SharedPixels& pixels) override
	{
		fLog->Add("pixels " + std::to_string(pixels.Width()) + "x"
			+ std::to_string(pixels.Height()));
	}
	void SetFrame(BRect frame) override { fLog->Add("frame " + Rect(frame)); }
	void SetTitle(const char* title) override { fLog->Add(std::string("title ") + title); }
	void SetLook(kit::WindowFrameLook look, kit::WindowLayer layer, uint32 flags) override
	{
		fLog->Add("look " + std::to_string((int)look) + " layer "
			+ std::to_string((int)layer) + " flags " + std::to_string(flags));
	}
	uint32 SetWorkspaces(uint32 workspaces) override { return workspaces; }
	void SetHidden(bool hidden) override { fLog->Add(hidden ? "hide" : "show"); }
	void Activate() override { fLog->Add("activate"); }
	// Logs only the rectangle around the region, so separate damaged parts appear as one line.
	void Damage(const BRegion& region) override { fLog->Add("damage " + Rect(region.Frame())); }
	void SetCursor(const BCursor* cursor) override
	{
		fLog->Add(cursor == NULL ? "cursor default" : "cursor own");
	}
	void Sync() override { fLog->Add("sync"); }
	bool IsSyncRequest(const BMessage& message, int64* sync) const override
	{
		// Both the code and the number are needed. The number comes back in Synced, which ties an
		// answer to its question.
		return message.what == kSyncRequest && message.FindInt64("sync", sync) == B_OK;
	}
	void Synced(int64 sync) override { fLog->Add("synced " + std::to_string(sync)); }

private:
	EventLog* fLog;
};

class WindowLinkTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// The factory serves the whole process and its links write to this fixture's log. It is
		// therefore set before a test makes windows and removed afterwards, and each test quits
		// its window before it ends.
		kit::SetWindowLinkFactory([this](BWindow*) {
			return std::make_unique<RecordingLink>(&fLog);
		});
	}
	void TearDown() override { kit::SetWindowLinkFactory(nullptr); }

	TempBootRoot fRoot;
	EventLog fLog;
};

}	// namespace


TEST_F(WindowLinkTest, AWindowShowsOnlyOnceItsContentIsDrawn)
{
	BWindow* window = new BWindow(BRect(10, 20, 59, 49), "Shown", B_MODAL_WINDOW, 0);
	window->AddChild(new DrawingView(BRect(0, 0, 9, 9), "view", make_color(1, 2, 3)));
	window->Show();
	Settle(window);
	// The frame 10,20-59,49 is 50 by 30 pixels. Damage must come before "show", so an undrawn
	// window is never seen.
	EXPECT_EQ((Lines{ "open 10,20-59,49 Shown layer 3 pixels 50x30", "damage 0,0-49,29",
		"show" }), fLog.Take());

	window->Lock();
	window->Hide();
	window->Show();
	window->Unlock();
	Settle(window);
	// The content is already drawn, so showing again needs no new damage.
	EXPECT_EQ((Lines{ "hide", "show" }), fLog.Take());
	window->Lock();
	window->Quit();
	EXPECT_EQ((Lines{ "hide" }), fLog.Take());
}

TEST_F(WindowLinkTest, WhatIsDrawnIsReportedOnceAndTheIdleQuestionAnsweredAfterDrawing)
{
	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "Drawn", B_TITLED_WINDOW, 0);
	BView* view = new DrawingView(BRect(10, 10, 59, 59), "view", make_color(1, 2, 3));
	window->AddChild(view);
	window->Show();
	Settle(window);
	fLog.Take();

	// Drawing outside an update reports its own rectangle; an update
	// reports what it drew; both before the answer to the desktop's
	// question.
	window->Lock();
	view->SetHighColor(make_color(9, 9, 9));
	// In the window this is 10,10-14,14, and the invalidated part below is 30,40-39,41. Reported
	// together, they span 10,10-39,41.
	view->FillRect(BRect(0, 0, 4, 4));
	view->Invalidate(BRect(20, 30, 29, 31));
	BMessage sync(kSyncRequest);
	sync.AddInt64("sync", 7);
	// Posted under the lock, so the window cannot answer before both kinds of drawing are pending.
	window->PostMessage(&sync);
	window->Unlock();
	Settle(window);
	EXPECT_EQ((Lines{ "damage 10,10-39,41", "synced 7" }), fLog.Take());

	window->Lock();
	window->Sync();
	window->Quit();
	EXPECT_EQ((Lines{ "sync", "hide" }), fLog.Take());
}

TEST_F(WindowLinkTest, FrameTitleLookAndCursorChangesAreTold)
{
	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "Told", B_TITLED_WINDOW, 0);
	BView* own = new DrawingView(BRect(0, 0, 49, 99), "own", make_color(1, 2, 3));
	BView* other = new DrawingView(BRect(50, 0, 99, 99), "other", make_color(1, 2, 3));
	window->AddChild(own);
	window->AddChild(other);
	BCursor hand(B_HAND_CURSOR);
	own->SetViewCursor(&hand, false);
	window->Show();
	Settle(window);
	fLog.Take();

	window->Lock();
	window->MoveTo(5, 6);
	// A resize replaces the pixels before it tells the frame, while the move above tells only the
	// frame. The new right edge is 5 + 99 + 10 = 114.
	window->ResizeBy(10, 0);
	window->SetTitle("Renamed");
	// Flags and feel go out through the same call, so the change of feel repeats the flags set
	// here.
	window->SetFlags(B_NOT_CLOSABLE);
	window->SetFeel(B_FLOATING_APP_WINDOW_FEEL);
	window->Unlock();
	PostMouse(window, B_MOUSE_MOVED, BPoint(10, 10), 0, B_ENTERED_VIEW);
	// Still over the same view, so the cursor must not be told again; the last move checks this
	// for the default cursor.
	PostMouse(window, B_MOUSE_MOVED, BPoint(11, 10), 0);
	PostMouse(window, B_MOUSE_MOVED, BPoint(60, 10), 0);
	PostMouse(window, B_MOUSE_MOVED, BPoint(61, 10), 0);
	Settle(window);
	Lines lines;
	// Damage lines depend on when the window redraws, so they are left out.
	for (const std::string& line : fLog.Take()) {
		if (line.rfind("damage", 0) != 0)
			lines.push_back(line);
	}
	EXPECT_EQ((Lines{ "frame 5,6-104,105", "pixels 110x100", "frame 5,6-114,105",
		"title Renamed", "look 0 layer 1 flags 32", "look 0 layer 2 flags 32", "cursor own",
		"cursor default" }), lines);
	window->Lock();
	window->Quit();
}

TEST_F(WindowLinkTest, AWindowWaitingOnItsOwnThreadStillDrawsAndAnswersTheDesktop)
{
	class Waiting : public BView {
	public:
		Waiting() : BView(BRect(0, 0, 9, 9), "waiting", B_FOLLOW_NONE, B_WILL_DRAW) {}
		void MessageReceived(BMessage* message) override
		{
			if (message->what == 'mark') {
				marked = true;
				return;
			}
			if (message->what != 'wait') {
				BView::MessageReceived(message);
				return;
			}
			Invalidate(BRect(2, 2, 3, 3));
			// Keeps the window's thread inside this handler, so its normal loop cannot run.
			// Drawing and the answer can come only from ServeDesktop.
			while (!release) {
				kit::WindowAccess::ServeDesktop(Window());
				snooze(1000);
			}
		}
		// Atomic because the test's thread and the window's thread share both flags.
		std::atomic<bool> release{ false };
		std::atomic<bool> marked{ false };
	};

	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "Waiting", B_TITLED_WINDOW, 0);
	Waiting* view = new Waiting;
	window->AddChild(view);
	window->Show();
	Settle(window);
	fLog.Take();

	window->PostMessage('wait', view);
	// Queued ahead of the sync request, so answering that one means passing over this message
	// without handling it.
	window->PostMessage('mark', view);
	BMessage sync(kSyncRequest);
	sync.AddInt64("sync", 3);
	window->PostMessage(&sync);
	Lines lines;
	// The window's thread is busy, so the log is polled, up to 5000 times with a pause of a
	// millisecond.
	for (int i = 0; i < 5000 && (lines.empty() || lines.back() != "synced 3"); i++) {
		snooze(1000);
		for (const std::string& line : fLog.Take())
			lines.push_back(line);
	}
	EXPECT_EQ((Lines{ "damage 2,2-3,3", "synced 3" }), lines);
	EXPECT_FALSE(view->marked);

	// Must come before Settle, as the handler loops until it is set. The held message is then
	// delivered.
	view->release = true;
	Settle(window);
	EXPECT_TRUE(view->marked);
	window->Lock();
	window->Quit();
}
