/*
 * Carries messages between applications through the desktop server. SendEnvelope() wraps an
 * envelope in a request naming the target team and port; Receive() unpacks what the server
 * delivers, rebuilds the delivery state and hands the message to the token directory. A refused
 * message whose sender waits is answered with a failure envelope, which Receive() on the other
 * side turns into a failed reply.
 */
#include <RemoteDelivery.h>

#include <TokenDirectory.h>
#include <Envelope.h>
#include <MessageDelivery.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

#include <memory>
#include <mutex>

namespace kit {

namespace {

typedef MessageAccess::Delivery Delivery;

status_t
RelayStatus(status_t status)
{
	switch (status) {
		case B_OK:
		case B_TIMED_OUT:
		case B_WOULD_BLOCK:
		case B_NO_MEMORY:
		case B_BAD_VALUE:
			return status;
		default:
			// No server, or no such team on it: the target is not there.
			return B_BAD_PORT_ID;
	}
}

void
TellDeliveryFailed(team_id team, int32 port, status_t status)
{
	// Without a complete reply address there is nobody to tell.
	if (team < 0 || port < 0)
		return;
	BMessage failure(envelope::kDeliveryFailed);
	failure.AddInt32(envelope::kFieldStatus, status);
	// Sent one-way because Receive() calls this on the reader thread, where waiting for the
	// server's answer would block the thread that has to read it.
	SendEnvelope(team, port, failure, 0, true);
}

// On the link's reader thread: must not wait for the server.
void
Receive(BMessage& relayed)
{
	int32 port = relayed.GetInt32(protocol::kFieldTarget, -1);
	team_id sender = relayed.GetInt32(protocol::kFieldSender, -1);
	BMessage wrapped;
	if (relayed.FindMessage(protocol::kFieldMessage, &wrapped) != B_OK)
		return;

	if (wrapped.what == envelope::kDeliveryFailed) {
		// For a failure the target port names the waiting reply, not a looper.
		TokenDirectory::Default().FailReply(port,
			wrapped.GetInt32(envelope::kFieldStatus, B_BAD_PORT_ID));
		return;
	}
	if (wrapped.what != envelope::kEnvelope)
		return;

	auto message = std::make_unique<BMessage>();
	if (wrapped.FindMessage(envelope::kFieldMessage, message.get()) != B_OK)
		return;
	uint32 flags = wrapped.GetUInt32(envelope::kFieldFlags, 0);
	Delivery& delivery = MessageAccess::CreateDelivery(*message);
	delivery.flags = Delivery::kWasDelivered | Delivery::kSourceRemote;
	if ((flags & envelope::kEnvelopeSourceWaiting) != 0)
		delivery.flags |= Delivery::kSourceWaiting;
	if ((flags & envelope::kEnvelopeIsReply) != 0)
		delivery.flags |= Delivery::kIsReply;
	// An envelope that names no reply team is answered to the team the server gives as its sender.
	delivery.replyTeam = wrapped.GetInt32(envelope::kFieldReplyTeam, sender);
	delivery.replyPort = wrapped.GetInt32(envelope::kFieldReplyPort, -1);
	delivery.replyToken = wrapped.GetInt32(envelope::kFieldReplyToken, kPreferredHandlerToken);
	delivery.serial = wrapped.GetInt64(envelope::kFieldSerial, 0);
	if (wrapped.HasMessage(envelope::kFieldPrevious)) {
		delivery.previous = new BMessage;
		wrapped.FindMessage(envelope::kFieldPrevious, delivery.previous);
	}

	int32 handler = wrapped.GetInt32(envelope::kFieldHandler, kPreferredHandlerToken);
	status_t status = TokenDirectory::Default().Deliver(port, handler, message);
	// The status is tested first because delivery lives inside the message, which Deliver() may
	// have taken over on success.
	if (status == B_OK || (delivery.flags & Delivery::kSourceWaiting) == 0)
		return;
	// Refused: the waiting sender gets the reason rather than a B_NO_REPLY.
	delivery.flags &= ~Delivery::kSourceWaiting;
	TellDeliveryFailed(delivery.replyTeam, delivery.replyPort, status);
}

}	// namespace

status_t
SendEnvelope(team_id team, int32 port, const BMessage& envelope, bigtime_t timeout, bool oneWay)
{
	// The handler has to be in place before anything is sent, since an answer can arrive at once.
	StartRemoteDelivery();
	BMessage request(protocol::kSendToApp);
	request.AddInt32(protocol::kFieldTeam, team);
	request.AddInt32(protocol::kFieldTarget, port);
	status_t status = request.AddMessage(protocol::kFieldMessage, &envelope);
	if (status != B_OK)
		return status;
	ServerLink& link = ServerLink::Default();
	// A one-way send does not use the timeout; otherwise the call lasts until the server answers
	// or the timeout ends it.
	if (oneWay)
		return RelayStatus(link.Send(request));
	return RelayStatus(link.Request(request, NULL, timeout));
}

void
StartRemoteDelivery()
{
	static std::once_flag sStarted;
	// call_once lets several threads send their first message together and still registers the
	// handler once.
	std::call_once(sStarted, [] { ServerLink::Default().SetHandler(protocol::kDeliver, Receive); });
}

}	// namespace kit
