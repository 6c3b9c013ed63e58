#ifndef KIT_MODAL_WAIT_H
#define KIT_MODAL_WAIT_H

#include <OS.h>

#include <condition_variable>
#include <functional>
#include <mutex>

class BMessage;

namespace kit {

// An answer that one thread gives once and another waits for. The first
// Finish() counts; later ones are ignored.
class Completion {
public:
	void Finish(int32 value);
	bool IsFinished();
	// False when `timeout` passed first.
	bool WaitFor(bigtime_t timeout);
	int32 Value();

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	bool fFinished = false;
	int32 fValue = -1;
};

// Messages of the waiting window's queue that the waiter takes: `wants`
// picks them (with the queue locked, so it only looks), `take` gets each
// one taken out; the message is deleted afterwards.
struct WaitFilter {
	std::function<bool(const BMessage& message)> wants;
	std::function<void(BMessage* message)> take;
};

// Waits until `completion` is finished and returns its value.
//
// On a window's own thread (an alert or a menu opened from a window's
// handler) the window goes on drawing while it waits: what is invalidated
// is drawn, and what the desktop asks of it that needs no handler of the
// program (syncing after drawing, moves, resizes, activation) is done.
// `filter` may take other messages of the window's queue; what it leaves
// waits there until the handler returns. On any other thread the
// call simply blocks.
int32 WaitWhileDrawing(Completion& completion, const WaitFilter& filter = WaitFilter());

// Whether a message is input that a shown modal window keeps from the
// other windows (clicks, releases, the wheel and keys).
bool IsBlockableInput(const BMessage& message);

}	// namespace kit

#endif
