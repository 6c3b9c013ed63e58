#ifndef KIT_MESSAGE_DELIVERY_H
#define KIT_MESSAGE_DELIVERY_H

#include <Message.h>

// How a message reached its receiver, filled in by the app kit when it
// delivers one. A message that was never delivered has none: a new message,
// a copy (copies are new, undelivered messages) and an unflattened message.
// Flattening never carries it.
struct BMessage::Delivery {
	enum {
		kWasDelivered = 0x01,
		// The sender blocks until this message is answered.
		kSourceWaiting = 0x02,
		// The sender is another team.
		kSourceRemote = 0x04,
		// This message answers another one.
		kIsReply = 0x08,
		// An answer has been sent already; a second one is refused.
		kReplySent = 0x10,
		// Dropped on a view; dropPoint and dropOffset say where.
		kWasDropped = 0x20
	};

	Delivery() = default;
	// A message whose sender still waits for its answer sends B_NO_REPLY
	// there as it goes, so that the sender never waits in vain.
	~Delivery();

	uint32 flags = 0;
	// Where an answer goes: the team, its port and the handler's token
	// there (-1: the target's preferred handler).
	team_id replyTeam = -1;
	port_id replyPort = -1;
	int32 replyToken = -1;
	// Pairs an answer with the message it answers.
	int64 serial = 0;

	// The handler the message is for, by its token in the receiving looper
	// (-1: the looper's preferred handler).
	int32 target = -1;
	// For an answer: a copy of the message it answers, owned.
	BMessage* previous = NULL;
	BPoint dropPoint;
	BPoint dropOffset;

private:
	Delivery(const Delivery&) = delete;
	Delivery& operator=(const Delivery&) = delete;
};

namespace kit {

// The app kit's way to a message's delivery record, without touching the
// rest of BMessage.
class MessageAccess {
public:
	typedef BMessage::Delivery Delivery;

	// The record, or NULL for a message that was never delivered.
	static Delivery* GetDelivery(BMessage& message) { return message.fDelivery; }
	static const Delivery* GetDelivery(const BMessage& message) { return message.fDelivery; }

	// The record, made empty first if the message had none.
	static Delivery& CreateDelivery(BMessage& message)
	{
		if (message.fDelivery == NULL)
			message.fDelivery = new Delivery;
		return *message.fDelivery;
	}

	static void ClearDelivery(BMessage& message)
	{
		delete message.fDelivery;
		message.fDelivery = NULL;
	}

	// Gives `to` the record of `from` (a received answer copied into the
	// caller's message).
	static void MoveDelivery(BMessage& from, BMessage& to)
	{
		if (&from == &to)
			return;
		delete to.fDelivery;
		to.fDelivery = from.fDelivery;
		from.fDelivery = NULL;
	}
};

}	// namespace kit

#endif
