#ifndef KIT_TIMER_THREAD_H
#define KIT_TIMER_THREAD_H

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include <Message.h>
#include <Messenger.h>

namespace kit {

// The one thread of a process that sends the messages of its message
// runners when they fall due.
class TimerThread {
public:
	static TimerThread& Default();

	int32 Add(const BMessenger& target, const BMessage& message, bigtime_t interval,
		int32 count, const BMessenger& replyTo);
	// Returns once the runner's message is not being sent; nothing of it
	// is sent afterwards.
	void Remove(int32 id);

	status_t SetInterval(int32 id, bigtime_t interval);
	status_t SetCount(int32 id, int32 count);
	status_t GetInfo(int32 id, bigtime_t* interval, int32* count);

private:
	struct Runner {
		BMessenger target;
		BMessenger replyTo;
		BMessage message;
		bigtime_t interval;
		int32 count;
		bigtime_t next;
	};

	TimerThread() = default;
	void _Run();

	std::mutex fLock;
	std::condition_variable fChanged;
	std::map<int32, std::shared_ptr<Runner>> fRunners;
	int32 fNextId = 1;
	// The runner whose message is being sent, outside the lock.
	int32 fSending = -1;
	std::condition_variable fSent;
	bool fStarted = false;
};

}	// namespace kit

#endif
