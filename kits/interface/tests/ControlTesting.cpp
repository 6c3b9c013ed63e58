/*
 * Lets tests act on running windows from their own thread and read back what happened. Input goes
 * in as posted mouse messages; results come out as messages copied into a MessageLog, as pixels of
 * a window's buffer, or as text lines written by window links that RecordingLinks installs. Since
 * windows and loopers run on threads of their own, tests wait on the log's condition or poll until
 * a deadline. Windows, sinks and links keep bare pointers to their logs, so a log must outlive
 * them.
 */
#include "ControlTesting.h"

#include <Alert.h>
#include <AppDefs.h>

#include <MenuWindow.h>
#include <OffscreenLink.h>
#include <PixelBuffer.h>
#include <WindowAccess.h>
#include <WindowList.h>

#include <stdio.h>

#include <chrono>

void
MessageLog::Add(const BMessage& message)
{
	std::lock_guard<std::mutex> guard(fLock);
	fMessages.push_back(message);
	fChanged.notify_all();
}

bool
MessageLog::WaitFor(size_t count, bigtime_t timeout)
{
	std::unique_lock<std::mutex> lock(fLock);
	// Only waits: the messages stay in the log until Take(). The condition is tested before
	// sleeping, so messages that came earlier count at once.
	return fChanged.wait_for(lock, std::chrono::microseconds(timeout),
		[&] { return fMessages.size() >= count; });
}

std::vector<BMessage>
MessageLog::Take()
{
	std::lock_guard<std::mutex> guard(fLock);
	std::vector<BMessage> messages;
	// Swapping under the lock empties the log in the same step, so a message added meanwhile lands
	// in the next Take().
	messages.swap(fMessages);
	return messages;
}

TestWindow::TestWindow(BRect frame, MessageLog* log, window_type type, bool show)
	:
	BWindow(frame, "test", type, 0),
	fLog(log)
{
	if (show) {
		Show();
	} else {
		// A new window is hidden once. Hide() makes that twice, and Show() takes one back and
		// starts the thread, so the window runs unseen until the test calls Show() itself.
		Hide();
		Show();
	}
}

void
TestWindow::MessageReceived(BMessage* message)
{
	// The system's own codes start with an underscore.
	if ((message->what >> 24) != '_' && message->what != 'stle') {
		// Recorded messages stop here. System codes such as '_ABR', and the 'stle' that
		// WaitForWindow() sends, go on to BWindow and stay out of the log.
		fLog->Add(*message);
		return;
	}
	BWindow::MessageReceived(message);
}

MessageSink::MessageSink(MessageLog* log)
	:
	BLooper("sink"),
	fLog(log)
{
}

void
MessageSink::MessageReceived(BMessage* message)
{
	fLog->Add(*message);
}

MessageSink*
MessageSink::Start(MessageLog* log)
{
	MessageSink* sink = new MessageSink(log);
	sink->Run();
	return sink;
}

void
MessageSink::QuitSink()
{
	// Quit() needs the lock and deletes the looper, so no Unlock() follows and the sink's pointer
	// is dead afterwards.
	if (Lock())
		Quit();
}

const void*
PointerAt(const BMessage& message, const char* name, int32 index)
{
	void* pointer = NULL;
	// A missing field gives -1, which a test can tell from a stored NULL.
	if (message.FindPointer(name, index, &pointer) != B_OK)
		return (const void*)-1;
	return pointer;
}

std::string
Code(uint32 what)
{
	// Highest byte first, as the code is spelled in source: 'sel ' gives "sel ", trailing space
	// kept.
	return std::string{ (char)(what >> 24), (char)(what >> 16), (char)(what >> 8),
		(char)what };
}

std::vector<int32>
Indexes(const BMessage& message)
{
	std::vector<int32> indexes;
	int32 index;
	for (int32 i = 0; message.FindInt32("index", i, &index) == B_OK; i++)
		indexes.push_back(index);
	return indexes;
}

uint32
PixelAt(BWindow* window, int32 x, int32 y)
{
	return kit::WindowAccess::Buffer(window).PixelAt(x, y) & 0x00ffffffu;
}

BRect
InkBounds(BWindow* window, BRect area, bool (*wanted)(uint32 pixel))
{
	BRect ink;
	for (int32 y = (int32)area.top; y <= (int32)area.bottom; y++) {
		for (int32 x = (int32)area.left; x <= (int32)area.right; x++) {
			if (!wanted(PixelAt(window, x, y)))
				continue;
			// The first hit sets the rectangle, as a union with the invalid starting one could
			// stretch it. Hits at (5,7) and (9,8) give (5,7,9,8).
			if (!ink.IsValid())
				ink.Set(x, y, x, y);
			else
				ink = ink | BRect(x, y, x, y);
		}
	}
	return ink;
}

bool
IsDark(uint32 pixel)
{
	uint32 red = pixel >> 16, green = (pixel >> 8) & 0xff, blue = pixel & 0xff;
	// Dark means an average channel below 100: 0x636363 sums to 297 and passes, 0x646464 sums to
	// 300 and does not. Red is not masked, so alpha must be cleared first, as PixelAt() does.
	return red + green + blue < 3 * 100;
}

void
PostPointer(BWindow* window, uint32 what, BPoint where, uint32 buttons, int32 clicks,
	uint32 modifiers)
{
	BMessage message(what);
	message.AddInt64("when", system_time());
	message.AddPoint("where", where);
	message.AddPoint("screen_where", where + window->Frame().LeftTop());
	message.AddInt32("buttons", (int32)buttons);
	message.AddInt32("modifiers", (int32)modifiers);
	if (what == B_MOUSE_DOWN)
		message.AddInt32("clicks", clicks);
	if (what == B_MOUSE_MOVED)
		message.AddInt32("be:transit", B_INSIDE_VIEW);
	window->PostMessage(&message);
}

void
PostClick(BWindow* window, BPoint where, int32 clicks, uint32 modifiers)
{
	PostPointer(window, B_MOUSE_DOWN, where, B_PRIMARY_MOUSE_BUTTON, clicks, modifiers);
	// The release carries no buttons; its click count goes unused, since PostPointer() adds
	// "clicks" to presses only.
	PostPointer(window, B_MOUSE_UP, where, 0, 1, modifiers);
}

namespace {

class RecordingLink : public kit::OffscreenLink {
public:
	RecordingLink(BWindow* window, EventLog* log)
		:
		kit::OffscreenLink(window),
		fLog(log)
	{
	}

	void Damage(const BRegion& region) override
	{
		// A region of several rectangles is reported as the one frame around them, for example
		// "damage 0,0,99,49".
		BRect frame = region.Frame();
		char line[80];
		snprintf(line, sizeof(line), "damage %g,%g,%g,%g", frame.left, frame.top, frame.right,
			frame.bottom);
		fLog->Add(line);
	}

	bool IsSyncRequest(const BMessage& message, int64* sync) const override
	{
		if (message.what != RecordingLinks::kTestSync)
			return false;
		*sync = message.GetInt64("sync", -1);
		return true;
	}

	void Synced(int64 sync) override { fLog->Add("synced " + std::to_string(sync)); }

private:
	EventLog* fLog;
};

}	// namespace

RecordingLinks::RecordingLinks()
{
	// Each link made here points at this object's log, so its window must be gone before this
	// object is.
	kit::SetWindowLinkFactory([this](BWindow* window) -> std::unique_ptr<kit::WindowLink> {
		return std::make_unique<RecordingLink>(window, &fLog);
	});
}

RecordingLinks::~RecordingLinks()
{
	kit::SetWindowLinkFactory(nullptr);
}

bool
RecordingLinks::WaitFor(const std::string& prefix, bigtime_t timeout)
{
	std::vector<std::string> seen;
	bigtime_t deadline = system_time() + timeout;
	while (system_time() < deadline) {
		for (const std::string& line : fLog.Take()) {
			if (line.rfind(prefix, 0) == 0)
				return true;
		}
		snooze(2000);
	}
	return false;
}

std::vector<BWindow*>
ShownWindows(bool (*isKind)(BWindow* window))
{
	std::vector<BWindow*> windows;
	// The windows come back unlocked, so a pointer holds only while its window stays open.
	for (const BMessenger& messenger : kit::WindowList::Windows()) {
		// Locked, such a window is either still being made by the thread
		// that opens it (hidden) or shown and running. Windows busy for
		// long (waiting in a Go()) are neither.
		if (messenger.LockTargetWithTimeout(20000) != B_OK)
			continue;
		BLooper* looper = NULL;
		messenger.Target(&looper);
		BWindow* window = dynamic_cast<BWindow*>(looper);
		if (window != NULL && isKind(window) && !window->IsHidden())
			windows.push_back(window);
		looper->Unlock();
	}
	return windows;
}

BWindow*
WaitForWindow(bool (*isKind)(BWindow* window), bigtime_t timeout)
{
	bigtime_t deadline = system_time() + timeout;
	while (system_time() < deadline) {
		std::vector<BWindow*> windows = ShownWindows(isKind);
		// With two or more windows of the kind it keeps polling, as it could not tell which one is
		// meant.
		if (windows.size() == 1) {
			// Once it has answered, it has handled what it posted itself
			// while it was made (its move to its place, for one).
			BMessage reply;
			BMessenger(windows[0]).SendMessage('stle', &reply);
			return windows[0];
		}
		snooze(2000);
	}
	return NULL;
}

bool
IsMenuWindow(BWindow* window)
{
	return dynamic_cast<kit::MenuWindow*>(window) != NULL;
}

bool
IsAlert(BWindow* window)
{
	return dynamic_cast<BAlert*>(window) != NULL;
}

std::vector<BWindow*>
OpenMenuWindows()
{
	return ShownWindows(IsMenuWindow);
}

BWindow*
WaitForMenuWindow()
{
	return WaitForWindow(IsMenuWindow);
}
