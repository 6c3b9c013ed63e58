/*
 * Runs the thread calls of OS.h on detached pthreads, each described by a shared ThreadRecord.
 * Spawn() creates the host thread at once; Trampoline() publishes its id, blocks until the record
 * is resumed, runs the function and lets Finish() store the result. The record's lock and
 * condition variable carry each of these hand-overs. sThreads leads the other calls from an id to
 * its record, and an installed registry extends name look-ups beyond it. Where both locks are
 * held, sThreadsLock is taken before a record's lock.
 */
#include <OS.h>

#include <Images.h>
#include <ThreadNames.h>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

enum class State { Spawned, Running, Exited };

struct ThreadRecord {
	thread_func function = NULL;
	void* data = NULL;
	std::string name;
	int32 priority = B_NORMAL_PRIORITY;
	// Stays -1 until Trampoline() stores the host id, which is what Spawn() waits for.
	thread_id id = -1;
	State state = State::Spawned;
	// Set once and never cleared, so a second resume_thread() can be told from the first.
	bool resumed = false;
	status_t exitValue = B_OK;
	std::mutex lock;
	std::condition_variable changed;
};

// Every thread started through spawn_thread() in this process, by id, until
// it has ended and its exit value has been collected or nobody can ask.
std::mutex sThreadsLock;
std::map<thread_id, std::shared_ptr<ThreadRecord>> sThreads;
std::atomic<kit::ThreadNameRegistry*> sRegistry(NULL);

// Empty in threads that Spawn() did not start, such as the main thread; exit_thread() and
// wait_for_thread() rely on that.
thread_local std::shared_ptr<ThreadRecord> tCurrent;

// Carries the status from exit_thread() up to Trampoline(), so destructors on the thread's stack
// run before the result is recorded.
struct ThreadExit {
	status_t value;
};

thread_id
HostThreadId()
{
	return (thread_id)syscall(SYS_gettid);
}

std::shared_ptr<ThreadRecord>
Lookup(thread_id thread)
{
	std::lock_guard<std::mutex> lock(sThreadsLock);
	auto found = sThreads.find(thread);
	// The returned share keeps the record alive after the lock is released, even if another call
	// erases the entry.
	return found == sThreads.end() ? nullptr : found->second;
}

void
Finish(const std::shared_ptr<ThreadRecord>& record, status_t value)
{
	// The name is withdrawn before the end is announced, so a waiter that wakes up no longer finds
	// this thread registered.
	if (kit::ThreadNameRegistry* registry = sRegistry.load())
		registry->Unregister(record->id);
	std::lock_guard<std::mutex> lock(record->lock);
	record->exitValue = value;
	record->state = State::Exited;
	record->changed.notify_all();
}

void*
Trampoline(void* argument)
{
	// Takes over the heap-allocated reference from Spawn(). The local share keeps the record alive
	// while the thread runs, whatever happens to the map entry.
	std::shared_ptr<ThreadRecord> record(*(std::shared_ptr<ThreadRecord>*)argument);
	delete (std::shared_ptr<ThreadRecord>*)argument;
	tCurrent = record;

	{
		std::unique_lock<std::mutex> lock(record->lock);
		record->id = HostThreadId();
		record->changed.notify_all();
		// The predicate covers both a spurious wake-up and a resume that came before this wait
		// began.
		record->changed.wait(lock, [&] { return record->resumed; });
		record->state = State::Running;
	}

	status_t value;
	try {
		value = record->function(record->data);
	} catch (ThreadExit& exit) {
		value = exit.value;
	}
	Finish(record, value);
	tCurrent.reset();
	return NULL;
}

bool
IsLocalName(const char* name)
{
	std::lock_guard<std::mutex> lock(sThreadsLock);
	for (auto& entry : sThreads) {
		std::lock_guard<std::mutex> recordLock(entry.second->lock);
		if (entry.second->state != State::Exited && entry.second->name == name)
			return true;
	}
	return false;
}

// Keeps the records of ended threads that nobody waited for from piling up;
// the most recent ones stay so that a late wait_for_thread() still works.
// Called with sThreadsLock held.
void
PruneExited()
{
	const size_t kKeptExited = 256;
	size_t exited = 0;
	for (auto& entry : sThreads) {
		std::lock_guard<std::mutex> lock(entry.second->lock);
		if (entry.second->state == State::Exited)
			exited++;
	}
	// The map is walked in ascending id order: with 300 ended records, the 44 with the lowest ids
	// are dropped.
	for (auto it = sThreads.begin(); it != sThreads.end() && exited > kKeptExited;) {
		bool done;
		{
			std::lock_guard<std::mutex> lock(it->second->lock);
			done = it->second->state == State::Exited;
		}
		if (done) {
			it = sThreads.erase(it);
			exited--;
		} else
			++it;
	}
}

thread_id
Spawn(thread_func function, const char* name, int32 priority, void* data, bool exclusive)
{
	if (function == NULL)
		return B_BAD_VALUE;

	auto record = std::make_shared<ThreadRecord>();
	record->function = function;
	record->data = data;
	// Keeps at most 31 bytes, which leaves room for the terminating null in thread_info.
	record->name = name != NULL ? std::string(name).substr(0, B_OS_NAME_LENGTH - 1) : "unnamed thread";
	record->priority = priority;

	pthread_attr_t attributes;
	pthread_attr_init(&attributes);
	pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
	pthread_t handle;
	// pthread_create() passes only a plain pointer, so a share travels on the heap. Trampoline()
	// deletes it, or this function does if no thread was created.
	auto* argument = new std::shared_ptr<ThreadRecord>(record);
	int error = pthread_create(&handle, &attributes, Trampoline, argument);
	pthread_attr_destroy(&attributes);
	if (error != 0) {
		delete argument;
		return B_NO_MORE_THREADS;
	}

	{
		std::unique_lock<std::mutex> lock(record->lock);
		// Only the new thread can ask for its own host id, and the id is needed below as the key
		// for the registry and the map.
		record->changed.wait(lock, [&] { return record->id >= 0; });
	}
	// The host allows 15 characters plus the terminating null; a longer name would be rejected,
	// not shortened.
	pthread_setname_np(handle, record->name.substr(0, 15).c_str());

	// The name is claimed before the thread becomes visible in this process,
	// so two callers cannot both pass an exclusive claim.
	static std::mutex sClaimLock;
	std::lock_guard<std::mutex> claim(sClaimLock);
	bool refused = exclusive && IsLocalName(record->name.c_str());
	kit::ThreadNameRegistry* registry = sRegistry.load();
	if (!refused && registry != NULL) {
		status_t status = registry->Register(record->id, record->name.c_str(), exclusive);
		// A failed registration matters only for an exclusive claim; a plain spawn goes on without
		// it.
		refused = exclusive && status != B_OK;
	}
	if (refused) {
		// The host thread exists already: let it end without running.
		std::lock_guard<std::mutex> lock(record->lock);
		// Trampoline() reads the function only after it sees `resumed`, so the replacement is what
		// runs. The record never enters sThreads, so its id stays unknown to the other calls.
		record->function = [](void*) -> int32 { return B_NAME_IN_USE; };
		record->resumed = true;
		record->changed.notify_all();
		return B_NAME_IN_USE;
	}

	std::lock_guard<std::mutex> lock(sThreadsLock);
	PruneExited();
	sThreads[record->id] = record;
	return record->id;
}

}	// namespace


namespace kit {

void
SetThreadNameRegistry(ThreadNameRegistry* registry)
{
	sRegistry.store(registry);
}

}	// namespace kit


thread_id
spawn_thread(thread_func function, const char* name, int32 priority, void* data)
{
	return Spawn(function, name, priority, data, false);
}

thread_id
spawn_unique_thread(thread_func function, const char* name, int32 priority, void* data)
{
	// spawn_thread() gives an unnamed thread a default name, but an exclusive claim needs a real
	// one.
	if (name == NULL)
		return B_BAD_VALUE;
	thread_id thread = Spawn(function, name, priority, data, true);
	if (thread >= 0)
		resume_thread(thread);
	return thread;
}

status_t
resume_thread(thread_id thread)
{
	if (kit::IsImageThread(thread))
		return kit::ResumeImage(thread);
	std::shared_ptr<ThreadRecord> record = Lookup(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	std::lock_guard<std::mutex> lock(record->lock);
	if (record->resumed)
		return B_BAD_THREAD_STATE;
	record->resumed = true;
	record->changed.notify_all();
	return B_OK;
}

status_t
wait_for_thread(thread_id thread, status_t* returnValue)
{
	if (kit::IsImageThread(thread))
		return kit::WaitForImage(thread, returnValue);
	std::shared_ptr<ThreadRecord> record = Lookup(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	// A thread waiting for its own end would block forever.
	if (tCurrent == record)
		return B_DONT_DO_THAT;
	std::unique_lock<std::mutex> lock(record->lock);
	// Waiting for a thread that was never resumed starts it, as the platform does.
	if (!record->resumed) {
		record->resumed = true;
		record->changed.notify_all();
	}
	record->changed.wait(lock, [&] { return record->state == State::Exited; });
	if (returnValue != NULL)
		*returnValue = record->exitValue;
	// Released before sThreadsLock is taken, because other calls lock in the opposite order and
	// holding both here could deadlock.
	lock.unlock();
	std::lock_guard<std::mutex> threadsLock(sThreadsLock);
	// Collecting the result forgets the thread, so a later wait for the same id gets
	// B_BAD_THREAD_ID.
	sThreads.erase(thread);
	return B_OK;
}

status_t
kill_thread(thread_id thread)
{
	if (kit::IsImageThread(thread))
		return kit::KillImage(thread);
	// Threads cannot be killed safely from outside on the host; callers ask
	// their threads to end instead.
	return Lookup(thread) == nullptr ? B_BAD_THREAD_ID : B_NOT_ALLOWED;
}

void
exit_thread(status_t status)
{
	// Without Trampoline() on the stack nothing would catch ThreadExit, so a foreign thread ends
	// through pthread_exit() and its status is dropped.
	if (tCurrent == nullptr)
		pthread_exit(NULL);
	throw ThreadExit{status};
}

status_t
rename_thread(thread_id thread, const char* newName)
{
	std::shared_ptr<ThreadRecord> record = Lookup(thread);
	if (record == nullptr || newName == NULL)
		return record == nullptr ? B_BAD_THREAD_ID : B_BAD_VALUE;
	std::string name = std::string(newName).substr(0, B_OS_NAME_LENGTH - 1);
	{
		std::lock_guard<std::mutex> lock(record->lock);
		record->name = name;
	}
	if (kit::ThreadNameRegistry* registry = sRegistry.load())
		registry->Register(thread, name.c_str(), false);
	return B_OK;
}

status_t
set_thread_priority(thread_id thread, int32 newPriority)
{
	std::shared_ptr<ThreadRecord> record = Lookup(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	std::lock_guard<std::mutex> lock(record->lock);
	int32 old = record->priority;
	record->priority = newPriority;
	// Success returns the previous priority instead of B_OK: changing 10 to 30 returns 10.
	return old;
}

status_t
get_thread_info(thread_id thread, thread_info* info)
{
	if (info == NULL)
		return B_BAD_VALUE;
	std::shared_ptr<ThreadRecord> record = Lookup(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	std::lock_guard<std::mutex> lock(record->lock);
	if (record->state == State::Exited)
		return B_BAD_THREAD_ID;
	memset(info, 0, sizeof(*info));
	info->thread = record->id;
	info->team = current_team();
	// The zeroed structure and the limit of 31 bytes together guarantee a terminated name.
	strncpy(info->name, record->name.c_str(), B_OS_NAME_LENGTH - 1);
	// A thread blocked inside its function still counts as running; only one not yet past its
	// resume shows as suspended.
	info->state = record->state == State::Running ? B_THREAD_RUNNING : B_THREAD_SUSPENDED;
	info->priority = record->priority;
	return B_OK;
}

thread_id
find_thread(const char* name)
{
	if (name == NULL)
		return HostThreadId();
	{
		std::lock_guard<std::mutex> lock(sThreadsLock);
		for (auto& entry : sThreads) {
			std::lock_guard<std::mutex> recordLock(entry.second->lock);
			if (entry.second->state != State::Exited && entry.second->name == name)
				return entry.first;
		}
	}
	// Asked only when no local thread matches, and after sThreadsLock has been released.
	if (kit::ThreadNameRegistry* registry = sRegistry.load())
		return registry->Find(name);
	return B_NAME_NOT_FOUND;
}

team_id
current_team(void)
{
	return (team_id)getpid();
}
