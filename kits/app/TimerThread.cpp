/*
 * Sends messages at set intervals from one detached thread, which the first Add starts. The thread
 * picks the runner that is due first, sends its message with the lock released and then looks
 * again. One condition wakes it when the schedule changes; the other lets Remove wait for a send
 * under way.
 */
#include <TimerThread.h>

#include <Sending.h>

#include <pthread.h>

#include <chrono>
#include <thread>

namespace kit {

namespace {

// How long a tick for another application may wait for the desktop server;
// a later tick tries again.
const bigtime_t kSendTimeout = 500000;

}	// namespace

TimerThread&
TimerThread::Default()
{
	// Never destroyed: its thread runs until the process ends.
	static TimerThread* sTimer = new TimerThread;
	return *sTimer;
}

int32
TimerThread::Add(const BMessenger& target, const BMessage& message, bigtime_t interval,
	int32 count, const BMessenger& replyTo)
{
	auto runner = std::make_shared<Runner>(
		Runner{target, replyTo, message, interval, count, system_time() + interval});
	std::lock_guard<std::mutex> lock(fLock);
	int32 id = fNextId++;
	fRunners[id] = runner;
	if (!fStarted) {
		fStarted = true;
		std::thread([this] { _Run(); }).detach();
	}
	fChanged.notify_all();
	return id;
}

void
TimerThread::Remove(int32 id)
{
	std::unique_lock<std::mutex> lock(fLock);
	fRunners.erase(id);
	// Waits out a send of this runner that has already begun, so no tick follows once Remove has
	// returned.
	fSent.wait(lock, [&] { return fSending != id; });
	fChanged.notify_all();
}

status_t
TimerThread::SetInterval(int32 id, bigtime_t interval)
{
	if (interval <= 0)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fRunners.find(id);
	if (found == fRunners.end())
		return B_BAD_VALUE;
	found->second->interval = interval;
	// The new interval counts from now, not from the last tick.
	found->second->next = system_time() + interval;
	fChanged.notify_all();
	return B_OK;
}

status_t
TimerThread::SetCount(int32 id, int32 count)
{
	// Zero is the value at which the thread drops a runner. A negative count is never lowered, so
	// it runs without end.
	if (count == 0)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fRunners.find(id);
	if (found == fRunners.end())
		return B_BAD_VALUE;
	found->second->count = count;
	return B_OK;
}

status_t
TimerThread::GetInfo(int32 id, bigtime_t* interval, int32* count)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fRunners.find(id);
	if (found == fRunners.end())
		return B_BAD_VALUE;
	if (interval != NULL)
		*interval = found->second->interval;
	if (count != NULL)
		*count = found->second->count;
	return B_OK;
}

void
TimerThread::_Run()
{
	pthread_setname_np(pthread_self(), "message runner");
	std::unique_lock<std::mutex> lock(fLock);
	for (;;) {
		if (fRunners.empty()) {
			fChanged.wait(lock);
			continue;
		}
		auto due = fRunners.begin();
		for (auto it = fRunners.begin(); it != fRunners.end(); ++it) {
			if (it->second->next < due->second->next)
				due = it;
		}
		bigtime_t now = system_time();
		if (due->second->next > now) {
			// May end early when a runner is added, removed or changed, so the earliest one is
			// searched for afresh.
			fChanged.wait_for(lock, std::chrono::microseconds(due->second->next - now));
			continue;
		}

		int32 id = due->first;
		// Keeps the runner alive during the send, even when its last tick takes it out of the map
		// just below.
		std::shared_ptr<Runner> runner = due->second;
		// Missed ticks are dropped: the next one is a whole interval away.
		runner->next += runner->interval;
		// With interval 100 and a tick due at 1000, waking at 1030 keeps 1100, so small delays do
		// not add up; waking at 1250 gives 1350.
		if (runner->next <= now)
			runner->next = now + runner->interval;
		// The last tick goes from 1 to 0 and is still sent below.
		if (runner->count > 0 && --runner->count == 0)
			fRunners.erase(due);

		SendOptions options;
		options.replyTo = runner->replyTo;
		// Set before the lock is released, or Remove could miss the send.
		fSending = id;
		lock.unlock();
		status_t status = SendTo(runner->target, runner->message, options, kSendTimeout);
		lock.lock();
		fSending = -1;
		fSent.notify_all();
		// Only a target that is gone ends the runner; after other errors it keeps ticking. Erasing
		// by id does no harm if the runner has already been removed.
		if (status == B_BAD_PORT_ID)
			fRunners.erase(id);
	}
}

}	// namespace kit
