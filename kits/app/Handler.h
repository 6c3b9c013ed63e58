#ifndef _HANDLER_H
#define _HANDLER_H

#include <atomic>

#include <Archivable.h>
#include <OS.h>

class BLooper;
class BMessage;

namespace kit {
class HandlerAccess;
}

// Something that handles messages, attached to one looper whose thread
// calls MessageReceived(). Handlers that do not know a message pass it to
// their next handler.
class BHandler : public BArchivable {
public:
	BHandler(const char* name = NULL);
	// From an archive: takes the name from "_name".
	BHandler(BMessage* data);
	// A handler still attached to a looper is removed from it first.
	virtual ~BHandler();

	static BArchivable* Instantiate(BMessage* data);
	virtual status_t Archive(BMessage* data, bool deep = true) const;

	// Passes the message to the next handler; at the end of the chain a
	// message whose sender waits for a reply is answered with
	// B_MESSAGE_NOT_UNDERSTOOD, and any other message is dropped.
	virtual void MessageReceived(BMessage* message);

	BLooper* Looper() const;

	void SetName(const char* name);
	const char* Name() const;

	// Handlers added to a looper get the looper as next handler unless they
	// have one already. The handler and its next handler share a looper.
	virtual void SetNextHandler(BHandler* handler);
	BHandler* NextHandler() const;

	// Locks the handler's looper; fails when the handler has no looper or
	// has left it while this thread waited for the lock.
	bool LockLooper();
	status_t LockLooperWithTimeout(bigtime_t timeout);
	void UnlockLooper();

private:
	friend class BLooper;
	friend class kit::HandlerAccess;

	BHandler(const BHandler&) = delete;
	BHandler& operator=(const BHandler&) = delete;

	void _Init(const char* name);

	// Names the handler in messengers: unique in this process, never reused.
	int32 fToken;
	char* fName;
	std::atomic<BLooper*> fLooper;
	BHandler* fNextHandler;
};

#endif
