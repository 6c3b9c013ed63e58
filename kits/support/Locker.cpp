/*
 * Builds a recursive lock from a mutex and a condition variable. The mutex is held only while
 * fOwner and fCount are read or changed, never for as long as the lock itself is owned.
 */
#include <Locker.h>

#include <chrono>

BLocker::BLocker()
	:
	fOwner(-1),
	fCount(0)
{
}

BLocker::BLocker(const char*)
	:
	BLocker()
{
}

BLocker::BLocker(const char*, bool)
	:
	BLocker()
{
}

BLocker::~BLocker() = default;

bool
BLocker::Lock()
{
	return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t
BLocker::LockWithTimeout(bigtime_t timeout)
{
	thread_id self = find_thread(NULL);
	std::unique_lock<std::mutex> lock(fMutex);
	// Nested locking only raises the count, so it never waits.
	if (fOwner == self) {
		fCount++;
		return B_OK;
	}
	auto free = [this] { return fOwner < 0; };
	// The wait releases fMutex, which lets the owner get into Unlock().
	if (timeout == B_INFINITE_TIMEOUT)
		fReleased.wait(lock, free);
	else if (!fReleased.wait_for(lock, std::chrono::microseconds(timeout < 0 ? 0 : timeout), free))
		return timeout <= 0 ? B_WOULD_BLOCK : B_TIMED_OUT;
	fOwner = self;
	fCount = 1;
	return B_OK;
}

void
BLocker::Unlock()
{
	std::lock_guard<std::mutex> lock(fMutex);
	// Calls from a thread that isn't the owner are ignored.
	if (fOwner != find_thread(NULL) || fCount <= 0)
		return;
	if (--fCount == 0) {
		fOwner = -1;
		fReleased.notify_one();
	}
}

thread_id
BLocker::LockingThread() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fOwner;
}

bool
BLocker::IsLocked() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fOwner >= 0 && fOwner == find_thread(NULL);
}

int32
BLocker::CountLocks() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fCount;
}
