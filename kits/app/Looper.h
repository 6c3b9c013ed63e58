#ifndef _LOOPER_H
#define _LOOPER_H

#include <atomic>
#include <memory>
#include <vector>

#include <Handler.h>
#include <OS.h>

class BMessage;
class BMessageQueue;

namespace kit {
class LooperLock;
class LooperAccess;
}

#define B_LOOPER_PORT_DEFAULT_CAPACITY 200

// A thread that takes messages from its queue one at a time, in the order
// they arrived, and hands each to its target handler with the looper
// locked.
//
// Life cycle: a new looper is locked by the thread that made it; Run()
// starts its thread and releases that lock. Quit() (with the looper locked)
// ends the thread and deletes the looper: from the looper's own thread the
// loop stops after the current message, from any other thread Quit() waits
// until the looper's thread has ended. A looper that never ran is deleted at
// once. Messages still queued are deleted; senders waiting for their reply
// get B_NO_REPLY.
//
// B_QUIT_REQUESTED aimed at the looper itself (not at another of its
// handlers) is handled by the loop before DispatchMessage(): it calls
// QuitRequested(), answers a waiting sender with a B_REPLY holding the bool
// "result", and quits when the answer is true.
//
// The queue has no bound: posting never blocks and never fails for lack of
// room (the capacity argument is accepted and not used).
//
// Loopers built on this one (windows): the looper's token (kit::HandlerAccess
// in AppAccess.h) names it to other processes and to the desktop server;
// events that arrive on the server link's reader thread are queued with
// kit::TokenDirectory::Default().Deliver(token, ...), which is safe while the
// looper goes away. Work of their own (drawing) goes in QueueDrained().
class BLooper : public BHandler {
public:
	BLooper(const char* name = NULL, int32 priority = B_NORMAL_PRIORITY,
		int32 portCapacity = B_LOOPER_PORT_DEFAULT_CAPACITY);
	BLooper(BMessage* data);
	virtual ~BLooper();

	static BArchivable* Instantiate(BMessage* data);
	virtual status_t Archive(BMessage* data, bool deep = true) const;

	// Queue a copy of the message (the caller keeps the original), or a new
	// message with that code. Without a handler argument the looper itself
	// is the target; with a NULL handler, its preferred handler (the looper
	// when it has none). A handler of another looper gives
	// B_MISMATCHED_VALUES. A reply goes to `replyTo`, else to the
	// application.
	status_t PostMessage(uint32 command);
	status_t PostMessage(BMessage* message);
	status_t PostMessage(uint32 command, BHandler* handler, BHandler* replyTo = NULL);
	status_t PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo = NULL);

	// Called with the looper locked for every message but the quit request
	// above; calls handler->MessageReceived(message). Subclasses that route
	// messages themselves (windows) override it and end with the base.
	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual void MessageReceived(BMessage* message);

	// The message being handled, during dispatch; the loop deletes it after
	// dispatch unless it was detached (the caller then owns it).
	BMessage* CurrentMessage() const;
	BMessage* DetachCurrentMessage();
	BMessageQueue* MessageQueue() const;
	bool IsMessageWaiting() const;

	// With the looper locked. The looper is its own first handler.
	void AddHandler(BHandler* handler);
	bool RemoveHandler(BHandler* handler);
	int32 CountHandlers() const;
	BHandler* HandlerAt(int32 index) const;
	int32 IndexOf(BHandler* handler) const;

	BHandler* PreferredHandler() const;
	void SetPreferredHandler(BHandler* handler);

	virtual thread_id Run();
	virtual void Quit();
	virtual bool QuitRequested();

	// Recursive: the holder may lock again and unlocks as often. Locking a
	// looper that has been deleted fails (Lock() returns false,
	// LockWithTimeout() B_BAD_VALUE); B_TIMED_OUT after `timeout`.
	bool Lock();
	void Unlock();
	bool IsLocked() const;
	status_t LockWithTimeout(bigtime_t timeout);
	thread_id LockingThread() const;
	int32 CountLocks() const;

	// The looper's thread (-1 before Run()) and its team (this process).
	thread_id Thread() const;
	team_id Team() const;

	static BLooper* LooperForThread(thread_id thread);

protected:
	// For loopers that do work of their own besides messages (a window
	// drawing what was invalidated). Called on the looper's thread with the
	// looper locked each time the queue has run empty, and after WakeUp();
	// returns how long the loop may then wait for a message at most
	// (B_INFINITE_TIMEOUT: until a message comes or WakeUp() is called).
	// The base does nothing and returns B_INFINITE_TIMEOUT.
	virtual bigtime_t QueueDrained();
	// Makes the loop call QueueDrained() soon; from any thread.
	void WakeUp();

	// The message loop, run on the calling thread until the looper quits;
	// returns with the looper locked once. Run() runs it on a new thread;
	// the application runs it on the main thread.
	void _Loop();
	// True once Quit() has asked the loop to stop.
	bool _IsQuitting() const;

private:
	friend class BApplication;
	friend class kit::LooperAccess;

	static int32 _LoopEntry(void* looper);
	void _InitData(const char* name, int32 priority);
	status_t _Post(BMessage* message, int32 handlerToken, BHandler* replyTo, bool first = false);
	void _DispatchOne(BMessage* message);
	BHandler* _TargetOf(BMessage* message);
	void _QuitRequested(BMessage* message);

	std::shared_ptr<kit::LooperLock> fLock;
	// Shared with deliveries under way, which may outlive the looper.
	std::shared_ptr<BMessageQueue> fQueue;
	std::vector<BHandler*> fHandlers;
	BHandler* fPreferred;
	BMessage* fCurrentMessage;
	std::atomic<thread_id> fThread;
	int32 fPriority;
	std::atomic<bool> fQuitting;
	bool fRunCalled;
};

#endif
