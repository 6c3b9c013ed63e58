/*
 * Holds a looper's lock for a scope, unlocking only when the constructor locked it.
 */
#include <Autolock.h>

#include <Looper.h>

BAutolock::BAutolock(BLooper* looper)
	:
	fLocker(NULL),
	fLooper(looper),
	fLocked(looper != NULL && looper->Lock())
{
}

BAutolock::~BAutolock()
{
	if (!fLocked)
		return;
	if (fLooper != NULL)
		fLooper->Unlock();
	else
		fLocker->Unlock();
}
