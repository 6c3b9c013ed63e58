/*
 * Tests the server's list of running applications: registering, looking up, launch rules,
 * delivering messages, launching, and clean-up when a client dies. Two parties are needed, so this
 * process registers through its default ServerLink while a TestClientProcess, steered by text
 * lines, plays the other application. An application's team is the process id of its client, which
 * lets the tests compare teams with getpid() and Pid(). Register() returns the server's verdict
 * and Apps() shows what the list then holds.
 */
#include "DesktopTest.h"

#include <OS.h>

#include <BootRoot.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

#include "TestClientProcess.h"

#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>

using namespace kit::protocol;

namespace {

// Registers this process as an application. `team` receives the team in the reply, which is this
// process on success and the running instance when the launch is refused, or -1 if the reply names
// none.
status_t
Register(const char* signature, uint32 flags, const std::string& path, int32* team = NULL)
{
	BMessage request(kRegisterApp);
	request.AddString(kFieldSignature, signature);
	request.AddUInt32(kFieldFlags, flags);
	request.AddString(kFieldPath, path.c_str());
	BMessage reply;
	status_t status = kit::ServerLink::Default().Request(request, &reply);
	if (team != NULL)
		*team = reply.GetInt32(kFieldTeam, -1);
	return status;
}

// "status team" from the test client.
std::pair<status_t, int32>
Answer(const std::string& line)
{
	// An empty line leaves the status at 1, which is not B_OK, so a client that gave no answer
	// does not pass for a success. An answer without a team keeps -1.
	std::istringstream words(line);
	long status = 1;
	int32 team = -1;
	words >> status >> team;
	return { (status_t)status, team };
}

}	// namespace

typedef DesktopTest RosterTest;

TEST_F(RosterTest, TwoProcessesSeeEachOthersApplications)
{
	TestClientProcess other;
	EXPECT_EQ(std::make_pair((status_t)B_OK, (int32)other.Pid()),
		Answer(other.Ask("register application/x-vnd.test-other 1 /bin/other")));
	int32 team;
	ASSERT_EQ(B_OK, Register("application/x-vnd.test-self", kLaunchMultiple, "/bin/self", &team));
	EXPECT_EQ(getpid(), team);

	// The list is expected in order of registration: the other process first, then this one.
	auto apps = Apps();
	ASSERT_EQ(2u, apps.size());
	EXPECT_EQ(std::make_pair((int32)other.Pid(), std::string("application/x-vnd.test-other")),
		apps[0]);
	EXPECT_EQ(std::make_pair((int32)getpid(), std::string("application/x-vnd.test-self")),
		apps[1]);

	// By signature (in any letter case) and by team.
	BMessage bySignature(kGetAppList);
	bySignature.AddString(kFieldSignature, "Application/X-VND.Test-Other");
	BMessage found = Ask(bySignature);
	EXPECT_EQ(other.Pid(), found.GetInt32(kFieldTeam, -1));
	EXPECT_STREQ("/bin/other", found.GetString(kFieldPath, ""));
	// No second team in the reply: the search returned the match alone, not the whole list.
	EXPECT_FALSE(found.HasInt32(kFieldTeam, 1));
	BMessage byTeam(kGetAppList);
	byTeam.AddInt32(kFieldTeam, getpid());
	EXPECT_STREQ("application/x-vnd.test-self", Ask(byTeam).GetString(kFieldSignature, ""));

	EXPECT_EQ("0", other.Ask("unregister"));
	EXPECT_EQ(1u, Apps().size());
}

// Each case has one application running and a newcomer asking to register. Single launch goes by
// the executable: "application/x-b" is refused because /bin/a already runs, whatever its
// signature. Exclusive launch goes by the signature, in any letter case, and holds if either side
// asks for it, so a different executable does not help. The last case shares only the executable
// between exclusive applications and is let in.
TEST_F(RosterTest, LaunchRulesReferTheNewcomerToTheRunningInstance)
{
	struct Case {
		const char* name;
		const char* running;	// the other process: signature, flags, path
		const char* signature;	// the newcomer
		uint32 flags;
		const char* path;
		bool refused;
	};
	const Case cases[] = {
		{ "single launch, same executable", "application/x-a 0 /bin/a",
			"application/x-b", kLaunchSingle, "/bin/a", true },
		{ "single launch, other executable", "application/x-a 0 /bin/a",
			"application/x-a", kLaunchSingle, "/bin/b", false },
		{ "multiple launch, same executable", "application/x-a 1 /bin/a",
			"application/x-a", kLaunchMultiple, "/bin/a", false },
		{ "exclusive newcomer, same signature", "application/x-a 1 /bin/a",
			"APPLICATION/X-A", kLaunchExclusive, "/bin/b", true },
		{ "exclusive running, same signature", "application/x-a 2 /bin/a",
			"application/x-a", kLaunchMultiple, "/bin/b", true },
		{ "exclusive running, other signature", "application/x-a 2 /bin/a",
			"application/x-b", kLaunchExclusive, "/bin/a", false },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		TestClientProcess running;
		ASSERT_EQ(B_OK, Answer(running.Ask(std::string("register ") + c.running)).first);
		int32 team;
		status_t status = Register(c.signature, c.flags, kit::HostPath(c.path), &team);
		if (c.refused) {
			EXPECT_EQ(B_ALREADY_RUNNING, status);
			// A refusal names the instance that is already running, so the newcomer can turn to
			// it.
			EXPECT_EQ(running.Pid(), team);
			EXPECT_EQ(1u, Apps().size());
		} else {
			EXPECT_EQ(B_OK, status);
			EXPECT_EQ(getpid(), team);
			EXPECT_EQ(2u, Apps().size());
		}
		// This process lives on through all cases, so it has to leave the list before the next
		// one. After a refusal there is nothing to remove, and the answer is ignored.
		Ask(BMessage(kUnregisterApp));
	}
}

TEST_F(RosterTest, MessagesReachAnApplicationBySignatureAndByTeam)
{
	std::mutex lock;
	std::condition_variable arrived;
	std::vector<BMessage> deliveries;
	kit::ServerLink& link = kit::ServerLink::Default();
	// Set before registering, since messages can arrive as soon as the server knows the
	// application. The handler and the test share `deliveries`, hence the lock.
	link.SetHandler(kDeliver, [&](BMessage& message) {
		std::lock_guard<std::mutex> guard(lock);
		deliveries.push_back(message);
		arrived.notify_all();
	});
	ASSERT_EQ(B_OK, Register("application/x-vnd.test-receiver", kLaunchSingle, ""));

	TestClientProcess sender;
	EXPECT_EQ("0", sender.Ask("send-signature application/x-vnd.test-receiver 17 abcd"));
	EXPECT_EQ("0", sender.Ask("send-team " + std::to_string(getpid()) + " 18 efgh"));
	// A signature nobody registered gives the sender an error and adds no delivery, so exactly two
	// are awaited below.
	EXPECT_EQ(std::to_string(B_BAD_TEAM_ID),
		sender.Ask("send-signature application/x-vnd.test-nobody 1 abcd"));

	std::unique_lock<std::mutex> guard(lock);
	// The condition is checked before waiting, so deliveries that came in before this point are
	// not missed.
	ASSERT_TRUE(arrived.wait_for(guard, std::chrono::seconds(5),
		[&] { return deliveries.size() == 2; }));
	const std::pair<int32, uint32> expected[] = { { 17, 'abcd' }, { 18, 'efgh' } };
	// Deliveries must keep the order of sending. Each wraps the sent message and adds its target
	// and the sender's team.
	for (int i = 0; i < 2; i++) {
		const BMessage& delivery = deliveries[i];
		EXPECT_EQ(expected[i].first, delivery.GetInt32(kFieldTarget, -1));
		EXPECT_EQ(sender.Pid(), delivery.GetInt32(kFieldSender, -1));
		BMessage message;
		ASSERT_EQ(B_OK, delivery.FindMessage(kFieldMessage, &message));
		EXPECT_EQ(expected[i].second, message.what);
		EXPECT_STREQ("from the test client", message.GetString("text", ""));
	}
	// The handler takes the same lock, so it is let go before the link is touched.
	guard.unlock();
	// The handler refers to this function's local variables and must not stay on the shared link
	// after they are gone.
	link.SetHandler(kDeliver, NULL);
}

TEST_F(RosterTest, ADeadClientsApplicationGoesAway)
{
	TestClientProcess doomed;
	ASSERT_EQ(B_OK, Answer(doomed.Ask("register application/x-vnd.test-doomed 0 /bin/d")).first);
	TestClientProcess survivor;
	ASSERT_EQ(B_OK, Answer(survivor.Ask("register application/x-vnd.test-survivor 0 /bin/s")).first);
	ASSERT_EQ(2u, Apps().size());

	// The killed process cannot unregister; the server has to notice the lost connection, which
	// takes a moment, hence the wait.
	doomed.Kill();
	EXPECT_TRUE(WaitFor([] { return Apps().size() == 1; }));
	auto apps = Apps();
	ASSERT_EQ(1u, apps.size());
	EXPECT_EQ(survivor.Pid(), apps[0].first);

	// The executable is free again for a single-launch application.
	EXPECT_EQ(B_OK, Register("application/x-vnd.test-doomed", kLaunchSingle, "/bin/d"));
}

TEST_F(RosterTest, LaunchStartsAProgramWithItsArgumentsInTheBootRoot)
{
	BMessage request(kLaunch);
	request.AddString(kFieldPath, "/bin/sh");
	// After the script, "sh" becomes $0 and the last two are the arguments in "$@". printf repeats
	// its format for each value, so every one ends in "|", and a space or a quote that was split
	// or lost on the way would show in the file.
	const char* arguments[] = { "-c", "printf '%s|' \"$@\" \"$BOOT_ROOT\" > \"$BOOT_ROOT/out\"",
		"sh", "two words", "it's" };
	for (const char* argument : arguments)
		request.AddString(kFieldArgv, argument);
	status_t status;
	BMessage reply = Ask(request, &status);
	ASSERT_EQ(B_OK, status);
	EXPECT_GT(reply.GetInt32(kFieldTeam, -1), 0);

	std::string expected = "two words|it's|" + fRoot.Host() + "|";
	// The reply tells that the program was started, not that it has finished, so the file is read
	// until its content is complete.
	EXPECT_TRUE(WaitFor([&] { return fRoot.ReadFile("/boot/out") == expected; }))
		<< fRoot.ReadFile("/boot/out");

	BMessage missing(kLaunch);
	missing.AddString(kFieldPath, "/boot/no/such/program");
	// A path that does not exist must come back as an error of the request itself, not as a team
	// that ends at once.
	Ask(missing, &status);
	EXPECT_EQ(B_ENTRY_NOT_FOUND, status);
}
