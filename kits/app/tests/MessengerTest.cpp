/*
 * Sends messages between threads through BMessenger and checks construction errors, synchronous
 * and asynchronous replies, waits that end unanswered, vanished targets and messengers stored in
 * message fields. In the echo tests an EchoHandler on its own looper thread answers and notes in a
 * Seen record what it saw. The test thread reads that record after taking the looper's lock,
 * because a reply can arrive while the handler is still working.
 */
#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>

#include "MessageLog.h"

#include <atomic>
#include <future>

#include <gtest/gtest.h>

namespace {

// Quit() needs the lock and frees the looper. The function returns void because ASSERT_TRUE leaves
// it with a plain return.
void
QuitLooper(BLooper* looper)
{
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}

// What the echo handler saw of the delivery, read after the reply came.
struct Seen {
	// The defaults are the opposite of what the synchronous test expects, so a handler that did
	// not run cannot pass it.
	bool delivered = false;
	bool waiting = false;
	bool remote = true;
	bool waitingAfterReply = true;
	status_t firstReply = B_ERROR;
	status_t secondReply = B_ERROR;
	status_t selfWait = B_ERROR;
};

// Answers 'echo' with 'ecco' and the same "text"; keeps 'keep' without
// answering; sends 'self' synchronously to its own looper.
class EchoHandler : public BHandler {
public:
	// The handler only borrows the record, which has to outlive it; EchoLooper holds both.
	EchoHandler(Seen* seen) : BHandler("echo"), fSeen(seen) {}
	~EchoHandler() override { delete fKept; }

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case 'echo': {
				fSeen->delivered = message->WasDelivered();
				fSeen->waiting = message->IsSourceWaiting();
				fSeen->remote = message->IsSourceRemote();
				BMessage reply('ecco');
				reply.AddString("text", message->GetString("text", ""));
				fSeen->firstReply = message->SendReply(&reply);
				fSeen->waitingAfterReply = message->IsSourceWaiting();
				// The same answer is sent twice on purpose. The result depends on the sender:
				// B_DUPLICATE_REPLY if it was waiting, B_OK if it was not.
				fSeen->secondReply = message->SendReply(&reply);
				break;
			}
			case 'keep':
				// The looper deletes a message once it is handled. Detaching hands ownership to
				// this handler, so the message stays unanswered until fKept is deleted.
				fKept = Looper()->DetachCurrentMessage();
				break;
			case 'self': {
				BMessage reply;
				// This runs in the looper's own thread, which would also have to handle the
				// 'echo'. The send must therefore fail instead of waiting for itself.
				fSeen->selfWait = BMessenger(this).SendMessage('echo', &reply);
				break;
			}
			default:
				BHandler::MessageReceived(message);
		}
	}

	BMessage* fKept = NULL;

private:
	Seen* fSeen;
};

struct EchoLooper {
	EchoLooper()
	{
		looper = new BLooper("echo looper");
		handler = new EchoHandler(&seen);
		looper->AddHandler(handler);
		looper->Run();
	}

	~EchoLooper()
	{
		if (looper->Lock()) {
			// The handler is detached before the looper quits, because it is deleted separately
			// below.
			looper->RemoveHandler(handler);
			looper->Quit();
		}
		delete handler;
	}

	Seen seen;
	BLooper* looper;
	EchoHandler* handler;
};

}	// namespace

TEST(MessengerTest, LocalConstructionErrors)
{
	// Neither looper is run: a messenger can be made as soon as its handler is attached to a
	// looper.
	BLooper* looper = new BLooper("owner");
	BLooper* other = new BLooper("other");
	BHandler loose("loose");
	BHandler* attached = new BHandler("attached");
	looper->AddHandler(attached);

	struct Case {
		const char* name;
		const BHandler* handler;
		const BLooper* looper;
		status_t expected;
	} cases[] = {
		{"neither", NULL, NULL, B_BAD_VALUE},
		{"handler without looper", &loose, NULL, B_BAD_HANDLER},
		{"handler of another looper", attached, other, B_MISMATCHED_VALUES},
		{"handler", attached, NULL, B_OK},
		{"handler and its looper", attached, looper, B_OK},
		{"preferred handler", NULL, looper, B_OK},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		status_t status = B_ERROR;
		BMessenger messenger(test.handler, test.looper, &status);
		EXPECT_EQ(test.expected, status);
		EXPECT_EQ(test.expected == B_OK, messenger.IsValid());
		EXPECT_EQ(test.expected == B_OK ? current_team() : -1, messenger.Team());
		if (test.expected == B_OK) {
			BLooper* targetLooper = NULL;
			// Target() returns the handler that was given, which is NULL for the preferred
			// handler, while the looper is filled in for each valid case.
			EXPECT_EQ(test.handler, messenger.Target(&targetLooper));
			EXPECT_EQ(looper, targetLooper);
			EXPECT_TRUE(messenger.IsTargetLocal());
		}
	}
	// A messenger to a certain handler differs from one to the looper's preferred handler, though
	// both lead to the same looper. Naming the looper along with the handler makes no difference.
	EXPECT_NE(BMessenger(attached), BMessenger(NULL, looper));
	EXPECT_EQ(BMessenger(attached), BMessenger(attached, looper));

	looper->Quit();
	other->Quit();
	delete attached;
}

TEST(MessengerTest, SynchronousReplyCarriesTheExchange)
{
	EchoLooper echo;
	BMessenger messenger(echo.handler);
	BMessage message('echo');
	message.AddString("text", "hello");
	BMessage reply;
	ASSERT_EQ(B_OK, messenger.SendMessage(&message, &reply));

	EXPECT_EQ((uint32)'ecco', reply.what);
	EXPECT_STREQ("hello", reply.GetString("text", ""));
	EXPECT_TRUE(reply.IsReply());
	EXPECT_TRUE(reply.WasDelivered());
	// The reply keeps the message it answers, and the sender can read it through Previous().
	ASSERT_NE(nullptr, reply.Previous());
	EXPECT_EQ((uint32)'echo', reply.Previous()->what);
	EXPECT_STREQ("hello", reply.Previous()->GetString("text", ""));

	// The handler goes on after answering: its looper's lock says when it
	// is done.
	ASSERT_TRUE(echo.looper->Lock());
	echo.looper->Unlock();
	EXPECT_TRUE(echo.seen.delivered);
	EXPECT_TRUE(echo.seen.waiting);
	EXPECT_FALSE(echo.seen.remote);
	EXPECT_EQ(B_OK, echo.seen.firstReply);
	EXPECT_FALSE(echo.seen.waitingAfterReply);
	EXPECT_EQ(B_DUPLICATE_REPLY, echo.seen.secondReply);
	// The message that was sent is the caller's and was never delivered.
	EXPECT_FALSE(message.WasDelivered());
}

TEST(MessengerTest, AsynchronousReplyGoesToTheReplyHandler)
{
	EchoLooper echo;
	MessageLog log;
	auto* replies = new LoggingLooper(&log, "replies");
	auto* replyHandler = new LoggingHandler(&log);
	replies->AddHandler(replyHandler);
	replies->Run();

	BMessage message('echo');
	message.AddString("text", "later");
	// A handler as the second argument, in place of a reply message, selects the form that returns
	// without waiting for an answer.
	ASSERT_EQ(B_OK, BMessenger(echo.handler).SendMessage(&message, replyHandler));
	ASSERT_TRUE(log.WaitFor(1));
	// Messages() returns copies, which have lost their delivery record. Whether this was a reply
	// has to be read from Replies(), which the log noted on arrival.
	BMessage reply = log.Messages()[0];
	EXPECT_EQ((uint32)'ecco', reply.what);
	EXPECT_TRUE(log.Replies()[0]);
	EXPECT_STREQ("later", reply.GetString("text", ""));
	ASSERT_TRUE(echo.looper->Lock());
	echo.looper->Unlock();
	EXPECT_FALSE(echo.seen.waiting);
	EXPECT_EQ(B_OK, echo.seen.firstReply);
	// Nobody waits, so a second answer is allowed.
	EXPECT_EQ(B_OK, echo.seen.secondReply);

	ASSERT_TRUE(replies->Lock());
	replies->RemoveHandler(replyHandler);
	replies->Quit();
	delete replyHandler;
}

TEST(MessengerTest, WaitsEndWithoutAnAnswer)
{
	EchoLooper echo;
	BMessenger messenger(echo.handler);
	BMessage keep('keep');
	// The code 'none' shows whether a call that failed has written to the reply. Of the two
	// timeouts below, the one for delivery is infinite and the one for the answer is 20000
	// microseconds, or 20 ms.
	BMessage reply('none');
	// Kept unanswered: only the reply timeout ends the wait, and the reply
	// is left alone.
	EXPECT_EQ(B_TIMED_OUT, messenger.SendMessage(&keep, &reply, B_INFINITE_TIMEOUT, 20000));
	EXPECT_EQ((uint32)'none', reply.what);

	// Its own looper's thread could never answer itself; and 'self' itself
	// is deleted unanswered, which answers it with B_NO_REPLY.
	BMessage self('self');
	ASSERT_EQ(B_OK, messenger.SendMessage(&self, &reply));
	EXPECT_EQ((uint32)B_NO_REPLY, reply.what);
	ASSERT_TRUE(echo.looper->Lock());
	// The lock stays held from here until the kept message is gone, so the handler cannot run and
	// change fKept meanwhile.
	EXPECT_EQ(B_WOULD_BLOCK, echo.seen.selfWait);

	// The kept message is answered with B_NO_REPLY when it goes, long after
	// its sender gave up: nothing is left to receive it.
	delete echo.handler->fKept;
	// The handler's destructor deletes fKept as well, so it must not find the old pointer.
	echo.handler->fKept = NULL;
	echo.looper->Unlock();
}

TEST(MessengerTest, GoneTargetsAreReported)
{
	MessageLog log;
	auto* looper = new LoggingLooper(&log);
	auto* handler = new LoggingHandler(&log);
	looper->AddHandler(handler);
	looper->Run();
	// Both messengers are made while their targets exist. Removing the handler first gives
	// B_BAD_HANDLER, since its looper still runs; quitting the looper then gives B_BAD_PORT_ID.
	BMessenger toLooper(looper);
	BMessenger toHandler(handler);

	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(handler);
	looper->Unlock();
	BMessage reply;
	EXPECT_EQ(B_BAD_HANDLER, toHandler.SendMessage('lost'));
	EXPECT_EQ(B_BAD_HANDLER, toHandler.SendMessage('lost', &reply));
	EXPECT_EQ(NULL, toHandler.Target(NULL));

	QuitLooper(looper);
	delete handler;
	EXPECT_FALSE(toLooper.IsValid());
	EXPECT_EQ(B_BAD_PORT_ID, toLooper.SendMessage('lost'));
	EXPECT_EQ(B_BAD_PORT_ID, toLooper.SendMessage('lost', &reply));
	// Preset to the old pointer, which is not followed, so the check shows that Target() itself
	// sets it to NULL.
	BLooper* target = looper;
	EXPECT_EQ(NULL, toLooper.Target(&target));
	EXPECT_EQ(NULL, target);
	EXPECT_EQ(B_BAD_PORT_ID, BMessenger().SendMessage('none'));
	// The looper logs too, so this also rules out that a message for the removed handler fell
	// through to it.
	EXPECT_EQ(0u, log.Count());
}

TEST(MessengerTest, MessengerFieldsRoundTrip)
{
	EchoLooper echo;
	BMessenger toHandler(echo.handler);
	BMessenger toPreferred(NULL, echo.looper);

	BMessage message('msgr');
	ASSERT_EQ(B_OK, message.AddMessenger("target", toHandler));
	ASSERT_EQ(B_OK, message.AddMessenger("target", toPreferred));
	EXPECT_TRUE(message.HasMessenger("target", 1));
	EXPECT_FALSE(message.HasMessenger("target", 2));

	ssize_t size = message.FlattenedSize();
	std::vector<char> buffer(size);
	ASSERT_EQ(B_OK, message.Flatten(buffer.data(), size));
	BMessage copy;
	ASSERT_EQ(B_OK, copy.Unflatten(buffer.data(), size));

	BMessenger found;
	ASSERT_EQ(B_OK, copy.FindMessenger("target", &found));
	EXPECT_EQ(toHandler, found);
	ASSERT_EQ(B_OK, copy.FindMessenger("target", 1, &found));
	// The aim at the preferred handler survives flattening and does not turn into a certain
	// handler.
	EXPECT_EQ(toPreferred, found);
	EXPECT_EQ(B_BAD_INDEX, copy.FindMessenger("target", 2, &found));

	// A messenger read back reaches its target.
	ASSERT_EQ(B_OK, copy.FindMessenger("target", &found));
	BMessage echoMessage('echo');
	BMessage reply;
	ASSERT_EQ(B_OK, found.SendMessage(&echoMessage, &reply));
	EXPECT_EQ((uint32)'ecco', reply.what);

	// An empty messenger is a value that can be stored: finding it succeeds, and only IsValid()
	// tells that it has no target.
	ASSERT_EQ(B_OK, copy.ReplaceMessenger("target", 1, BMessenger()));
	ASSERT_EQ(B_OK, copy.FindMessenger("target", 1, &found));
	EXPECT_FALSE(found.IsValid());

	// A field of that type but not of a messenger's size is refused.
	BMessage odd;
	char bytes[5] = {};
	// AddData() accepts 5 bytes under this type, so the size is checked when the field is read,
	// with B_BAD_DATA as the result.
	ASSERT_EQ(B_OK, odd.AddData("target", B_MESSENGER_TYPE, bytes, sizeof(bytes)));
	EXPECT_EQ(B_BAD_DATA, odd.FindMessenger("target", &found));
	EXPECT_EQ(B_NAME_NOT_FOUND, odd.FindMessenger("other", &found));
}
