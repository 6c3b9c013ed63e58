#ifndef CONTROL_TESTING_H
#define CONTROL_TESTING_H

#include <Looper.h>
#include <Message.h>
#include <Window.h>

#include "WindowTesting.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

// Copies of messages received on some looper's thread, for the test's.
class MessageLog {
public:
	void Add(const BMessage& message);
	// Waits until at least `count` messages have come (false after
	// `timeout`), then takes all of them.
	bool WaitFor(size_t count, bigtime_t timeout = 3000000);
	std::vector<BMessage> Take();

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	std::vector<BMessage> fMessages;
};

// A window whose thread runs from construction (shown or hidden), that
// records the messages its views send it and quits when destroyed.
class TestWindow : public BWindow {
public:
	TestWindow(BRect frame, MessageLog* log, window_type type = B_TITLED_WINDOW,
		bool show = true);

	void MessageReceived(BMessage* message) override;

private:
	MessageLog* fLog;
};

// A looper that records every message sent to it.
class MessageSink : public BLooper {
public:
	explicit MessageSink(MessageLog* log);
	void MessageReceived(BMessage* message) override;

	// Starts it; QuitSink() ends it.
	static MessageSink* Start(MessageLog* log);
	void QuitSink();

private:
	MessageLog* fLog;
};

// A pointer field as the number it holds, for comparing with objects.
const void* PointerAt(const BMessage& message, const char* name, int32 index = 0);
std::string Code(uint32 what);
std::vector<int32> Indexes(const BMessage& message);

// The window's pixel, alpha ignored, as 0xRRGGBB; with the window locked.
uint32 PixelAt(BWindow* window, int32 x, int32 y);
// The smallest rectangle of `area` (window coordinates) holding the pixels
// for which `wanted` is true; invalid when none.
BRect InkBounds(BWindow* window, BRect area, bool (*wanted)(uint32 pixel));
bool IsDark(uint32 pixel);

// Mouse messages as the desktop sends them ("where" in window
// coordinates), the screen point taken from the window's frame without its
// lock, so that windows waiting in a handler (in an alert's or a menu's
// Go()) can be given input too.
void PostPointer(BWindow* window, uint32 what, BPoint where, uint32 buttons,
	int32 clicks = 1, uint32 modifiers = 0);
// A click: down then up at the same point.
void PostClick(BWindow* window, BPoint where, int32 clicks = 1, uint32 modifiers = 0);

#endif

// Window links that tell the test what their windows report: each damaged
// region's frame and each answered sync. A message of code kTestSync
// stands for the desktop's request to sync ("sync", int64). Installed for
// the windows made while an instance lives.
class RecordingLinks {
public:
	static const uint32 kTestSync = 'tsyn';

	RecordingLinks();
	~RecordingLinks();

	// "damage l,t,r,b" and "synced N" lines, of all windows.
	EventLog& Log() { return fLog; }
	// Waits for a line that starts with `prefix`; false after `timeout`.
	bool WaitFor(const std::string& prefix, bigtime_t timeout = 3000000);

private:
	EventLog fLog;
};

// The windows of a kind (menu windows, alerts) shown now.
std::vector<BWindow*> ShownWindows(bool (*isKind)(BWindow* window));
// Waits until exactly one window of the kind shows, and gives it.
BWindow* WaitForWindow(bool (*isKind)(BWindow* window), bigtime_t timeout = 3000000);
bool IsMenuWindow(BWindow* window);
bool IsAlert(BWindow* window);
std::vector<BWindow*> OpenMenuWindows();
BWindow* WaitForMenuWindow();
