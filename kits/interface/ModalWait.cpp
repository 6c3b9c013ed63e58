#include <ModalWait.h>

#include <AppDefs.h>
#include <Message.h>
#include <MessageQueue.h>
#include <Window.h>

#include <WindowAccess.h>

#include <chrono>

namespace kit {

namespace {

// How often a waiting window looks for work.
const bigtime_t kPollInterval = 20000;

// What the desktop tells the window of its frame and state, which the
// window takes in by itself (the idle questions are served apart).
bool
IsWindowBusiness(const BMessage& message)
{
	switch (message.what) {
		case B_WINDOW_MOVED:
		case B_WINDOW_RESIZED:
		case B_WINDOW_ACTIVATED:
		case B_WORKSPACES_CHANGED:
			return true;
		default:
			return false;
	}
}

// Handles what may be handled now, one message at a time, so that the
// queue is never locked while a handler runs; then draws and answers the
// desktop's idle questions.
void
Pump(BWindow* window, const WaitFilter& filter)
{
	BMessageQueue* queue = window->MessageQueue();
	for (;;) {
		BMessage* taken = NULL;
		bool dispatch = false;
		if (!queue->Lock())
			return;
		for (int32 i = 0; BMessage* message = queue->FindMessage(i); i++) {
			dispatch = IsWindowBusiness(*message);
			if (dispatch || (filter.wants && filter.wants(*message))) {
				taken = message;
				queue->RemoveMessage(message);
				break;
			}
		}
		queue->Unlock();
		if (taken == NULL)
			break;
		if (dispatch)
			window->DispatchMessage(taken, window);
		else
			filter.take(taken);
		delete taken;
	}
	WindowAccess::ServeDesktop(window);
}

}	// namespace


void
Completion::Finish(int32 value)
{
	std::lock_guard<std::mutex> guard(fLock);
	if (fFinished)
		return;
	fFinished = true;
	fValue = value;
	fChanged.notify_all();
}

bool
Completion::IsFinished()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fFinished;
}

bool
Completion::WaitFor(bigtime_t timeout)
{
	std::unique_lock<std::mutex> lock(fLock);
	if (timeout == B_INFINITE_TIMEOUT) {
		fChanged.wait(lock, [this] { return fFinished; });
		return true;
	}
	return fChanged.wait_for(lock, std::chrono::microseconds(timeout),
		[this] { return fFinished; });
}

int32
Completion::Value()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fValue;
}

int32
WaitWhileDrawing(Completion& completion, const WaitFilter& filter)
{
	BWindow* window = dynamic_cast<BWindow*>(BLooper::LooperForThread(find_thread(NULL)));
	if (window == NULL) {
		completion.WaitFor(B_INFINITE_TIMEOUT);
		return completion.Value();
	}
	Pump(window, filter);
	while (!completion.WaitFor(kPollInterval))
		Pump(window, filter);
	return completion.Value();
}

bool
IsBlockableInput(const BMessage& message)
{
	switch (message.what) {
		case B_MOUSE_DOWN:
		case B_MOUSE_UP:
		case B_MOUSE_WHEEL_CHANGED:
		case B_KEY_DOWN:
		case B_KEY_UP:
			return true;
		default:
			return false;
	}
}

}	// namespace kit
