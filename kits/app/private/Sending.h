#ifndef KIT_SENDING_H
#define KIT_SENDING_H

#include <Messenger.h>

class BMessage;

namespace kit {

// What goes with a message besides its fields.
struct SendOptions {
	// Where answers go; an empty messenger: the sender's application.
	BMessenger replyTo;
	// Delivery flags to set: MessageAccess::Delivery::kIsReply for answers.
	uint32 flags = 0;
	int64 serial = 0;
	// For an answer: the message it answers (copied).
	const BMessage* previous = NULL;
	// For another team: send without waiting for the desktop server to
	// take it (no status beyond the local one).
	bool oneWay = false;
};

// Delivers a copy of `message` to the target: to a looper of this process
// at once, to another team through the desktop server (waiting at most
// `timeout` for it to take the message). B_BAD_PORT_ID when the target is
// gone, B_BAD_HANDLER when its handler left the looper.
status_t SendTo(const BMessenger& target, const BMessage& message, const SendOptions& options,
	bigtime_t timeout);

// The same, then waits for the answer, which replaces `reply`.
status_t SendAndWait(const BMessenger& target, const BMessage& message, SendOptions options,
	BMessage* reply, bigtime_t deliveryTimeout, bigtime_t replyTimeout);

}	// namespace kit

#endif
