/*
 * Keeps messages in a deque for one waiting looper thread and any number of sending threads.
 * Adding puts a message in under fLock and notifies fChanged only if fWaiting shows that the
 * looper sleeps in _Wait(). The mutex is recursive, so a thread that holds Lock() can still call
 * the other methods.
 */
#include <MessageQueue.h>

#include <Message.h>

#include <algorithm>
#include <chrono>

BMessageQueue::BMessageQueue()
	:
	fLocker(-1),
	fLockCount(0),
	fWakeUp(false),
	fWaiting(false)
{
}

BMessageQueue::~BMessageQueue()
{
	std::deque<BMessage*> messages;
	{
		std::lock_guard<std::recursive_mutex> lock(fLock);
		messages.swap(fMessages);
	}
	// Outside the lock: a message whose sender waits answers it as it goes.
	for (BMessage* message : messages)
		delete message;
}

void
BMessageQueue::AddMessage(BMessage* message)
{
	if (message == NULL)
		return;
	bool waiting;
	{
		// _Wait() sets fWaiting and tests the deque under this same lock, so a message is either
		// seen before the sleep or announced after it.
		std::lock_guard<std::recursive_mutex> lock(fLock);
		fMessages.push_back(message);
		waiting = fWaiting;
	}
	// A loop busy with earlier messages needs no wake-up.
	if (waiting)
		fChanged.notify_one();
}

void
BMessageQueue::_AddMessageFirst(BMessage* message)
{
	bool waiting;
	{
		std::lock_guard<std::recursive_mutex> lock(fLock);
		fMessages.push_front(message);
		waiting = fWaiting;
	}
	if (waiting)
		fChanged.notify_one();
}

void
BMessageQueue::RemoveMessage(BMessage* message)
{
	std::lock_guard<std::recursive_mutex> lock(fLock);
	auto found = std::find(fMessages.begin(), fMessages.end(), message);
	if (found != fMessages.end())
		fMessages.erase(found);
}

int32
BMessageQueue::CountMessages() const
{
	std::lock_guard<std::recursive_mutex> lock(fLock);
	return (int32)fMessages.size();
}

bool
BMessageQueue::IsEmpty() const
{
	std::lock_guard<std::recursive_mutex> lock(fLock);
	return fMessages.empty();
}

BMessage*
BMessageQueue::FindMessage(int32 index) const
{
	std::lock_guard<std::recursive_mutex> lock(fLock);
	if (index < 0 || (size_t)index >= fMessages.size())
		return NULL;
	return fMessages[index];
}

BMessage*
BMessageQueue::FindMessage(uint32 what, int32 index) const
{
	std::lock_guard<std::recursive_mutex> lock(fLock);
	for (BMessage* message : fMessages) {
		// The index drops only on a matching code. With codes A, B, A and index 1, the first A
		// lowers it to 0, B leaves it, and the second A is returned.
		if (message->what == what && index-- == 0)
			return message;
	}
	return NULL;
}

BMessage*
BMessageQueue::NextMessage()
{
	std::lock_guard<std::recursive_mutex> lock(fLock);
	if (fMessages.empty())
		return NULL;
	BMessage* message = fMessages.front();
	fMessages.pop_front();
	return message;
}

bool
BMessageQueue::Lock()
{
	fLock.lock();
	fLocker = find_thread(NULL);
	fLockCount++;
	return true;
}

void
BMessageQueue::Unlock()
{
	// Unlocking a recursive mutex from a thread that does not hold it is undefined, so such a call
	// is ignored.
	if (fLocker != find_thread(NULL))
		return;
	// fLocker is cleared while the mutex is still held; afterwards it could overwrite the id of
	// the next holder.
	if (--fLockCount == 0)
		fLocker = -1;
	fLock.unlock();
}

bool
BMessageQueue::IsLocked() const
{
	return fLocker == find_thread(NULL);
}

void
BMessageQueue::_Wait(bigtime_t timeout)
{
	// Enter without holding Lock(): the wait gives up one level of the mutex, and a second level
	// would keep senders out.
	std::unique_lock<std::recursive_mutex> lock(fLock);
	auto ready = [this] { return !fMessages.empty() || fWakeUp; };
	fWaiting = true;
	if (timeout == B_INFINITE_TIMEOUT)
		fChanged.wait(lock, ready);
	else
		fChanged.wait_for(lock, std::chrono::microseconds(std::max<bigtime_t>(timeout, 0)), ready);
	fWaiting = false;
	fWakeUp = false;
}

void
BMessageQueue::_WakeUp()
{
	{
		std::lock_guard<std::recursive_mutex> lock(fLock);
		// The flag stays set until a _Wait() ends, so a wake-up that comes before the wait is not
		// lost.
		fWakeUp = true;
	}
	fChanged.notify_all();
}
