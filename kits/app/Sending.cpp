/*
 * Delivers a message to the target of a BMessenger, either as a copy handed to a looper or reply
 * slot of this process, or wrapped in an envelope for another team. SendTo chooses by comparing
 * the target's team with the current one, and both ways carry the reply address, the serial and
 * any previous message. SendAndWait builds on it: it registers a temporary reply slot as the reply
 * address, sends, blocks on the slot and removes it again.
 */
#include <Sending.h>

#include <Message.h>

#include <AppAccess.h>
#include <TokenDirectory.h>
#include <Envelope.h>
#include <Looper.h>
#include <MessageDelivery.h>
#include <RemoteDelivery.h>
#include <ReplySlot.h>

#include <memory>

namespace kit {

namespace {

typedef MessageAccess::Delivery Delivery;

struct ReplyAddress {
	team_id team;
	int32 port;
	int32 token;
};

ReplyAddress
AddressOf(const BMessenger& replyTo)
{
	if (MessengerAccess::Port(replyTo) >= 0)
		return {replyTo.Team(), MessengerAccess::Port(replyTo), MessengerAccess::Token(replyTo)};
	// No reply target: answers go to the sender's application.
	return {current_team(), -1, kPreferredHandlerToken};
}

status_t
SendLocal(int32 port, int32 token, const BMessage& message, const SendOptions& options)
{
	// The receiver gets a copy of its own, so the caller keeps its message.
	auto copy = std::make_unique<BMessage>(message);
	Delivery& delivery = MessageAccess::CreateDelivery(*copy);
	ReplyAddress reply = AddressOf(options.replyTo);
	delivery.flags = Delivery::kWasDelivered | options.flags;
	delivery.replyTeam = reply.team;
	delivery.replyPort = reply.port;
	delivery.replyToken = reply.token;
	delivery.serial = options.serial;
	if (options.previous != NULL)
		delivery.previous = new BMessage(*options.previous);
	// Deliver takes the copy over only on success. After B_OK the receiver may already have
	// deleted it, so delivery must not be touched; after an error the copy is still owned here.
	status_t status = TokenDirectory::Default().Deliver(port, token, copy);
	if (status != B_OK) {
		// The sender learns of the refusal from the status, not from a
		// B_NO_REPLY as the copy goes.
		delivery.flags &= ~Delivery::kSourceWaiting;
	}
	return status;
}

status_t
SendRemote(team_id team, int32 port, int32 token, const BMessage& message,
	const SendOptions& options, bigtime_t timeout)
{
	ReplyAddress reply = AddressOf(options.replyTo);
	uint32 flags = 0;
	// The envelope has flag bits of its own, so these two are translated one by one; no other
	// option flag crosses to the other team.
	if ((options.flags & Delivery::kSourceWaiting) != 0)
		flags |= envelope::kEnvelopeSourceWaiting;
	if ((options.flags & Delivery::kIsReply) != 0)
		flags |= envelope::kEnvelopeIsReply;

	BMessage wrapped(envelope::kEnvelope);
	wrapped.AddInt32(envelope::kFieldHandler, token);
	wrapped.AddUInt32(envelope::kFieldFlags, flags);
	wrapped.AddInt32(envelope::kFieldReplyTeam, reply.team);
	wrapped.AddInt32(envelope::kFieldReplyPort, reply.port);
	wrapped.AddInt32(envelope::kFieldReplyToken, reply.token);
	wrapped.AddInt64(envelope::kFieldSerial, options.serial);
	if (options.previous != NULL)
		wrapped.AddMessage(envelope::kFieldPrevious, options.previous);
	status_t status = wrapped.AddMessage(envelope::kFieldMessage, &message);
	if (status != B_OK)
		return status;
	return SendEnvelope(team, port, wrapped, timeout, options.oneWay);
}

}	// namespace

status_t
SendTo(const BMessenger& target, const BMessage& message, const SendOptions& options,
	bigtime_t timeout)
{
	team_id team = target.Team();
	int32 port = MessengerAccess::Port(target);
	int32 token = MessengerAccess::Token(target);
	if (team < 0 || port < 0)
		return B_BAD_PORT_ID;
	// The timeout applies only to remote sending.
	if (team == current_team())
		return SendLocal(port, token, message, options);
	return SendRemote(team, port, token, message, options, timeout);
}

status_t
SendAndWait(const BMessenger& target, const BMessage& message, SendOptions options,
	BMessage* reply, bigtime_t deliveryTimeout, bigtime_t replyTimeout)
{
	if (reply == NULL)
		return B_BAD_VALUE;
	// The looper's own thread would wait for itself.
	if (target.IsTargetLocal()
		&& TokenDirectory::Default().LooperThread(MessengerAccess::Port(target))
			== find_thread(NULL))
		return B_WOULD_BLOCK;

	// Shared, because a delivery that has already looked the slot up may still be filling it after
	// this call has given up and returned.
	auto slot = std::make_shared<ReplySlot>();
	int32 slotToken = TokenDirectory::Default().AddReplySlot(slot);
	// Replaces any reply target the caller set. The slot's token serves as the port, which Deliver
	// looks up among the reply slots.
	options.replyTo = MessengerAccess::Make(current_team(), slotToken, kPreferredHandlerToken);
	options.flags |= Delivery::kSourceWaiting;

	BMessage* answer = NULL;
	status_t status = SendTo(target, message, options, deliveryTimeout);
	if (status == B_OK)
		status = slot->Wait(replyTimeout, target.Team(), &answer);
	// Removed on success and failure alike, so a reply that comes later finds no such port.
	TokenDirectory::Default().RemoveReplySlot(slotToken);
	if (status != B_OK)
		return status;

	*reply = *answer;
	// The delivery data is moved across before the answer, which is owned here, is deleted.
	MessageAccess::MoveDelivery(*answer, *reply);
	delete answer;
	return B_OK;
}

}	// namespace kit
