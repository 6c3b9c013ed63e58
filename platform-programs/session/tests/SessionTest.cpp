/*
 * Runs a whole session on a temporary boot root and checks it from outside, through the desktop
 * server's answers, the roster, process ids and the session's log. The boot root is made before
 * the session, since the session reads it when it starts. Where a test checks that programs have
 * ended, it notes their ids while they still run.
 */
#include "SystemLayout.h"

#include <BootScript.h>

#include <GraphicsDefs.h>
#include <List.h>
#include <Message.h>
#include <Roster.h>

#include <ServerLink.h>
#include <ServerProtocol.h>

#include <RunProgram.h>
#include <SessionProcess.h>
#include <TempBootRoot.h>

#include <errno.h>
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

using namespace kit::protocol;

namespace {

bool
Gone(pid_t pid)
{
	// Signal 0 delivers nothing and only checks the id. Failure alone is not enough, as EPERM
	// means that the process exists; a child that ended but was not waited for also still counts
	// as there.
	return kill(pid, 0) != 0 && errno == ESRCH;
}

team_id
TrackerTeam()
{
	return be_roster->TeamFor(session::kTrackerSignature);
}

}	// namespace

TEST(SessionTest, TheBootScriptRunsBeforeTrackerAndSigtermStopsEverything)
{
	TempBootRoot root;
	root.WriteFile(kUserBootScriptPath,
		"/boot/apps/Dravell/addon/WindowShade -activetab 123456 -frame 654321\n");
	SessionProcess session;
	ASSERT_TRUE(session.Start()) << session.Log();

	// The server itself is asked, so this shows what the script changed there: 123456 must arrive
	// as red 0x12, green 0x34, blue 0x56.
	BMessage request(kGetScreen);
	BMessage reply;
	ASSERT_EQ(kit::ServerLink::Default().Request(request, &reply), B_OK);
	rgb_color tab;
	rgb_color frame;
	ASSERT_EQ(reply.FindColor(kWindowColors[kActiveTab].name, &tab), B_OK);
	ASSERT_EQ(reply.FindColor(kWindowColors[kFrame].name, &frame), B_OK);
	EXPECT_EQ(tab.red, 0x12);
	EXPECT_EQ(tab.green, 0x34);
	EXPECT_EQ(tab.blue, 0x56);
	EXPECT_EQ(frame.red, 0x65);
	EXPECT_EQ(frame.blue, 0x21);
	EXPECT_NE(session.Log().find("running the user boot script"), std::string::npos);

	team_id tracker = TrackerTeam();
	pid_t server = session.ServerPid();
	ASSERT_GT(tracker, 0);
	ASSERT_GT(server, 0);
	int status = session.Stop();
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << session.Log();
	EXPECT_TRUE(Gone(tracker));
	EXPECT_TRUE(Gone(server));
}

TEST(SessionTest, ProgramsLaunchedThroughTheServerStopWhenTheServerEnds)
{
	TempBootRoot root;
	SessionProcess session;
	ASSERT_TRUE(session.Start()) << session.Log();
	// A Tracker started by the desktop server, as a theme's restart does.
	BMessenger(session::kTrackerSignature).SendMessage(B_QUIT_REQUESTED);
	// At most 1000 waits of 5000 microseconds, about 5 seconds. The session's own Tracker has to
	// be gone before the launch, so that the new one is started through the server.
	for (int attempt = 0; attempt < 1000 && TrackerTeam() >= 0; attempt++)
		snooze(5000);
	ASSERT_LT(TrackerTeam(), 0);
	team_id relaunched = -1;
	// The cast picks the overload that takes a message; a bare NULL could also pass for an
	// argument count.
	ASSERT_EQ(be_roster->Launch(session::kTrackerSignature, (BMessage*)NULL, &relaunched), B_OK);
	ASSERT_GT(relaunched, 0);

	pid_t server = session.ServerPid();
	ASSERT_GT(server, 0);
	kill(server, SIGTERM);
	// The signal went to the server alone, so the session has to notice its end and exit with 0 by
	// itself.
	int status = session.Wait();
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << session.Log();
	EXPECT_TRUE(Gone(relaunched));
}

TEST(SessionTest, WebAddressesOpenInTheLinkLog)
{
	TempBootRoot root;
	SessionProcess session;
	ASSERT_TRUE(session.Start()) << session.Log();
	// As the about box's link does.
	const char* address = "http://example.org/dravell";
	ASSERT_EQ(be_roster->Launch("text/html", 1, &address), B_OK);
	std::string log;
	// Another process writes the log, so it is polled; the first content found ends the loop.
	for (int attempt = 0; attempt < 1000 && log.empty(); attempt++) {
		snooze(5000);
		log = root.ReadFile("/boot/var/log/LinkLog");
	}
	EXPECT_EQ(log, std::string(address) + "\n");
}

TEST(SessionTest, ASecondSessionOnTheSameBootRootLeavesTheFirstAlone)
{
	TempBootRoot root;
	SessionProcess session;
	ASSERT_TRUE(session.Start()) << session.Log();
	team_id tracker = TrackerTeam();
	RunResult second = RunProgram({ BuildDir() + "/bin/desktop-session", "--headless", "--root",
		root.Host() });
	EXPECT_EQ(second.exitCode, 1);
	EXPECT_NE(second.errors.find("serves " + root.Host() + " already"), std::string::npos)
		<< second.errors;
	// The same id, not just some id, shows that Tracker was not started again.
	EXPECT_EQ(TrackerTeam(), tracker);
	EXPECT_GT(session.ServerPid(), 0);
}
