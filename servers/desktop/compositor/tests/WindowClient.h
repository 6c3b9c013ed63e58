#ifndef DESKTOP_TEST_WINDOW_CLIENT_H
#define DESKTOP_TEST_WINDOW_CLIENT_H

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <functional>

#include <Message.h>
#include <Rect.h>

#include <MessageFrame.h>

#include "SharedPixels.h"

// One connection to the desktop server of BOOT_ROOT that speaks the window
// protocol as a window's looper would: a reader thread takes replies,
// queues events and answers the server's sync requests (unless told not
// to), while requests wait for their replies.
class WindowClient {
public:
	WindowClient();
	~WindowClient();

	bool IsConnected();

	status_t Request(const BMessage& request, BMessage* reply = NULL, int descriptor = -1);
	void Send(const BMessage& message);

	struct WindowSetup {
		BRect frame;
		std::string title;
		uint32 color = 0xdddddd;
		int32 look = 0;
		int32 layer = 1;
		uint32 flags = 0;
		uint32 workspaces = 0;
		bool hidden = false;
	};
	// Creates a window with a buffer of its size in one colour; the id or
	// a negative status.
	int32 CreateWindow(const WindowSetup& setup);
	SharedPixels* Pixels(int32 window) { return fPixels[window].get(); }

	// The next event for any window (the inner message of a window event,
	// its window added as "window"), or false after `timeout`.
	bool NextEvent(BMessage* event, bigtime_t timeout = 2000000);
	// Skips events until one of this code for this window (any window if
	// -1) arrives.
	bool WaitForEvent(uint32 what, int32 window, BMessage* event = NULL,
		bigtime_t timeout = 2000000);
	// Drops the events queued so far, after reading what has arrived.
	void DropEvents();

	void SetAnswersSync(bool answers);
	// Sync requests held back while not answering, answered now.
	void AnswerHeldSyncs();

private:
	void _Read();
	void _Take(BMessage& message);
	bool _Wait(const std::function<bool()>& done, bigtime_t timeout);

	int fFd;
	std::thread fReader;
	std::mutex fLock;
	std::condition_variable fChanged;
	bool fAlive;
	int64 fNextSerial;
	std::map<int64, BMessage> fReplies;
	std::deque<BMessage> fEvents;
	std::deque<BMessage> fHeldSyncs;
	bool fAnswersSync;
	std::map<int32, std::unique_ptr<SharedPixels>> fPixels;
};

#endif
