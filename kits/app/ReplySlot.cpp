#include <ReplySlot.h>

#include <Message.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace kit {

ReplySlot::~ReplySlot()
{
	delete fReply;
}

void
ReplySlot::Put(BMessage* reply)
{
	std::unique_lock<std::mutex> lock(fLock);
	if (fDone) {
		lock.unlock();
		delete reply;
		return;
	}
	fReply = reply;
	fDone = true;
	fArrived.notify_all();
}

void
ReplySlot::Fail(status_t status)
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fDone)
		return;
	fFailure = status;
	fDone = true;
	fArrived.notify_all();
}

status_t
ReplySlot::Wait(bigtime_t timeout, team_id watchedTeam, BMessage** reply)
{
	// A remote target that dies cannot tell anyone, so its process is
	// looked at now and then while the reply is awaited.
	const bigtime_t kWatchInterval = 50000;
	bool watch = watchedTeam >= 0 && watchedTeam != current_team();
	bigtime_t deadline = timeout == B_INFINITE_TIMEOUT ? B_INFINITE_TIMEOUT
		: system_time() + std::max<bigtime_t>(timeout, 0);

	std::unique_lock<std::mutex> lock(fLock);
	while (!fDone) {
		bigtime_t now = system_time();
		if (deadline != B_INFINITE_TIMEOUT && now >= deadline)
			return timeout <= 0 ? B_WOULD_BLOCK : B_TIMED_OUT;
		bigtime_t wait = deadline == B_INFINITE_TIMEOUT ? kWatchInterval : deadline - now;
		if (watch)
			wait = std::min(wait, kWatchInterval);
		if (deadline == B_INFINITE_TIMEOUT && !watch)
			fArrived.wait(lock, [this] { return fDone; });
		else
			fArrived.wait_for(lock, std::chrono::microseconds(wait), [this] { return fDone; });
		if (!fDone && watch && !TeamIsAlive(watchedTeam)) {
			lock.unlock();
			// A reply sent just before the end may still be on its way
			// through the desktop server.
			snooze(kWatchInterval);
			lock.lock();
			if (!fDone)
				return B_BAD_PORT_ID;
		}
	}
	if (fReply == NULL)
		return fFailure;
	*reply = fReply;
	fReply = NULL;
	return B_OK;
}

bool
TeamIsAlive(team_id team)
{
	if (team <= 0)
		return false;
	if (kill(team, 0) != 0 && errno != EPERM)
		return false;
	char path[64];
	snprintf(path, sizeof(path), "/proc/%d/stat", (int)team);
	FILE* file = fopen(path, "re");
	if (file == NULL)
		return false;
	// "pid (name) state ...": the name may hold anything, the state
	// follows the last ')'.
	char buffer[512];
	size_t length = fread(buffer, 1, sizeof(buffer) - 1, file);
	fclose(file);
	buffer[length] = '\0';
	const char* close = strrchr(buffer, ')');
	return close == NULL || (close[1] != '\0' && close[2] != 'Z' && close[2] != 'X');
}

}	// namespace kit
