#ifndef _INVOKER_H
#define _INVOKER_H

#include <AppDefs.h>
#include <Messenger.h>

class BHandler;
class BLooper;
class BMessage;

// Something that sends a message to a target when it is used: a control,
// a list, a menu item, an alert's answer.
//
// Invoke() sends a copy of the message with "when" (int64, the time of
// sending) and "source" (pointer, the object invoked) added. A message that
// holds a "source" already keeps it as the first value and gets the invoker
// as a further one, so that a caller's own "source" stays where it looks.
class BInvoker {
public:
	BInvoker();
	// Takes ownership of the message.
	BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = NULL);
	BInvoker(BMessage* message, BMessenger target);
	virtual ~BInvoker();

	// Takes ownership of the message (NULL: none) and deletes the old one.
	virtual status_t SetMessage(BMessage* message);
	BMessage* Message() const;
	// The message's code, 0 without one.
	uint32 Command() const;

	// A handler (with its looper), a looper's preferred handler (handler
	// NULL), or a messenger.
	virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = NULL);
	virtual status_t SetTarget(BMessenger messenger);
	bool IsTargetLocal() const;
	BHandler* Target(BLooper** looper = NULL) const;
	BMessenger Messenger() const;

	virtual status_t SetHandlerForReply(BHandler* handler);
	BHandler* HandlerForReply() const;

	// `message` NULL sends Message(); B_BAD_VALUE without any,
	// B_BAD_PORT_ID when the target is gone.
	virtual status_t Invoke(BMessage* message = NULL);
	// Invoke() with `kind` (B_CONTROL_INVOKED, B_CONTROL_MODIFIED) told
	// through InvokeKind() while it runs.
	status_t InvokeNotify(BMessage* message, uint32 kind = B_CONTROL_INVOKED);

	// How long Invoke() may wait for a target in another application.
	status_t SetTimeout(bigtime_t timeout);
	bigtime_t Timeout() const;

protected:
	uint32 InvokeKind(bool* notify = NULL);

private:
	BInvoker(const BInvoker&) = delete;
	BInvoker& operator=(const BInvoker&) = delete;

	BMessage* fMessage;
	BMessenger fMessenger;
	BHandler* fReplyTo;
	bigtime_t fTimeout;
	uint32 fNotifyKind;
	bool fNotifying;
};

#endif
