#ifndef TEST_MESSAGE_LOG_H
#define TEST_MESSAGE_LOG_H

#include <Looper.h>
#include <Message.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

// What a test looper received, safe to read from the test's thread.
class MessageLog {
public:
	void Add(const BMessage* message)
	{
		std::lock_guard<std::mutex> lock(fLock);
		// Copies are new messages: what the delivery said is kept aside.
		fMessages.push_back(*message);
		fThreads.push_back(find_thread(NULL));
		fReplies.push_back(message->IsReply());
		fChanged.notify_all();
	}

	// Waits (generously: this is not a timing check) until `count`
	// messages have come.
	bool WaitFor(size_t count)
	{
		std::unique_lock<std::mutex> lock(fLock);
		return fChanged.wait_for(lock, std::chrono::seconds(10),
			[&] { return fMessages.size() >= count; });
	}

	std::vector<BMessage> Messages()
	{
		std::lock_guard<std::mutex> lock(fLock);
		return fMessages;
	}

	std::vector<uint32> Whats()
	{
		std::lock_guard<std::mutex> lock(fLock);
		std::vector<uint32> whats;
		for (const BMessage& message : fMessages)
			whats.push_back(message.what);
		return whats;
	}

	std::vector<thread_id> Threads()
	{
		std::lock_guard<std::mutex> lock(fLock);
		return fThreads;
	}

	std::vector<bool> Replies()
	{
		std::lock_guard<std::mutex> lock(fLock);
		return fReplies;
	}

	size_t Count()
	{
		std::lock_guard<std::mutex> lock(fLock);
		return fMessages.size();
	}

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	std::vector<BMessage> fMessages;
	std::vector<thread_id> fThreads;
	std::vector<bool> fReplies;
};

// A looper that logs every message that reaches its MessageReceived().
class LoggingLooper : public BLooper {
public:
	LoggingLooper(MessageLog* log, const char* name = "logging looper")
		:
		BLooper(name),
		fLog(log)
	{
	}

	void MessageReceived(BMessage* message) override { fLog->Add(message); }

private:
	MessageLog* fLog;
};

// A handler that logs what it gets and passes nothing on.
class LoggingHandler : public BHandler {
public:
	LoggingHandler(MessageLog* log, const char* name = "logging handler")
		:
		BHandler(name),
		fLog(log)
	{
	}

	void MessageReceived(BMessage* message) override { fLog->Add(message); }

private:
	MessageLog* fLog;
};

#endif
