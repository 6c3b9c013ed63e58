#ifndef _MESSAGE_RUNNER_H
#define _MESSAGE_RUNNER_H

#include <Messenger.h>

class BMessage;

// Sends a copy of a message to a target every `interval` microseconds,
// `count` times or, with a negative count, until the runner is deleted.
// Ticks that fall due while the process is too busy to send them are
// dropped, not sent in a burst. A target that no longer exists stops the
// runner. All runners of a process share one timer thread; deleting a
// runner stops it, and no message of it is sent after the destructor.
class BMessageRunner {
public:
	BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval,
		int32 count = -1);
	BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval, int32 count,
		BMessenger replyTo);
	virtual ~BMessageRunner();

	// B_BAD_VALUE for no message, an interval that is not positive, a count
	// of 0 or a target that does not exist.
	status_t InitCheck() const;

	// The next message follows `interval` after this call.
	status_t SetInterval(bigtime_t interval);
	// The messages still to send (negative: for ever).
	status_t SetCount(int32 count);
	// B_BAD_VALUE once the runner has sent its last message.
	status_t GetInfo(bigtime_t* interval, int32* count) const;

private:
	BMessageRunner(const BMessageRunner&) = delete;
	BMessageRunner& operator=(const BMessageRunner&) = delete;

	void _Start(BMessenger target, const BMessage* message, bigtime_t interval, int32 count,
		BMessenger replyTo);

	int32 fId;
	status_t fStatus;
};

#endif
