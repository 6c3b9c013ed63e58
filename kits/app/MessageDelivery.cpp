// The delivery side of BMessage: what the app kit recorded when it
// delivered the message, answers, and messengers as fields.
#include <Message.h>

#include <Handler.h>
#include <Looper.h>
#include <Messenger.h>

#include <AppAccess.h>
#include <TokenDirectory.h>
#include <MessageDelivery.h>
#include <Sending.h>

#include <cstring>

using kit::MessageAccess;
using kit::MessengerAccess;

// Answers questions about how a message reached this program and sends replies to it. The state
// lives in the Delivery record behind fDelivery, which is NULL for a message that was not
// delivered, so the queries test it first. SendReply marks a waiting sender as answered in that
// record, and the record's destructor reads the same flags to decide whether the sender still
// needs an answer. Messengers stored as fields are turned into a flat team, port and token and go
// through the general data calls.
typedef MessageAccess::Delivery Delivery;

namespace {

// A handler that belongs to no looper gets the same default messenger as NULL.
BMessenger
MessengerFor(BHandler* handler)
{
	if (handler == NULL || handler->Looper() == NULL)
		return BMessenger();
	return BMessenger(handler);
}

// The twelve bytes of a messenger field.
struct FlatMessenger {
	int32 team;
	int32 port;
	int32 token;
};

FlatMessenger
FlattenMessenger(const BMessenger& messenger)
{
	return {messenger.Team(), MessengerAccess::Port(messenger), MessengerAccess::Token(messenger)};
}

}	// namespace

// A sender that is still waiting when the record goes away gets B_NO_REPLY, with the serial of its
// own message. The record owns `previous` and deletes it.
BMessage::Delivery::~Delivery()
{
	if ((flags & (kSourceWaiting | kReplySent)) == kSourceWaiting && replyPort >= 0) {
		kit::SendOptions options;
		options.flags = kIsReply;
		options.serial = serial;
		options.oneWay = true;
		kit::SendTo(MessengerAccess::Make(replyTeam, replyPort, replyToken),
			BMessage(B_NO_REPLY), options, 0);
	}
	delete previous;
}

bool
BMessage::WasDelivered() const
{
	return fDelivery != NULL && (fDelivery->flags & Delivery::kWasDelivered) != 0;
}

bool
BMessage::IsSourceWaiting() const
{
	// Both bits are masked together, so this turns false once SendReply has set kReplySent, though
	// kSourceWaiting stays set.
	return fDelivery != NULL
		&& (fDelivery->flags & (Delivery::kSourceWaiting | Delivery::kReplySent))
			== Delivery::kSourceWaiting;
}

bool
BMessage::IsSourceRemote() const
{
	return fDelivery != NULL && (fDelivery->flags & Delivery::kSourceRemote) != 0;
}

BMessenger
BMessage::ReturnAddress() const
{
	if (fDelivery == NULL || fDelivery->replyTeam < 0)
		return BMessenger();
	// With a team but no reply port, the address is built from the application and preferred
	// handler tokens instead.
	if (fDelivery->replyPort >= 0) {
		return MessengerAccess::Make(fDelivery->replyTeam, fDelivery->replyPort,
			fDelivery->replyToken);
	}
	return MessengerAccess::Make(fDelivery->replyTeam, kit::kApplicationToken,
		kit::kPreferredHandlerToken);
}

const BMessage*
BMessage::Previous() const
{
	return fDelivery != NULL ? fDelivery->previous : NULL;
}

bool
BMessage::WasDropped() const
{
	return fDelivery != NULL && (fDelivery->flags & Delivery::kWasDropped) != 0;
}

BPoint
BMessage::DropPoint(BPoint* offset) const
{
	if (!WasDropped())
		return BPoint();
	// The caller's offset is written only for a dropped message.
	if (offset != NULL)
		*offset = fDelivery->dropOffset;
	return fDelivery->dropPoint;
}

status_t
BMessage::SendReply(uint32 command, BHandler* replyTo)
{
	BMessage reply(command);
	return SendReply(&reply, replyTo);
}

status_t
BMessage::SendReply(BMessage* reply, BHandler* replyTo, bigtime_t timeout)
{
	if (reply == NULL)
		return B_BAD_VALUE;
	if (fDelivery == NULL || fDelivery->replyTeam < 0)
		return B_BAD_REPLY;
	// The duplicate check applies only to a waiting sender; a message whose sender does not wait
	// may be answered repeatedly.
	bool waiting = (fDelivery->flags & Delivery::kSourceWaiting) != 0;
	if (waiting && (fDelivery->flags & Delivery::kReplySent) != 0)
		return B_DUPLICATE_REPLY;

	kit::SendOptions options;
	options.replyTo = MessengerFor(replyTo);
	options.flags = Delivery::kIsReply;
	options.serial = fDelivery->serial;
	options.previous = this;
	BMessenger target = ReturnAddress();
	// One answer per waiting sender, even when this one could not be sent.
	if (waiting)
		fDelivery->flags |= Delivery::kReplySent;
	return kit::SendTo(target, *reply, options, timeout);
}

status_t
BMessage::SendReply(BMessage* reply, BMessage* replyToReply, bigtime_t sendTimeout,
	bigtime_t replyTimeout)
{
	if (reply == NULL || replyToReply == NULL)
		return B_BAD_VALUE;
	if (fDelivery == NULL || fDelivery->replyTeam < 0)
		return B_BAD_REPLY;
	// These are the same checks as in the form above, made before anything is sent or flagged.
	bool waiting = (fDelivery->flags & Delivery::kSourceWaiting) != 0;
	if (waiting && (fDelivery->flags & Delivery::kReplySent) != 0)
		return B_DUPLICATE_REPLY;

	kit::SendOptions options;
	options.flags = Delivery::kIsReply;
	options.serial = fDelivery->serial;
	options.previous = this;
	BMessenger target = ReturnAddress();
	// Set before the call that waits, so a second reply is refused from here on and the destructor
	// sends no B_NO_REPLY.
	if (waiting)
		fDelivery->flags |= Delivery::kReplySent;
	return kit::SendAndWait(target, *reply, options, replyToReply, sendTimeout, replyTimeout);
}

status_t
BMessage::AddMessenger(const char* name, BMessenger messenger)
{
	FlatMessenger flat = FlattenMessenger(messenger);
	return AddData(name, B_MESSENGER_TYPE, &flat, sizeof(flat), true);
}

status_t
BMessage::FindMessenger(const char* name, BMessenger* messenger) const
{
	return FindMessenger(name, 0, messenger);
}

status_t
BMessage::FindMessenger(const char* name, int32 index, BMessenger* messenger) const
{
	if (messenger == NULL)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_MESSENGER_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	// The size is checked before the copy, which reads a whole FlatMessenger. On failure the
	// caller's messenger is left alone.
	if (size != (ssize_t)sizeof(FlatMessenger))
		return B_BAD_DATA;
	FlatMessenger flat;
	memcpy(&flat, data, sizeof(flat));
	*messenger = MessengerAccess::Make(flat.team, flat.port, flat.token);
	return B_OK;
}

status_t
BMessage::ReplaceMessenger(const char* name, BMessenger messenger)
{
	return ReplaceMessenger(name, 0, messenger);
}

status_t
BMessage::ReplaceMessenger(const char* name, int32 index, BMessenger messenger)
{
	FlatMessenger flat = FlattenMessenger(messenger);
	// Uses the layout AddMessenger writes, so FindMessenger reads both alike.
	return ReplaceData(name, B_MESSENGER_TYPE, index, &flat, sizeof(flat));
}

bool
BMessage::HasMessenger(const char* name, int32 index) const
{
	return HasData(name, B_MESSENGER_TYPE, index);
}
