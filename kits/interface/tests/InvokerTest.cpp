/*
 * Checks what BInvoker adds to the message it sends and what it returns when it cannot send. A
 * MessageSink serves as the target and records arrivals in the fixture's log, so a test waits for
 * the expected number before taking them. The sink is quit before the fixture and its log go away.
 */
#include <Button.h>
#include <Invoker.h>
#include <Message.h>

#include "ControlTesting.h"

#include <gtest/gtest.h>

namespace {

class InvokerTest : public ::testing::Test {
protected:
	TempBootRoot fRoot;
	MessageLog fLog;
};

}	// namespace


TEST_F(InvokerTest, InvokeSendsACopyWithTheTimeAndItselfAsSource)
{
	MessageSink* sink = MessageSink::Start(&fLog);
	BInvoker invoker(new BMessage('cmd1'), sink);
	EXPECT_EQ((uint32)'cmd1', invoker.Command());
	EXPECT_EQ(sink, invoker.Target());
	EXPECT_TRUE(invoker.IsTargetLocal());

	// Read before the first Invoke(), so the stamp cannot be earlier. A missing "when" reads as 0
	// and fails the comparison too.
	bigtime_t before = system_time();
	EXPECT_EQ(B_OK, invoker.Invoke());
	BMessage other('cmd2');
	other.AddString("kept", "yes");
	EXPECT_EQ(B_OK, invoker.Invoke(&other));
	ASSERT_TRUE(fLog.WaitFor(2));
	std::vector<BMessage> messages = fLog.Take();
	ASSERT_EQ(2u, messages.size());
	EXPECT_EQ((uint32)'cmd1', messages[0].what);
	EXPECT_GE(messages[0].GetInt64("when", 0), before);
	EXPECT_EQ(&invoker, PointerAt(messages[0], "source"));
	EXPECT_EQ((uint32)'cmd2', messages[1].what);
	EXPECT_STREQ("yes", messages[1].GetString("kept", ""));
	// The message given stays as it was.
	EXPECT_FALSE(other.HasInt64("when"));
	EXPECT_FALSE(other.HasPointer("source"));
	sink->QuitSink();
}

// A caller's own "source" stays first; the invoker comes after it.
TEST_F(InvokerTest, AnExistingSourceStaysFirstAndTheInvokerIsAppended)
{
	MessageSink* sink = MessageSink::Start(&fLog);
	// Only the address of this variable matters; it stands for any object a caller might name as
	// source.
	int callerObject = 0;
	BMessage* message = new BMessage('them');
	message->AddPointer("source", &callerObject);
	BButton button(BRect(0, 0, 50, 20), "Activate", "Activate the Theme", message);
	button.SetTarget(sink);
	EXPECT_EQ(B_OK, button.Invoke());
	ASSERT_TRUE(fLog.WaitFor(1));
	BMessage sent = fLog.Take()[0];
	EXPECT_EQ(&callerObject, PointerAt(sent, "source", 0));
	EXPECT_EQ(&button, PointerAt(sent, "source", 1));
	sink->QuitSink();
}

TEST_F(InvokerTest, RefusalsWithoutMessageOrTarget)
{
	BInvoker bare;
	EXPECT_EQ(B_BAD_VALUE, bare.Invoke());
	EXPECT_EQ(0u, bare.Command());

	MessageSink* sink = MessageSink::Start(&fLog);
	BInvoker invoker(new BMessage('gone'), sink);
	// The target goes while the invoker still refers to it, so the failure shows up only when
	// sending.
	sink->QuitSink();
	EXPECT_EQ(B_BAD_PORT_ID, invoker.Invoke());

	// Without a target only failure is required, not a particular error code.
	BInvoker untargeted(new BMessage('none'), NULL);
	EXPECT_NE(B_OK, untargeted.Invoke());

	// Replacing the message deletes the old one (ASan watches for leaks).
	invoker.SetMessage(new BMessage('new1'));
	EXPECT_EQ((uint32)'new1', invoker.Command());
	invoker.SetMessage(NULL);
	EXPECT_EQ(NULL, invoker.Message());
}
