/*
 * Runs BMessageRunner objects against live looper threads and counts what reaches a MessageLog.
 * The tests that expect messages wait for a given number, and most then sleep for many intervals
 * so that a surplus message would show in the count. A runner that has finished, was refused or
 * has lost its target is recognized by B_BAD_VALUE from GetInfo().
 */
#include <Looper.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Messenger.h>

#include "MessageLog.h"

#include <gtest/gtest.h>

namespace {

// Runners here tick every millisecond; the checks are about how many
// messages come, never about when.
const bigtime_t kInterval = 1000;

// A running looper with its log and a messenger to it. The looper writes through a pointer to the
// log member, which is destroyed only after the destructor body has told the looper to quit.
struct Target {
	Target()
	{
		looper = new LoggingLooper(&log, "runner target");
		looper->Run();
		messenger = BMessenger(looper);
	}

	~Target()
	{
		// Quit() needs the lock and frees the looper itself, so no delete follows.
		if (looper->Lock())
			looper->Quit();
	}

	MessageLog log;
	BLooper* looper;
	BMessenger messenger;
};

}	// namespace

TEST(MessageRunnerTest, SendsCountMessagesThenStops)
{
	Target target;
	BMessage tick('tick');
	tick.AddInt32("payload", 42);
	BMessageRunner runner(target.messenger, &tick, kInterval, 3);
	ASSERT_EQ(B_OK, runner.InitCheck());
	ASSERT_TRUE(target.log.WaitFor(3));
	// Plenty of intervals for a fourth message that must not come.
	snooze(30 * kInterval);
	EXPECT_EQ(3u, target.log.Count());
	for (const BMessage& message : target.log.Messages()) {
		EXPECT_EQ((uint32)'tick', message.what);
		EXPECT_EQ(42, message.GetInt32("payload", 0));
	}
	bigtime_t interval;
	int32 count;
	// With its three messages sent the runner is spent, and GetInfo() fails instead of reporting a
	// count of 0.
	EXPECT_EQ(B_BAD_VALUE, runner.GetInfo(&interval, &count));
}

TEST(MessageRunnerTest, RunsForEverUntilDeleted)
{
	Target target;
	BMessage tick('tick');
	auto* runner = new BMessageRunner(target.messenger, &tick, kInterval);
	bigtime_t interval = 0;
	int32 count = 0;
	ASSERT_EQ(B_OK, runner->GetInfo(&interval, &count));
	EXPECT_EQ(kInterval, interval);
	// Without a count argument the runner has no limit, which is reported as -1.
	EXPECT_EQ(-1, count);
	ASSERT_TRUE(target.log.WaitFor(20));
	delete runner;
	// Every tick sent before the deletion is queued ahead of the mark.
	target.looper->PostMessage('mark');
	std::vector<uint32> whats;
	// The number of ticks ahead of the mark is unknown, so WaitFor() cannot be used. This polls
	// for about ten seconds at most; back() needs a non-empty list, which the 20 ticks awaited
	// above provide.
	for (int i = 0; i < 10000; i++) {
		whats = target.log.Whats();
		if (whats.back() == 'mark')
			break;
		snooze(1000);
	}
	ASSERT_EQ((uint32)'mark', whats.back());
	snooze(30 * kInterval);
	EXPECT_EQ(whats.size(), target.log.Count());
}

TEST(MessageRunnerTest, CountAndIntervalCanChange)
{
	Target target;
	BMessage tick('tick');
	// Slow enough that nothing comes before the count is set.
	BMessageRunner runner(target.messenger, &tick, 10000000);
	ASSERT_EQ(B_OK, runner.SetCount(2));
	ASSERT_EQ(B_OK, runner.SetInterval(kInterval));
	bigtime_t interval = 0;
	int32 count = 0;
	ASSERT_EQ(B_OK, runner.GetInfo(&interval, &count));
	EXPECT_EQ(kInterval, interval);
	// Ticks may already have gone out at the new interval, so only an upper bound holds for the
	// remaining count.
	EXPECT_LE(count, 2);
	ASSERT_TRUE(target.log.WaitFor(2));
	snooze(30 * kInterval);
	EXPECT_EQ(2u, target.log.Count());
	// Both messages are sent, and a finished runner cannot be started again by a new count or
	// interval.
	EXPECT_EQ(B_BAD_VALUE, runner.SetCount(5));
	EXPECT_EQ(B_BAD_VALUE, runner.SetInterval(kInterval));
}

TEST(MessageRunnerTest, RepliesGoToReplyTo)
{
	// The target answers each tick; the answers land in the reply looper.
	class Answering : public BLooper {
	public:
		void MessageReceived(BMessage* message) override { message->SendReply('ansr'); }
	};
	auto* answering = new Answering;
	answering->Run();
	Target replies;

	BMessage tick('tick');
	BMessageRunner runner(BMessenger(answering), &tick, kInterval, 2, replies.messenger);
	ASSERT_TRUE(replies.log.WaitFor(2));
	for (uint32 what : replies.log.Whats())
		EXPECT_EQ((uint32)'ansr', what);
	for (bool isReply : replies.log.Replies())
		EXPECT_TRUE(isReply);
	ASSERT_TRUE(answering->Lock());
	answering->Quit();
}

TEST(MessageRunnerTest, RefusesWhatCannotRun)
{
	Target target;
	BMessage tick('tick');
	BLooper* gone = new BLooper("gone");
	// Made while the looper still exists, so this messenger names a target that then goes away,
	// unlike the empty BMessenger() in the table.
	BMessenger goneMessenger(gone);
	gone->Quit();

	struct Case {
		const char* name;
		BMessenger messenger;
		const BMessage* message;
		bigtime_t interval;
		int32 count;
	} cases[] = {
		{"no message", target.messenger, NULL, kInterval, 1},
		{"zero interval", target.messenger, &tick, 0, 1},
		{"negative interval", target.messenger, &tick, -5, 1},
		{"zero count", target.messenger, &tick, kInterval, 0},
		{"no target", BMessenger(), &tick, kInterval, 1},
		{"gone target", goneMessenger, &tick, kInterval, 1},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		BMessageRunner runner(test.messenger, test.message, test.interval, test.count);
		EXPECT_EQ(B_BAD_VALUE, runner.InitCheck());
		EXPECT_EQ(B_BAD_VALUE, runner.GetInfo(NULL, NULL));
	}
	snooze(10 * kInterval);
	// Four of the refused runners named the live looper, and none of them may have sent it
	// anything.
	EXPECT_EQ(0u, target.log.Count());
}

TEST(MessageRunnerTest, StopsWhenItsTargetIsGone)
{
	auto* target = new BLooper("short-lived");
	target->Run();
	BMessage tick('tick');
	BMessageRunner runner(BMessenger(target), &tick, kInterval);
	ASSERT_TRUE(target->Lock());
	target->Quit();
	bool stopped = false;
	// The runner need not notice the loss at once, so it is polled for about five seconds.
	for (int i = 0; i < 5000 && !stopped; i++) {
		stopped = runner.GetInfo(NULL, NULL) == B_BAD_VALUE;
		snooze(1000);
	}
	EXPECT_TRUE(stopped);
}
