#ifndef KIT_LOOPER_LOCK_H
#define KIT_LOOPER_LOCK_H

#include <condition_variable>
#include <mutex>

#include <OS.h>

namespace kit {

// A looper's recursive lock. It is shared with whoever waits for it, so that
// a looper deleted while others wait wakes them with a failure instead of
// leaving them on freed memory.
class LooperLock {
public:
	// B_OK; B_TIMED_OUT (B_WOULD_BLOCK for a zero timeout); B_BAD_VALUE once
	// the looper is gone.
	status_t Acquire(bigtime_t timeout);
	// Only the holder releases; returns false for anyone else.
	bool Release();
	// Gives the lock up whatever the count, for the holder; returns the
	// count held so that Restore() can take it back.
	int32 ReleaseAll();
	status_t Restore(int32 count);

	thread_id Owner() const;
	int32 Count() const;
	bool IsHeldByCaller() const;

	// Called by the holder as the looper is deleted: the lock is released
	// and every present and future Acquire() fails.
	void MarkDead();

private:
	mutable std::mutex fMutex;
	std::condition_variable fFree;
	thread_id fOwner = -1;
	int32 fCount = 0;
	bool fDead = false;
};

}	// namespace kit

#endif
