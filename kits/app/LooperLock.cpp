/*
 * A recursive lock built from a mutex and a condition variable, with an owner that can be queried
 * and a dead state for when its looper is gone. fMutex guards the fields for moments only;
 * ownership itself is fOwner, which is -1 when the lock is free.
 */
#include <LooperLock.h>

#include <chrono>

namespace kit {

status_t
LooperLock::Acquire(bigtime_t timeout)
{
	thread_id self = find_thread(NULL);
	std::unique_lock<std::mutex> lock(fMutex);
	if (fDead)
		return B_BAD_VALUE;
	if (fOwner == self) {
		fCount++;
		return B_OK;
	}
	auto available = [this] { return fDead || fOwner < 0; };
	// A timeout of 0 or less tests once and gives B_WOULD_BLOCK; 50000 gives up after 50
	// milliseconds with B_TIMED_OUT.
	if (timeout == B_INFINITE_TIMEOUT)
		fFree.wait(lock, available);
	else if (!fFree.wait_for(lock, std::chrono::microseconds(timeout > 0 ? timeout : 0), available))
		return timeout <= 0 ? B_WOULD_BLOCK : B_TIMED_OUT;
	// MarkDead() ends the wait too, so waking does not mean the lock is free.
	if (fDead)
		return B_BAD_VALUE;
	fOwner = self;
	fCount = 1;
	return B_OK;
}

bool
LooperLock::Release()
{
	std::lock_guard<std::mutex> lock(fMutex);
	if (fOwner != find_thread(NULL) || fCount <= 0)
		return false;
	if (--fCount == 0) {
		fOwner = -1;
		fFree.notify_one();
	}
	return true;
}

int32
LooperLock::ReleaseAll()
{
	std::lock_guard<std::mutex> lock(fMutex);
	if (fOwner != find_thread(NULL))
		return 0;
	int32 count = fCount;
	fCount = 0;
	fOwner = -1;
	fFree.notify_one();
	return count;
}

status_t
LooperLock::Restore(int32 count)
{
	if (count <= 0)
		return B_OK;
	status_t status = Acquire(B_INFINITE_TIMEOUT);
	if (status != B_OK)
		return status;
	// No other thread can take the lock between the two steps, since the caller already owns it.
	std::lock_guard<std::mutex> lock(fMutex);
	fCount = count;
	return B_OK;
}

thread_id
LooperLock::Owner() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fOwner;
}

int32
LooperLock::Count() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fCount;
}

bool
LooperLock::IsHeldByCaller() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fOwner >= 0 && fOwner == find_thread(NULL);
}

void
LooperLock::MarkDead()
{
	std::lock_guard<std::mutex> lock(fMutex);
	fDead = true;
	fOwner = -1;
	fCount = 0;
	fFree.notify_all();
}

}	// namespace kit
