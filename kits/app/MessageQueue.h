#ifndef _MESSAGE_QUEUE_H
#define _MESSAGE_QUEUE_H

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include <OS.h>

class BMessage;

// The messages waiting for a looper, in arrival order. Every operation is
// safe from any thread; Lock() keeps others out across several calls. The
// queue owns the messages it holds and deletes them with itself.
class BMessageQueue {
public:
	BMessageQueue();
	virtual ~BMessageQueue();

	// Takes ownership of the message and puts it at the end.
	void AddMessage(BMessage* message);
	// Takes the message out; the caller owns it again.
	void RemoveMessage(BMessage* message);

	int32 CountMessages() const;
	bool IsEmpty() const;

	// By position (0 is the next to be handled), or the index-th of a code.
	BMessage* FindMessage(int32 index) const;
	BMessage* FindMessage(uint32 what, int32 index = 0) const;

	// Takes out the first message, or NULL; the caller owns it.
	BMessage* NextMessage();

	bool Lock();
	void Unlock();
	bool IsLocked() const;

private:
	friend class BLooper;

	BMessageQueue(const BMessageQueue&) = delete;
	BMessageQueue& operator=(const BMessageQueue&) = delete;

	// Puts the message first, before everything that waits.
	void _AddMessageFirst(BMessage* message);
	// Waits until a message is there, _WakeUp() is called or `timeout`
	// (microseconds; B_INFINITE_TIMEOUT for no limit) has passed.
	void _Wait(bigtime_t timeout);
	void _WakeUp();

	mutable std::recursive_mutex fLock;
	std::condition_variable_any fChanged;
	std::deque<BMessage*> fMessages;
	std::atomic<thread_id> fLocker;
	int32 fLockCount;
	bool fWakeUp;
	// The looper waits in _Wait(): only then does a new message wake it.
	bool fWaiting;
};

#endif
