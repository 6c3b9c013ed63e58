/*
 * Ties a repeating message to an entry in the shared timer thread. _Start() checks the arguments
 * and registers the timer, the other calls pass its id on, and the destructor removes it. Once the
 * start has failed, they return its status without reaching the timer thread.
 */
#include <MessageRunner.h>

#include <Message.h>

#include <TimerThread.h>

BMessageRunner::BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval,
	int32 count)
{
	_Start(target, message, interval, count, BMessenger());
}

BMessageRunner::BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval,
	int32 count, BMessenger replyTo)
{
	_Start(target, message, interval, count, replyTo);
}

void
BMessageRunner::_Start(BMessenger target, const BMessage* message, bigtime_t interval,
	int32 count, BMessenger replyTo)
{
	// Set before the checks, so that a refused start leaves an id the destructor skips.
	fId = -1;
	// Only a count of 0 is refused; a negative one means no limit.
	if (message == NULL || interval <= 0 || count == 0 || !target.IsValid()) {
		fStatus = B_BAD_VALUE;
		return;
	}
	fId = kit::TimerThread::Default().Add(target, *message, interval, count, replyTo);
	fStatus = B_OK;
}

BMessageRunner::~BMessageRunner()
{
	if (fId >= 0)
		kit::TimerThread::Default().Remove(fId);
}

status_t
BMessageRunner::InitCheck() const
{
	return fStatus;
}

status_t
BMessageRunner::SetInterval(bigtime_t interval)
{
	if (fStatus != B_OK)
		return fStatus;
	return kit::TimerThread::Default().SetInterval(fId, interval);
}

status_t
BMessageRunner::SetCount(int32 count)
{
	if (fStatus != B_OK)
		return fStatus;
	return kit::TimerThread::Default().SetCount(fId, count);
}

status_t
BMessageRunner::GetInfo(bigtime_t* interval, int32* count) const
{
	if (fStatus != B_OK)
		return fStatus;
	return kit::TimerThread::Default().GetInfo(fId, interval, count);
}
