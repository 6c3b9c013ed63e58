// Applications in separate processes, through a real desktop server.
#include <Application.h>
#include <Entry.h>
#include <File.h>
#include <List.h>
#include <Message.h>
#include <Messenger.h>
#include <MimeType.h>
#include <Path.h>
#include <Resources.h>
#include <Roster.h>

#include <BootRoot.h>
#include <ReplySlot.h>

#include "DesktopServerFixture.h"
#include "MessageLog.h"
#include "TempBootRoot.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

// The environment of this process, which Spawn() hands on unchanged to the programs it starts.
extern char** environ;

namespace {

const char* kHelperSignature = "application/x-vnd.Dravell-Helper";
// Generous: these bound a wait that must end, they do not time anything.
const bigtime_t kReplyTimeout = 10000000;

// Polls the condition about once a millisecond, so it gives up after some ten seconds at the
// earliest. It stops at the first true result, so a condition that can succeed only once, such as
// reaping a child, may be used.
bool
WaitFor(const std::function<bool()>& condition)
{
	for (int attempt = 0; attempt < 10000; attempt++) {
		if (condition())
			return true;
		snooze(1000);
	}
	// One last check, for a condition that came true during the final sleep.
	return condition();
}

// Asks the roster for the running applications, all of them or only those with this signature. An
// empty result means that none is registered.
std::vector<team_id>
Teams(const char* signature = NULL)
{
	BList list;
	if (signature != NULL)
		be_roster->GetAppList(signature, &list);
	else
		be_roster->GetAppList(&list);
	// The list holds team ids stored in its pointer-sized items, not pointers to them, hence the
	// cast through intptr_t. Nothing in it needs freeing.
	std::vector<team_id> teams;
	for (int32 i = 0; i < list.CountItems(); i++)
		teams.push_back((team_id)(intptr_t)list.ItemAt(i));
	return teams;
}

// Sends and waits for the answer, with both the sending and the reply bounded by kReplyTimeout. A
// failure is recorded with EXPECT, since ASSERT cannot be used in a function that returns a value;
// the caller then goes on with whatever the reply holds.
BMessage
Ask(const BMessenger& target, BMessage message)
{
	BMessage reply;
	EXPECT_EQ(B_OK, target.SendMessage(&message, &reply, kReplyTimeout, kReplyTimeout));
	return reply;
}

// The application of the test process, running on a thread of its own.
class AppThread {
public:
	// Returns only once the application exists, so that a test can count on this process having
	// one from the next line on.
	AppThread(const char* signature)
	{
		// The thread starts in the constructor's body, after every member is initialised, because
		// it uses the lock, the condition and the flag, which are declared after fThread.
		fThread = std::thread([this, signature] {
			BApplication app(signature);
			{
				std::lock_guard<std::mutex> lock(fLock);
				fMessenger = be_app_messenger;
				fReady = true;
			}
			fChanged.notify_all();
			app.Run();
		});
		std::unique_lock<std::mutex> lock(fLock);
		// The predicate covers a thread that was ready before this wait began: its notification is
		// then already past, but fReady is set.
		fChanged.wait(lock, [this] { return fReady; });
	}

	// The quit request makes Run() return, and the join keeps the members alive until the thread
	// has finished with them.
	~AppThread()
	{
		fMessenger.SendMessage(B_QUIT_REQUESTED);
		fThread.join();
	}

private:
	std::thread fThread;
	std::mutex fLock;
	std::condition_variable fChanged;
	bool fReady = false;
	BMessenger fMessenger;
};

class RemoteTest : public DesktopServerFixture {
protected:
	// Team ids are used as process ids here. The roster has to be asked before the fixture is torn
	// down, and this process may itself be in the list, so it is left out of the killing.
	void TearDown() override
	{
		// Whatever still runs goes before its boot root does.
		for (team_id team : Teams())
			if (team != current_team())
				kill(team, SIGKILL);
		for (pid_t pid : fStarted)
			waitpid(pid, NULL, 0);
		DesktopServerFixture::TearDown();
	}

	// Installs a copy of the helper as "/boot/apps/<name>/<name>" carrying
	// this signature and these launch flags, and records the signature's
	// application hint, as installing a program does. Returns its path.
	std::string Install(const char* name, const char* signature, int32 flags)
	{
		std::string path = std::string("/boot/apps/") + name + "/" + name;
		// The standard library needs the path on the host, while the kit's own classes below take
		// the "/boot" path.
		std::string host = kit::HostPath(path);
		std::filesystem::create_directories(std::filesystem::path(host).parent_path());
		// Without an overwrite option copy_file() throws if the target exists, so each name can be
		// installed only once within a boot root.
		std::filesystem::copy_file(BuildDir() + "/tests/app_helper", host);
		{
			// The block destroys the resources before the file they are written to, and both
			// before the executable is referred to or launched.
			BFile file(path.c_str(), B_READ_WRITE);
			BResources resources(&file);
			EXPECT_EQ(B_OK, resources.AddResource('APPF', 1, &flags, sizeof(flags),
				"BEOS:APP_FLAGS"));
			EXPECT_EQ(B_OK, resources.AddResource('MIMS', 1, signature, strlen(signature) + 1,
				"BEOS:APP_SIG"));
		}
		entry_ref ref;
		EXPECT_EQ(B_OK, get_ref_for_path(path.c_str(), &ref));
		// The hint is replaced by each call, so with two copies under one signature the one
		// installed last is launched by that signature.
		EXPECT_EQ(B_OK, BMimeType(signature).SetAppHint(&ref));
		return path;
	}

	// Launches by signature and waits until the application has registered.
	team_id Start(const char* signature, int argc = 0, const char* const* args = NULL)
	{
		team_id team = -1;
		EXPECT_EQ(B_OK, be_roster->Launch(signature, argc, args, &team));
		// Waits for the very team that Launch() reported, not for just any instance with the
		// signature, as several may be running.
		EXPECT_TRUE(WaitFor([&] {
			std::vector<team_id> teams = Teams(signature);
			return std::find(teams.begin(), teams.end(), team) != teams.end();
		}));
		return team;
	}

	// Starts an executable directly, as a person typing its name would.
	pid_t Spawn(const std::string& path, std::vector<std::string> arguments)
	{
		// The path is inserted before the pointers are collected: inserting moves the strings and
		// would leave earlier pointers dangling. It serves as argv[0] and as the executable to
		// start.
		arguments.insert(arguments.begin(), kit::HostPath(path));
		std::vector<char*> argv;
		for (std::string& argument : arguments)
			argv.push_back(argument.data());
		// posix_spawn() finds the end of the arguments by this null pointer.
		argv.push_back(NULL);
		pid_t pid = -1;
		EXPECT_EQ(0, posix_spawn(&pid, argv[0], NULL, NULL, argv.data(), environ));
		// Remembered so that TearDown() reaps the process. A test that reaps it itself has to
		// clear the list.
		fStarted.push_back(pid);
		return pid;
	}

	// Asks the helper which argument lists it was given and unpacks them: one "call" message per
	// list, its strings under "argv". After a launch with "one" and "two" and another with "three"
	// there are two entries, each with an extra first element that Tail() removes.
	static std::vector<std::vector<std::string>> Calls(const BMessenger& helper)
	{
		BMessage reply = Ask(helper, BMessage('args'));
		std::vector<std::vector<std::string>> calls;
		BMessage call;
		for (int32 i = 0; reply.FindMessage("call", i, &call) == B_OK; i++) {
			std::vector<std::string> argv;
			const char* argument;
			for (int32 j = 0; call.FindString("argv", j, &argument) == B_OK; j++)
				argv.push_back(argument);
			calls.push_back(argv);
		}
		return calls;
	}

	// Drops argv[0], leaving what the test passed. The list must not be empty, since the copy
	// starts one past its beginning.
	static std::vector<std::string> Tail(const std::vector<std::string>& argv)
	{
		return std::vector<std::string>(argv.begin() + 1, argv.end());
	}

	// Processes started by Spawn() and not yet reaped.
	std::vector<pid_t> fStarted;
};

}	// namespace

TEST_F(RemoteTest, ApplicationsInTwoProcessesSeeEachOther)
{
	std::string path = Install("Helper", kHelperSignature, B_MULTIPLE_LAUNCH);
	// Registers the test process as an application too, which is why current_team() belongs to the
	// expected set.
	AppThread self("application/x-vnd.Dravell-RemoteTest");
	team_id helper = Start(kHelperSignature);
	ASSERT_GT(helper, 0);

	// Both sides are compared as sets, because the order in which the roster lists applications
	// does not matter here.
	std::set<team_id> expected = {current_team(), helper};
	std::vector<team_id> ours = Teams();
	EXPECT_EQ(expected, std::set<team_id>(ours.begin(), ours.end()));
	// The helper answers with the list as seen from its own process, which must agree with ours.
	BMessage theirs = Ask(BMessenger(kHelperSignature), BMessage('apps'));
	std::set<team_id> seen;
	int32 team;
	for (int32 i = 0; theirs.FindInt32("team", i, &team) == B_OK; i++)
		seen.insert(team);
	EXPECT_EQ(expected, seen);

	app_info info;
	ASSERT_EQ(B_OK, be_roster->GetAppInfo(kHelperSignature, &info));
	EXPECT_EQ(helper, info.team);
	EXPECT_STREQ(kHelperSignature, info.signature);
	// These flags and the signature above are the ones Install() wrote into the copy's resources.
	EXPECT_EQ((uint32)B_MULTIPLE_LAUNCH, info.flags);
	EXPECT_STREQ(path.c_str(), BPath(&info.ref).Path());
	app_info byTeam;
	ASSERT_EQ(B_OK, be_roster->GetRunningAppInfo(helper, &byTeam));
	EXPECT_EQ(info.ref, byTeam.ref);
	EXPECT_TRUE(be_roster->IsRunning(&info.ref));
}

TEST_F(RemoteTest, MessagesBySignatureGetSynchronousReplies)
{
	Install("Helper", kHelperSignature, B_MULTIPLE_LAUNCH);
	team_id helper = Start(kHelperSignature);

	status_t status;
	BMessenger messenger(kHelperSignature, -1, &status);
	ASSERT_EQ(B_OK, status);
	EXPECT_EQ(helper, messenger.Team());
	EXPECT_FALSE(messenger.IsTargetLocal());
	EXPECT_TRUE(messenger.IsValid());
	// The target handler lives in another address space, so there is no pointer to give.
	EXPECT_EQ(NULL, messenger.Target(NULL));

	BMessage ping('ping');
	ping.AddString("text", "across");
	BMessage reply;
	ASSERT_EQ(B_OK, messenger.SendMessage(&ping, &reply, kReplyTimeout, kReplyTimeout));
	EXPECT_EQ((uint32)'pong', reply.what);
	EXPECT_STREQ("across", reply.GetString("text", ""));
	EXPECT_EQ(helper, reply.GetInt32("team", -1));
	EXPECT_TRUE(reply.GetBool("remote", false));
	EXPECT_TRUE(reply.IsReply());
	EXPECT_TRUE(reply.IsSourceRemote());
	// The reply carries the message it answers, so the text sent with the ping can be read back
	// from it.
	ASSERT_NE(nullptr, reply.Previous());
	EXPECT_STREQ("across", reply.Previous()->GetString("text", ""));

	// A signature or a team is enough by itself; given both, they must belong together. A running
	// team under another signature is a mismatch, while a team that is not running is a bad team
	// id even if the signature is right.
	struct Case {
		const char* signature;
		team_id team;
		status_t expected;
	} cases[] = {
		{kHelperSignature, helper, B_OK},
		{NULL, helper, B_OK},
		{"application/x-vnd.Dravell-Other", helper, B_MISMATCHED_VALUES},
		{"application/x-vnd.Dravell-Other", -1, B_BAD_TEAM_ID},
		{kHelperSignature, helper + 100000, B_BAD_TEAM_ID},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.signature != NULL ? test.signature : "NULL");
		BMessenger other(test.signature, test.team, &status);
		EXPECT_EQ(test.expected, status);
		// Messengers made by either way to the helper are equal, and one that failed must not
		// equal a working one.
		EXPECT_EQ(test.expected == B_OK, other == messenger);
	}
}

TEST_F(RemoteTest, MessengersTravelAndRepliesReachLocalHandlers)
{
	Install("Helper", kHelperSignature, B_MULTIPLE_LAUNCH);
	Start(kHelperSignature);
	BMessenger helper(kHelperSignature);

	// A messenger made in the other process reaches its handler from here.
	BMessenger greeter;
	ASSERT_EQ(B_OK, Ask(helper, BMessage('hand')).FindMessenger("handler", &greeter));
	EXPECT_EQ(helper.Team(), greeter.Team());
	EXPECT_EQ((uint32)'hi!', Ask(greeter, BMessage('hi')).what);

	// An answer addressed to a handler here comes back to it.
	MessageLog log;
	// On the heap, because a looper deletes itself in Quit().
	auto* looper = new LoggingLooper(&log, "answers");
	auto* handler = new LoggingHandler(&log);
	looper->AddHandler(handler);
	looper->Run();
	BMessage ping('ping');
	ping.AddString("text", "call me back");
	// Returns without waiting for the answer, which arrives later on the looper's thread; the
	// log's WaitFor() bridges the gap.
	ASSERT_EQ(B_OK, helper.SendMessage(&ping, handler));
	ASSERT_TRUE(log.WaitFor(1));
	EXPECT_EQ((uint32)'pong', log.Messages()[0].what);
	EXPECT_TRUE(log.Replies()[0]);

	// The handler left its looper over there: the waiting sender is told.
	Ask(helper, BMessage('drop'));
	BMessage reply;
	EXPECT_EQ(B_BAD_HANDLER, greeter.SendMessage('hi', &reply));

	// RemoveHandler() and Quit() need the looper locked. The handler is taken out first and
	// deleted last, when no thread can be dispatching to it any more.
	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(handler);
	looper->Quit();
	delete handler;
}

TEST_F(RemoteTest, ADeadTargetGivesBadPortIdNotAHang)
{
	Install("Helper", kHelperSignature, B_MULTIPLE_LAUNCH);
	team_id team = Start(kHelperSignature);
	BMessenger helper(kHelperSignature);

	// It ends while this thread waits for its answer.
	BMessage reply;
	// No timeout is given, so only the death of the target can end this wait.
	EXPECT_EQ(B_BAD_PORT_ID, helper.SendMessage('gone', &reply));
	EXPECT_TRUE(WaitFor([&] { return !kit::TeamIsAlive(team); }));
	EXPECT_FALSE(helper.IsValid());
	// The end of the process and its removal from the roster are separate events, so each gets a
	// wait of its own.
	ASSERT_TRUE(WaitFor([&] { return Teams(kHelperSignature).empty(); }));
	EXPECT_EQ(B_BAD_PORT_ID, helper.SendMessage('ping'));
	EXPECT_EQ(B_BAD_PORT_ID, helper.SendMessage('ping', &reply));
}

TEST_F(RemoteTest, QuitRequestedEndsTheOtherApplicationAndItCanStartAgain)
{
	Install("Helper", kHelperSignature, B_SINGLE_LAUNCH);
	team_id first = Start(kHelperSignature);

	BMessage quit(B_QUIT_REQUESTED);
	// The cast selects the overload that takes a reply handler; NULL means that no answer is
	// wanted.
	EXPECT_EQ(B_OK, BMessenger(kHelperSignature, -1).SendMessage(&quit, (BHandler*)NULL,
		B_INFINITE_TIMEOUT));
	// Has to come before the next start: while the roster still lists a single-launch application,
	// a launch would report B_ALREADY_RUNNING and not the B_OK that Start() expects.
	EXPECT_TRUE(WaitFor([&] { return Teams(kHelperSignature).empty(); }));
	team_id second = Start(kHelperSignature);
	EXPECT_GT(second, 0);
	EXPECT_NE(first, second);
}

TEST_F(RemoteTest, SingleLaunchHandsTheArgumentsToTheRunningInstance)
{
	std::string path = Install("Helper", kHelperSignature, B_SINGLE_LAUNCH);
	const char* firstArgs[] = {"one", "two"};
	team_id team = Start(kHelperSignature, 2, firstArgs);
	BMessenger helper(kHelperSignature);

	// Through the roster: the running instance gets them, and says so.
	const char* secondArgs[] = {"three"};
	team_id running = -1;
	EXPECT_EQ(B_ALREADY_RUNNING, be_roster->Launch(kHelperSignature, 1, secondArgs, &running));
	EXPECT_EQ(team, running);

	// Started directly: the newcomer hands over and ends by itself.
	pid_t newcomer = Spawn(path, {"four"});
	int status = -1;
	// WNOHANG lets the wait be bounded by WaitFor(). The successful call also reaps the process,
	// so its status is available just this once.
	ASSERT_TRUE(WaitFor([&] { return waitpid(newcomer, &status, WNOHANG) == newcomer; }));
	// The newcomer is reaped already, so TearDown() must not wait for its process id again.
	fStarted.clear();
	EXPECT_TRUE(WIFEXITED(status));
	EXPECT_EQ(0, WEXITSTATUS(status));

	// Three launches, three lists, in the order of launching. The assertion also guards the
	// indexing below.
	ASSERT_TRUE(WaitFor([&] { return Calls(helper).size() == 3; }));
	std::vector<std::vector<std::string>> calls = Calls(helper);
	EXPECT_EQ(std::vector<std::string>({"one", "two"}), Tail(calls[0]));
	EXPECT_EQ(std::vector<std::string>({"three"}), Tail(calls[1]));
	EXPECT_EQ(std::vector<std::string>({"four"}), Tail(calls[2]));
	EXPECT_EQ(std::vector<team_id>({team}), Teams(kHelperSignature));
}

TEST_F(RemoteTest, LaunchModesDecideWhetherASecondInstanceStarts)
{
	// Single launch is judged per executable, exclusive launch per signature: another copy of the
	// program starts a second instance under the first mode but not under the second.
	struct Case {
		const char* name;
		int32 flags;
		bool sameExecutable;
		status_t second;
		size_t instances;
	} cases[] = {
		{"single, same executable", B_SINGLE_LAUNCH, true, B_ALREADY_RUNNING, 1},
		{"single, another copy", B_SINGLE_LAUNCH, false, B_OK, 2},
		{"exclusive, another copy", B_EXCLUSIVE_LAUNCH, false, B_ALREADY_RUNNING, 1},
		{"multiple, same executable", B_MULTIPLE_LAUNCH, true, B_OK, 2},
	};
	int round = 0;
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		// Each round has a signature and names of its own, such as "Mode0" and "Mode0Copy" for the
		// first, because instances from earlier rounds are still running and must not be counted.
		std::string signature = "application/x-vnd.Dravell-Mode" + std::to_string(round);
		std::string name = "Mode" + std::to_string(round++);
		std::string path = Install(name.c_str(), signature.c_str(), test.flags);
		std::string copy = Install((name + "Copy").c_str(), signature.c_str(), test.flags);
		// The signature's hint names the first copy again.
		entry_ref first;
		ASSERT_EQ(B_OK, get_ref_for_path(path.c_str(), &first));
		ASSERT_EQ(B_OK, BMimeType(signature.c_str()).SetAppHint(&first));

		team_id team = Start(signature.c_str());
		entry_ref second;
		ASSERT_EQ(B_OK, get_ref_for_path(test.sameExecutable ? path.c_str() : copy.c_str(),
			&second));
		team_id other = -1;
		// Launches by ref, so the executable is chosen by the test and not by the signature's
		// hint.
		EXPECT_EQ(test.second, be_roster->Launch(&second, (BMessage*)NULL, &other));
		if (test.second == B_ALREADY_RUNNING) {
			EXPECT_EQ(team, other);
		}
		EXPECT_TRUE(WaitFor([&] { return Teams(signature.c_str()).size() == test.instances; }));
		// The expected count may be reached before a surplus instance registers or a newcomer
		// leaves, so it is checked again 20 milliseconds later.
		snooze(20000);
		EXPECT_EQ(test.instances, Teams(signature.c_str()).size());
	}
}

TEST_F(RemoteTest, LaunchByFileTypeGoesToThePreferredApplication)
{
	Install("Helper", kHelperSignature, B_SINGLE_LAUNCH);
	// The launches below name only the file type; this setting leads from it to the helper's
	// signature.
	ASSERT_EQ(B_OK, BMimeType("text/x-dravell-note").SetPreferredApp(kHelperSignature));

	BMessage note('note');
	team_id team = -1;
	ASSERT_EQ(B_OK, be_roster->Launch("text/x-dravell-note", &note, &team));
	BMessenger helper(kHelperSignature);
	EXPECT_EQ(team, helper.Team());
	// The message was delivered once the new application had registered.
	EXPECT_EQ(1, Ask(helper, BMessage('cnts')).GetInt32("count", 0));

	// Running already: the arguments of a web address go to it.
	const char* url[] = {"http://example.org/"};
	team_id running = -1;
	EXPECT_EQ(B_ALREADY_RUNNING, be_roster->Launch("text/x-dravell-note", 1, url, &running));
	EXPECT_EQ(team, running);
	// The first launch brought a message and no arguments, so the address is the only argument
	// list recorded.
	ASSERT_TRUE(WaitFor([&] { return Calls(helper).size() == 1; }));
	EXPECT_EQ(std::vector<std::string>({"http://example.org/"}), Tail(Calls(helper)[0]));
}
