/*
 * Keeps a message, a target and a reply handler together and sends a copy of the message on
 * demand. InvokeNotify() wraps the virtual Invoke(), which ends in kit::SendInvocation(), where
 * the copy is stamped and handed to the messenger. Subclasses that add their own fields can
 * override Invoke() and still finish through SendInvocation().
 */
#include <Invoker.h>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include <Invocation.h>

BInvoker::BInvoker()
	:
	fMessage(NULL),
	fReplyTo(NULL),
	fTimeout(B_INFINITE_TIMEOUT),
	fNotifyKind(B_CONTROL_INVOKED),
	fNotifying(false)
{
}

BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper)
	:
	BInvoker()
{
	fMessage = message;
	SetTarget(handler, looper);
}

BInvoker::BInvoker(BMessage* message, BMessenger target)
	:
	BInvoker()
{
	fMessage = message;
	fMessenger = target;
}

BInvoker::~BInvoker()
{
	delete fMessage;
}

status_t
BInvoker::SetMessage(BMessage* message)
{
	// Setting the message already held must not delete it, or fMessage would dangle.
	if (message != fMessage)
		delete fMessage;
	fMessage = message;
	return B_OK;
}

BMessage*
BInvoker::Message() const
{
	return fMessage;
}

uint32
BInvoker::Command() const
{
	return fMessage != NULL ? fMessage->what : 0;
}

status_t
BInvoker::SetTarget(const BHandler* handler, const BLooper* looper)
{
	// Two NULLs clear the target and count as success, instead of asking the messenger to resolve
	// nothing.
	if (handler == NULL && looper == NULL) {
		fMessenger = BMessenger();
		return B_OK;
	}
	status_t status;
	fMessenger = BMessenger(handler, looper, &status);
	return status;
}

status_t
BInvoker::SetTarget(BMessenger messenger)
{
	fMessenger = messenger;
	return B_OK;
}

bool
BInvoker::IsTargetLocal() const
{
	return fMessenger.IsTargetLocal();
}

BHandler*
BInvoker::Target(BLooper** looper) const
{
	return fMessenger.Target(looper);
}

BMessenger
BInvoker::Messenger() const
{
	return fMessenger;
}

status_t
BInvoker::SetHandlerForReply(BHandler* handler)
{
	fReplyTo = handler;
	return B_OK;
}

BHandler*
BInvoker::HandlerForReply() const
{
	return fReplyTo;
}

status_t
BInvoker::Invoke(BMessage* message)
{
	if (message == NULL)
		message = fMessage;
	if (message == NULL)
		return B_BAD_VALUE;
	// The fields are added to a copy, so the stored message doesn't gather another "when" and
	// "source" with each use.
	BMessage copy(*message);
	return kit::SendInvocation(*this, copy, this);
}

status_t
BInvoker::InvokeNotify(BMessage* message, uint32 kind)
{
	// The old state is put back afterwards, so a nested InvokeNotify() leaves the outer call's
	// kind intact. A NULL message fails here and does not fall back to Message().
	uint32 oldKind = fNotifyKind;
	bool oldNotifying = fNotifying;
	fNotifyKind = kind;
	fNotifying = true;
	status_t status = message != NULL ? Invoke(message) : B_BAD_VALUE;
	fNotifyKind = oldKind;
	fNotifying = oldNotifying;
	return status;
}

uint32
BInvoker::InvokeKind(bool* notify)
{
	if (notify != NULL)
		*notify = fNotifying;
	return fNotifyKind;
}

status_t
BInvoker::SetTimeout(bigtime_t timeout)
{
	fTimeout = timeout;
	return B_OK;
}

bigtime_t
BInvoker::Timeout() const
{
	return fTimeout;
}


namespace kit {

// Changes `copy`, so callers pass a message of their own.
status_t
SendInvocation(const BInvoker& invoker, BMessage& copy, const void* source)
{
	copy.AddInt64("when", system_time());
	copy.AddPointer("source", source);
	BMessenger target = invoker.Messenger();
	if (BHandler* replyTo = invoker.HandlerForReply())
		return target.SendMessage(&copy, replyTo, invoker.Timeout());
	return target.SendMessage(&copy, (BHandler*)NULL, invoker.Timeout());
}

}	// namespace kit
