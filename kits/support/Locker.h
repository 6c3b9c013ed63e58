#ifndef _LOCKER_H
#define _LOCKER_H

#include <condition_variable>
#include <mutex>
#include <thread>

#include <OS.h>
#include <SupportDefs.h>

// A recursive lock: the thread that holds it may lock it again and must
// unlock it as often.
class BLocker {
public:
	BLocker();
	BLocker(const char* name);
	BLocker(const char* name, bool benaphoreStyle);
	virtual ~BLocker();

	status_t InitCheck() const { return B_OK; }

	bool Lock();
	status_t LockWithTimeout(bigtime_t timeout);
	void Unlock();

	thread_id LockingThread() const;
	bool IsLocked() const;
	int32 CountLocks() const;

private:
	mutable std::mutex fMutex;
	std::condition_variable fReleased;
	thread_id fOwner;
	int32 fCount;
};

#endif
