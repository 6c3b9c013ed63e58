/*
 * Runs real BLoopers in their own threads and checks what callers can see of them: message order,
 * locking, quitting, replies, handler chains, post targets and the idle hook. A typical test
 * creates a looper on the heap, runs it, posts or sends to it, and then waits on a MessageLog, a
 * future or a polled condition until the looper's thread has caught up. Quit() destroys the
 * looper, so the tests do not delete loopers themselves and do not use the pointer afterwards. The
 * logs and flags live on the test's stack and are written from the looper's thread, so they have
 * to outlive the looper. The last test uses a BMessageQueue alone, without a looper.
 */
#include <Autolock.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <MessageQueue.h>
#include <Messenger.h>

#include "MessageLog.h"

#include <atomic>
#include <future>
#include <map>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Quit() wants the caller to hold the looper's lock, and the lock disappears with the looper, so
// there is no matching Unlock(). A failed ASSERT_TRUE returns from this function, so Quit() is not
// reached without the lock. The caller's pointer dangles afterwards.
void
QuitLooper(BLooper* looper)
{
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}

// Polls about once a millisecond for up to 10000 rounds, so it gives up after roughly ten seconds.
// The condition runs in the calling thread while the looper works, so it may read only atomic or
// locked state.
bool
WaitUntil(const std::function<bool()>& condition)
{
	for (int i = 0; i < 10000 && !condition(); i++)
		snooze(1000);
	// Asks once more, so that a condition that came true during the last snooze still counts.
	return condition();
}

// Takes one code and passes the rest on.
class ChainHandler : public BHandler {
public:
	ChainHandler(uint32 accepted, MessageLog* log)
		:
		fAccepted(accepted),
		fLog(log)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		// The base class hands an unknown message to the next handler; without that call the chain
		// would end here.
		if (message->what == fAccepted)
			fLog->Add(message);
		else
			BHandler::MessageReceived(message);
	}

private:
	uint32 fAccepted;
	MessageLog* fLog;
};

// Says whether it was deleted, and answers QuitRequested() as told.
class WatchedLooper : public BLooper {
public:
	// The flag belongs to the test and must outlive the looper. It is atomic because the
	// destructor may run in a different thread from the one that reads it.
	WatchedLooper(std::atomic<bool>* deleted, bool agreeToQuit = true)
		:
		BLooper("watched"),
		fDeleted(deleted),
		fAgree(agreeToQuit)
	{
	}

	~WatchedLooper() override { *fDeleted = true; }

	bool QuitRequested() override { return fAgree; }

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			// Dispatch runs with the looper already locked by its own thread, so Quit() needs no
			// Lock() before it.
			case 'quit':
				Quit();
				break;
			case 'hold':
				// Keeps the looper busy until the test lets it go, then quits
				// with whatever was queued meanwhile.
				fRelease.get_future().wait();
				Quit();
				break;
			default:
				BLooper::MessageReceived(message);
		}
	}

	// May be called once per looper, since a promise takes only one value. Calling it before
	// 'hold' is dispatched does no harm: the wait then returns at once.
	void Release() { fRelease.set_value(); }

private:
	std::atomic<bool>* fDeleted;
	bool fAgree;
	std::promise<void> fRelease;
};

}	// namespace

TEST(LooperTest, HandlesMessagesInArrivalOrderOnItsThread)
{
	MessageLog log;
	auto* looper = new LoggingLooper(&log);
	auto* handler = new LoggingHandler(&log);
	looper->AddHandler(handler);
	looper->Run();

	const int kSenders = 4;
	const int kPerSender = 500;
	std::vector<std::thread> senders;
	for (int sender = 0; sender < kSenders; sender++) {
		// Captures by value, because the loop variable moves on while the thread runs.
		senders.emplace_back([=] {
			for (int n = 0; n < kPerSender; n++) {
				BMessage message('tick');
				message.AddInt32("sender", sender);
				message.AddInt32("n", n);
				// Alternate targets share one queue and one order.
				if (n % 2 == 0)
					looper->PostMessage(&message);
				else
					looper->PostMessage(&message, handler);
			}
		});
	}
	// Once the senders are joined all 4 * 500 = 2000 messages are posted, and only their handling
	// is left to wait for.
	for (std::thread& sender : senders)
		sender.join();
	ASSERT_TRUE(log.WaitFor(kSenders * kPerSender));

	// A missing map entry starts at 0, so each sender's numbers must arrive as 0, 1, 2 and so on.
	// Only the order within one sender is fixed; the senders may interleave in any way. A missing
	// field reads as -1 and fails.
	std::map<int32, int32> next;
	for (const BMessage& message : log.Messages())
		EXPECT_EQ(next[message.GetInt32("sender", -1)]++, message.GetInt32("n", -1));
	for (int sender = 0; sender < kSenders; sender++)
		EXPECT_EQ(kPerSender, next[sender]);
	for (thread_id thread : log.Threads())
		EXPECT_EQ(looper->Thread(), thread);

	// Removing a handler needs the looper's lock, and it has to happen before Quit() takes the
	// looper away.
	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(handler);
	delete handler;
	looper->Quit();
}

TEST(LooperTest, LockKeepsTheLoopOutAndIsRecursive)
{
	MessageLog log;
	auto* looper = new LoggingLooper(&log);
	looper->Run();

	// Two locks by one thread count as 2 and need two unlocks.
	ASSERT_TRUE(looper->Lock());
	ASSERT_TRUE(looper->Lock());
	EXPECT_TRUE(looper->IsLocked());
	EXPECT_EQ(find_thread(NULL), looper->LockingThread());
	EXPECT_EQ(2, looper->CountLocks());

	// Posting only queues the message. Dispatching it needs the lock this thread holds, so the log
	// stays empty.
	looper->PostMessage('ping');
	// IsLocked() answers for the calling thread, so another thread is needed to see the lock from
	// outside. A wait of 20000 microseconds runs out, while a timeout of 0 does not wait and
	// reports B_WOULD_BLOCK instead.
	std::thread([&] {
		EXPECT_FALSE(looper->IsLocked());
		EXPECT_EQ(B_TIMED_OUT, looper->LockWithTimeout(20000));
		EXPECT_EQ(B_WOULD_BLOCK, looper->LockWithTimeout(0));
	}).join();
	EXPECT_EQ(0u, log.Count());

	looper->Unlock();
	// The count went from 2 to 1, so the loop is still kept out.
	EXPECT_EQ(0u, log.Count());
	looper->Unlock();
	ASSERT_TRUE(log.WaitFor(1));

	std::thread([&] {
		ASSERT_TRUE(looper->Lock());
		EXPECT_EQ(find_thread(NULL), looper->LockingThread());
		looper->Unlock();
	}).join();
	QuitLooper(looper);
}

TEST(LooperTest, AutolockHoldsTheLooperForItsScope)
{
	MessageLog log;
	auto* looper = new LoggingLooper(&log);
	looper->Run();
	{
		BAutolock lock(looper);
		EXPECT_TRUE(lock.IsLocked());
		EXPECT_TRUE(looper->IsLocked());
	}
	// True even if the looper's own thread holds the lock at this moment, since the question is
	// about the calling thread.
	EXPECT_FALSE(looper->IsLocked());
	EXPECT_NE(find_thread(NULL), looper->LockingThread());
	QuitLooper(looper);
}

TEST(LooperTest, QuitFromAnotherThreadReturnsOnceTheLooperIsGone)
{
	std::atomic<bool> deleted(false);
	auto* looper = new WatchedLooper(&deleted);
	thread_id thread = looper->Run();
	// Made while the looper exists; it can still be asked about its target after the looper
	// pointer has become useless.
	BMessenger messenger(looper);
	ASSERT_TRUE(messenger.IsValid());

	QuitLooper(looper);
	// Checked without waiting: a Quit() from outside returns only after the looper is deleted and
	// its thread has ended.
	EXPECT_TRUE(deleted);
	EXPECT_FALSE(messenger.IsValid());
	EXPECT_FALSE(messenger.LockTarget());
	EXPECT_EQ(B_BAD_THREAD_ID, wait_for_thread(thread, NULL));
}

TEST(LooperTest, QuitFromItsOwnThreadEndsTheLoop)
{
	std::atomic<bool> deleted(false);
	auto* looper = new WatchedLooper(&deleted);
	thread_id thread = looper->Run();
	BMessenger messenger(looper);

	EXPECT_EQ(B_OK, messenger.SendMessage('quit'));
	status_t result;
	// A send without a reply returns as soon as the message is queued, so the thread's end is what
	// makes the flag safe to check.
	wait_for_thread(thread, &result);
	EXPECT_TRUE(deleted);
	EXPECT_EQ(B_BAD_PORT_ID, messenger.SendMessage('ping'));
}

TEST(LooperTest, NeverRunLooperIsDeletedByQuit)
{
	std::atomic<bool> deleted(false);
	auto* looper = new WatchedLooper(&deleted);
	// A new looper is locked by the thread that made it.
	EXPECT_TRUE(looper->IsLocked());
	// Called directly, since the creating thread already holds the lock and there is no loop
	// thread to wait for.
	looper->Quit();
	EXPECT_TRUE(deleted);
}

TEST(LooperTest, QuitRequestedDecidesAndAnswersAWaitingSender)
{
	for (bool agree : {false, true}) {
		SCOPED_TRACE(agree);
		std::atomic<bool> deleted(false);
		auto* looper = new WatchedLooper(&deleted, agree);
		thread_id thread = looper->Run();

		BMessage reply;
		ASSERT_EQ(B_OK, BMessenger(looper).SendMessage(B_QUIT_REQUESTED, &reply));
		EXPECT_EQ((uint32)B_REPLY, reply.what);
		// The default is the opposite of the expected answer, so a reply without "result" fails in
		// both rounds.
		EXPECT_EQ(agree, reply.GetBool("result", !agree));
		if (agree) {
			// The reply can arrive before the looper is deleted, so wait for its thread first.
			wait_for_thread(thread, NULL);
			EXPECT_TRUE(deleted);
		} else {
			EXPECT_FALSE(deleted);
			QuitLooper(looper);
		}
	}
}

TEST(LooperTest, SendersWaitingOnAQuittingLooperGetNoReply)
{
	std::atomic<bool> deleted(false);
	auto* looper = new WatchedLooper(&deleted);
	thread_id thread = looper->Run();
	BMessenger messenger(looper);

	ASSERT_EQ(B_OK, messenger.SendMessage('hold'));
	// A send that wants a reply blocks its thread, and this thread has to stay free to call
	// Release().
	std::future<std::pair<status_t, uint32>> waiting = std::async(std::launch::async, [&] {
		BMessage reply;
		status_t status = messenger.SendMessage('late', &reply);
		return std::make_pair(status, reply.what);
	});
	// 'late' waits behind 'hold', whose handler quits the looper.
	ASSERT_TRUE(WaitUntil([&] { return looper->MessageQueue()->FindMessage((uint32)'late') != NULL; }));
	// Must come after 'late' was seen in the queue. Released earlier, the looper could be gone
	// before the send, which would then fail instead of going unanswered.
	looper->Release();
	wait_for_thread(thread, NULL);
	EXPECT_TRUE(deleted);

	auto [status, what] = waiting.get();
	// The delivery itself succeeded; only the reply's what tells that nobody answered.
	EXPECT_EQ(B_OK, status);
	EXPECT_EQ((uint32)B_NO_REPLY, what);
}

TEST(LooperTest, UnknownMessagesFollowTheHandlerChain)
{
	MessageLog first;
	MessageLog second;
	auto* looper = new BLooper("chain");
	auto* a = new ChainHandler('a', &first);
	auto* b = new ChainHandler('b', &second);
	looper->AddHandler(a);
	looper->AddHandler(b);
	EXPECT_EQ(looper, a->NextHandler());
	// The chain is now a, b, looper. AddHandler() had pointed a straight at the looper.
	a->SetNextHandler(b);
	looper->Run();
	BMessenger toA(a);

	BMessage reply;
	// Waiting for the reply also waits until the handlers are done with the message, so the logs
	// can be read at once.
	ASSERT_EQ(B_OK, toA.SendMessage('b', &reply));
	EXPECT_EQ(1u, second.Count());
	EXPECT_EQ(0u, first.Count());
	// Nobody takes 'zzzz': the end of the chain says so.
	ASSERT_EQ(B_OK, toA.SendMessage('zzzz', &reply));
	EXPECT_EQ((uint32)B_MESSAGE_NOT_UNDERSTOOD, reply.what);

	ASSERT_TRUE(looper->Lock());
	// Taking b out must also mend a's link, or a would keep pointing at a deleted handler.
	looper->RemoveHandler(b);
	EXPECT_EQ(looper, a->NextHandler());
	delete b;
	delete a;
	// Deleting a took it off the looper, which counts itself as its one remaining handler.
	EXPECT_EQ(1, looper->CountHandlers());
	looper->Quit();
}

TEST(LooperTest, PostMessageTargets)
{
	MessageLog looperLog;
	MessageLog handlerLog;
	MessageLog preferredLog;
	auto* looper = new LoggingLooper(&looperLog);
	auto* handler = new LoggingHandler(&handlerLog);
	auto* preferred = new LoggingHandler(&preferredLog);
	auto* other = new BLooper("other");
	auto* stranger = new BHandler("stranger");
	// This looper is not run, so the test thread still holds its lock from construction and can
	// add handlers and quit without calling Lock().
	other->AddHandler(stranger);
	looper->AddHandler(handler);
	looper->AddHandler(preferred);
	looper->SetPreferredHandler(preferred);
	EXPECT_EQ(preferred, looper->PreferredHandler());
	looper->Run();

	BMessage message('post');
	// No handler means the looper itself, a NULL handler means the preferred one, and a named
	// handler gets its own message, so each log ends up with one entry.
	EXPECT_EQ(B_OK, looper->PostMessage(&message));
	EXPECT_EQ(B_OK, looper->PostMessage(&message, NULL));
	EXPECT_EQ(B_OK, looper->PostMessage('post', handler));
	EXPECT_EQ(B_MISMATCHED_VALUES, looper->PostMessage(&message, stranger));
	EXPECT_EQ(B_BAD_VALUE, looper->PostMessage((BMessage*)NULL));
	ASSERT_TRUE(looperLog.WaitFor(1));
	ASSERT_TRUE(preferredLog.WaitFor(1));
	ASSERT_TRUE(handlerLog.WaitFor(1));

	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(preferred);
	EXPECT_EQ(NULL, looper->PreferredHandler());
	looper->RemoveHandler(handler);
	looper->Quit();
	delete handler;
	delete preferred;
	EXPECT_EQ(1u, looperLog.Count());
	other->Quit();
	// A quitting looper lets go of its handlers without deleting them.
	EXPECT_EQ(NULL, stranger->Looper());
	delete stranger;
}

TEST(LooperTest, HandlerRemovedAfterPostingGetsNothing)
{
	MessageLog looperLog;
	MessageLog handlerLog;
	auto* looper = new LoggingLooper(&looperLog);
	auto* handler = new LoggingHandler(&handlerLog);
	looper->AddHandler(handler);
	looper->Run();

	// Locks the looper through its handler, so 'gone' stays queued until the handler has been
	// removed.
	ASSERT_TRUE(handler->LockLooper());
	looper->PostMessage('gone', handler);
	looper->RemoveHandler(handler);
	looper->PostMessage('mark');
	looper->Unlock();
	// 'mark' is queued behind 'gone', so once it is logged 'gone' has been dealt with and the zero
	// below is final.
	ASSERT_TRUE(looperLog.WaitFor(1));
	EXPECT_EQ(0u, handlerLog.Count());
	EXPECT_EQ(NULL, handler->Looper());
	EXPECT_FALSE(handler->LockLooper());
	status_t status;
	BMessenger stale(handler, NULL, &status);
	EXPECT_EQ(B_BAD_HANDLER, status);
	delete handler;
	QuitLooper(looper);
}

TEST(LooperTest, CurrentMessageCanBeKeptPastDispatch)
{
	class Keeper : public BLooper {
	public:
		void MessageReceived(BMessage* message) override
		{
			fSawCurrent = CurrentMessage() == message;
			fSawSelf = LooperForThread(find_thread(NULL)) == this;
			// Takes the message over from the looper, which would otherwise delete it after
			// dispatch.
			fKept = DetachCurrentMessage();
			// Set last: it publishes the plain pointer fKept to the waiting test.
			fDone.set_value();
		}

		std::promise<void> fDone;
		std::atomic<bool> fSawCurrent{false};
		std::atomic<bool> fSawSelf{false};
		BMessage* fKept = NULL;
	};

	auto* looper = new Keeper;
	std::future<void> done = looper->fDone.get_future();
	looper->Run();
	BMessage message('keep');
	message.AddString("text", "still here");
	looper->PostMessage(&message);
	done.wait();
	// The future is ready while MessageReceived() is still running; the lock waits until the
	// dispatch is over.
	ASSERT_TRUE(looper->Lock());
	EXPECT_TRUE(looper->fSawCurrent);
	EXPECT_TRUE(looper->fSawSelf);
	ASSERT_NE(nullptr, looper->fKept);
	EXPECT_TRUE(looper->fKept->WasDelivered());
	EXPECT_STREQ("still here", looper->fKept->GetString("text", ""));
	EXPECT_EQ(NULL, looper->CurrentMessage());
	// The detached message belongs to the test, and its pointer is a member of the looper, so it
	// goes before Quit().
	delete looper->fKept;
	looper->Quit();
}

TEST(LooperTest, QueueDrainedRunsWhenIdleAfterWakeUpAndOnItsTimeout)
{
	class Idler : public BLooper {
	public:
		Idler(bigtime_t wait) : fWait(wait) {}
		// The returned value is how long, in microseconds, the looper may sleep before it calls
		// the hook again.
		bigtime_t QueueDrained() override
		{
			fCalls++;
			return fWait;
		}
		using BLooper::WakeUp;
		std::atomic<int> fCalls{0};

	private:
		bigtime_t fWait;
	};

	auto* sleeper = new Idler(B_INFINITE_TIMEOUT);
	sleeper->Run();
	ASSERT_TRUE(WaitUntil([&] { return sleeper->fCalls >= 1; }));
	// With an infinite timeout only the wake-up can raise the count past this value.
	int before = sleeper->fCalls;
	sleeper->WakeUp();
	EXPECT_TRUE(WaitUntil([&] { return sleeper->fCalls > before; }));
	QuitLooper(sleeper);

	// With a timeout the hook comes back by itself, with no message at all.
	auto* ticker = new Idler(1000);
	ticker->Run();
	EXPECT_TRUE(WaitUntil([&] { return ticker->fCalls >= 5; }));
	QuitLooper(ticker);
}

TEST(LooperTest, SendingWhileHoldingAQueueLockBlocksNobody)
{
	MessageLog firstLog;
	MessageLog secondLog;
	auto* first = new LoggingLooper(&firstLog, "first");
	auto* second = new LoggingLooper(&secondLog, "second");
	first->Run();
	second->Run();
	BMessenger toFirst(first);
	BMessenger toSecond(second);

	// One thread holds the first looper's queue while another sends to it;
	// the holder must still be able to send elsewhere.
	ASSERT_TRUE(first->MessageQueue()->Lock());
	std::future<status_t> blocked = std::async(std::launch::async,
		[&] { return toFirst.SendMessage('wait'); });
	// Gives the first sender 20 milliseconds to run into the held queue lock.
	snooze(20000);
	std::future<status_t> other = std::async(std::launch::async,
		[&] { return toSecond.SendMessage('free'); });
	// Sending from a separate thread turns a deadlock into a timeout after ten seconds.
	ASSERT_EQ(std::future_status::ready, other.wait_for(std::chrono::seconds(10)));
	EXPECT_EQ(B_OK, other.get());
	// Has to be unlocked by the thread that locked it, and before blocked.get(), which could
	// otherwise wait forever.
	first->MessageQueue()->Unlock();
	EXPECT_EQ(B_OK, blocked.get());
	EXPECT_TRUE(firstLog.WaitFor(1));
	EXPECT_TRUE(secondLog.WaitFor(1));
	QuitLooper(first);
	QuitLooper(second);
}

TEST(MessageQueueTest, FindsAndRemovesInOrder)
{
	BMessageQueue queue;
	BMessage* first = new BMessage('a');
	BMessage* second = new BMessage('b');
	BMessage* third = new BMessage('a');
	queue.AddMessage(first);
	queue.AddMessage(second);
	queue.AddMessage(third);

	EXPECT_EQ(3, queue.CountMessages());
	// A bare index counts every message. Together with a what it counts only the matching ones, so
	// 'a' at 1 is the third message and 'a' at 2 is none.
	EXPECT_EQ(second, queue.FindMessage(1));
	EXPECT_EQ(third, queue.FindMessage('a', 1));
	EXPECT_EQ(NULL, queue.FindMessage('a', 2));
	EXPECT_EQ(NULL, queue.FindMessage(3));
	// Removing only unlinks the message. Deleting it is left to the caller, as with NextMessage().
	queue.RemoveMessage(second);
	delete second;
	EXPECT_EQ(first, queue.NextMessage());
	delete first;
	EXPECT_EQ(third, queue.NextMessage());
	delete third;
	EXPECT_TRUE(queue.IsEmpty());
	EXPECT_EQ(NULL, queue.NextMessage());

	EXPECT_TRUE(queue.Lock());
	EXPECT_TRUE(queue.IsLocked());
	queue.Unlock();
	EXPECT_FALSE(queue.IsLocked());
}
