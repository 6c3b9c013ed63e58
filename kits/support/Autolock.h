/*
 * Ties a lock to a scope: construction tries to take it and records the result, which callers can
 * check through IsLocked().
 */
#ifndef _AUTOLOCK_H
#define _AUTOLOCK_H

#include <Locker.h>

class BLooper;

// Holds a lock for the lifetime of the object.
class BAutolock {
public:
	// A NULL locker is never dereferenced and leaves fLocked false.
	BAutolock(BLocker* locker) : fLocker(locker), fLooper(NULL), fLocked(locker != NULL && locker->Lock()) {}
	BAutolock(BLocker& locker) : fLocker(&locker), fLooper(NULL), fLocked(locker.Lock()) {}
	BAutolock(BLooper* looper);
	~BAutolock();

	bool IsLocked() const { return fLocked; }

private:
	BAutolock(const BAutolock&) = delete;
	BAutolock& operator=(const BAutolock&) = delete;

	BLocker* fLocker;
	BLooper* fLooper;
	bool fLocked;
};

#endif
