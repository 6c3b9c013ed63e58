/*
 * Runs a real BApplication inside the test process and checks what its hooks, be_app and be_roster
 * report. Messages sent before Run() wait in the queue; Run() then handles them on the calling
 * thread, and RecordingApp logs its hooks so that a test can compare the log afterwards. A process
 * holds one application at a time, so each test must let its object go before the next begins. The
 * TempBootRoot is declared first and therefore outlives the application.
 */
#include <Application.h>
#include <Entry.h>
#include <List.h>
#include <Message.h>
#include <MimeType.h>
#include <Path.h>
#include <Roster.h>

#include <ApplicationHooks.h>
#include <Executable.h>

#include "TempBootRoot.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

const char* kSignature = "application/x-vnd.Dravell-AppTest";

// Records the hooks in the order they ran.
class RecordingApp : public BApplication {
public:
	RecordingApp() : BApplication(kSignature) {}

	void ArgvReceived(int32 argc, char** argv) override
	{
		fEvents.push_back("argv");
		for (int32 i = 0; i < argc; i++)
			fArguments.push_back(argv[i]);
	}

	void ReadyToRun() override
	{
		fEvents.push_back("ready");
		// Sampled here because the answer changes: true inside this hook, false once Run() is
		// over.
		fLaunchingInReadyToRun = IsLaunching();
	}

	void Pulse() override
	{
		// The third pulse ends the loop from within, so fPulses stays at 3 only if no pulse is
		// handled after Quit().
		if (++fPulses == 3)
			Quit();
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'mine') {
			fEvents.push_back("mine");
			return;
		}
		BApplication::MessageReceived(message);
	}

	bool QuitRequested() override
	{
		fEvents.push_back("quit?");
		return BApplication::QuitRequested();
	}

	std::vector<std::string> fEvents;
	std::vector<std::string> fArguments;
	bool fLaunchingInReadyToRun = false;
	int fPulses = 0;
};

// The hook takes no arguments, so its count and its answer live here. They are atomic because a
// second thread sets the answer while the application is running.
std::atomic<int> sWindowsAsked(0);
std::atomic<bool> sWindowsAgree(false);

bool
AskWindows()
{
	sWindowsAsked++;
	return sWindowsAgree;
}

}	// namespace

TEST(ApplicationTest, RunsOnItsOwnWithoutADesktopServer)
{
	TempBootRoot root;
	RecordingApp app;
	ASSERT_EQ(B_OK, app.InitCheck());
	EXPECT_EQ(&app, be_app);
	EXPECT_TRUE(be_app_messenger.IsValid());

	app_info info;
	ASSERT_EQ(B_OK, app.GetAppInfo(&info));
	EXPECT_EQ(current_team(), info.team);
	EXPECT_STREQ(kSignature, info.signature);
	EXPECT_EQ(B_MULTIPLE_LAUNCH, info.flags);
	// The temporary BPath lives until the end of the full expression, which keeps Path() valid for
	// the comparison.
	EXPECT_STREQ(kit::OwnExecutable().c_str(), BPath(&info.ref).Path());

	// Installed as a program is: the signature leads to the executable.
	entry_ref hint;
	ASSERT_EQ(B_OK, BMimeType(kSignature).GetAppHint(&hint));
	EXPECT_EQ(info.ref, hint);

	// The roster knows this application, and only it.
	BList teams;
	be_roster->GetAppList(kSignature, &teams);
	ASSERT_EQ(1, teams.CountItems());
	EXPECT_EQ(current_team(), (team_id)(intptr_t)teams.ItemAt(0));
	EXPECT_TRUE(be_roster->IsRunning(kSignature));
	EXPECT_FALSE(be_roster->IsRunning("application/x-vnd.Dravell-Other"));
	app_info found;
	ASSERT_EQ(B_OK, be_roster->GetAppInfo(kSignature, &found));
	EXPECT_EQ(info.ref, found.ref);
	EXPECT_EQ(B_OK, be_roster->GetRunningAppInfo(current_team(), &found));
	EXPECT_EQ(B_BAD_TEAM_ID, be_roster->GetRunningAppInfo(current_team() + 1, &found));

	// A messenger by signature reaches the application object.
	status_t status;
	BMessenger bySignature(kSignature, -1, &status);
	ASSERT_EQ(B_OK, status);
	EXPECT_TRUE(bySignature.IsTargetLocal());
	EXPECT_EQ(B_OK, bySignature.SendMessage('mine'));
	// Queued after 'mine', so that message is handled first and this one then ends Run().
	EXPECT_EQ(B_OK, app.PostMessage(B_QUIT_REQUESTED));
	app.Run();

	// The start-up messages come first, then what was posted before Run().
	std::vector<std::string> expected;
	std::vector<std::string> ownArguments = kit::OwnArguments();
	// A size of 1 is the program's own name alone. Started with one more argument, the log reads
	// argv, ready, mine, quit?; without, it begins at ready.
	if (ownArguments.size() > 1)
		expected.push_back("argv");
	expected.insert(expected.end(), {"ready", "mine", "quit?"});
	EXPECT_EQ(expected, app.fEvents);
	if (ownArguments.size() > 1) {
		EXPECT_EQ(ownArguments, app.fArguments);
	}
	EXPECT_TRUE(app.fLaunchingInReadyToRun);
	EXPECT_FALSE(app.IsLaunching());
}

TEST(ApplicationTest, GoneOnceDestroyed)
{
	TempBootRoot root;
	{
		BApplication app(kSignature);
		ASSERT_EQ(B_OK, app.InitCheck());
		status_t status;
		BApplication second("application/x-vnd.Dravell-Second", &status);
		EXPECT_EQ(B_NOT_ALLOWED, status);
		EXPECT_EQ(&app, be_app);
	}
	EXPECT_EQ(NULL, be_app);
	EXPECT_FALSE(be_app_messenger.IsValid());
	EXPECT_FALSE(be_roster->IsRunning(kSignature));

	struct Case {
		const char* signature;
	} refused[] = {{NULL}, {"not a type"}, {"text/plain"}};
	// No application is left at this point, so the signature alone causes the refusal:
	// B_BAD_VALUE, not the B_NOT_ALLOWED of a second application. Run() on such an object returns
	// the error instead of looping.
	for (const Case& test : refused) {
		status_t status;
		BApplication app(test.signature, &status);
		EXPECT_EQ(B_BAD_VALUE, status);
		EXPECT_EQ(NULL, be_app);
		EXPECT_EQ(B_BAD_VALUE, app.Run());
	}
}

TEST(ApplicationTest, QuitRequestedAsksTheWindows)
{
	TempBootRoot root;
	kit::SetQuitWindowsHook(AskWindows);
	sWindowsAsked = 0;
	sWindowsAgree = false;
	{
		RecordingApp app;
		// Refused once, then the windows agree and the loop ends.
		std::thread asker([&] {
			BMessage reply;
			// Waiting for the reply fixes the order: sWindowsAgree turns true only after the first
			// request has been answered.
			EXPECT_EQ(B_OK, be_app_messenger.SendMessage(B_QUIT_REQUESTED, &reply));
			// The default is the opposite of the expected value, so a reply without "result" fails
			// here too.
			EXPECT_FALSE(reply.GetBool("result", true));
			sWindowsAgree = true;
			EXPECT_EQ(B_OK, be_app_messenger.SendMessage(B_QUIT_REQUESTED, &reply));
			EXPECT_TRUE(reply.GetBool("result", false));
		});
		app.Run();
		asker.join();
	}
	EXPECT_EQ(2, sWindowsAsked.load());
	// The hook belongs to the process, not to the application object, so it would otherwise stay
	// set for later tests.
	kit::SetQuitWindowsHook(NULL);
}

TEST(ApplicationTest, QuitFromAnotherThreadEndsRun)
{
	TempBootRoot root;
	RecordingApp app;
	std::thread quitter([&] {
		// Polls about every millisecond until start-up is over, so that Quit() meets a running
		// loop.
		while (app.IsLaunching())
			snooze(1000);
		app.Quit();
	});
	// The loop runs in the caller's own thread, whose id Run() returns.
	EXPECT_EQ(find_thread(NULL), app.Run());
	quitter.join();
	EXPECT_EQ(find_thread(NULL), app.Thread());
}

TEST(ApplicationTest, PulsesAtTheRateAsked)
{
	TempBootRoot root;
	RecordingApp app;
	// Only the number of pulses is checked, not their spacing; RecordingApp ends the loop itself.
	app.SetPulseRate(1000);
	app.Run();
	EXPECT_EQ(3, app.fPulses);
}

TEST(ApplicationTest, FindsApplicationsThroughTheFileTypeDatabase)
{
	TempBootRoot root;
	root.WriteFile("/boot/apps/Viewer/Viewer", "an executable\n");
	entry_ref viewer;
	ASSERT_EQ(B_OK, get_ref_for_path("/boot/apps/Viewer/Viewer", &viewer));
	ASSERT_EQ(B_OK, BMimeType("application/x-vnd.Dravell-Viewer").SetAppHint(&viewer));
	entry_ref vanished;
	root.WriteFile("/boot/apps/Gone/Gone", "soon gone\n");
	ASSERT_EQ(B_OK, get_ref_for_path("/boot/apps/Gone/Gone", &vanished));
	ASSERT_EQ(B_OK, BMimeType("application/x-vnd.Dravell-Gone").SetAppHint(&vanished));
	// The hint was recorded while the file existed and now leads nowhere. The orphan type fails
	// through it in two steps: its preferred application is Gone, and Gone's hint names this
	// missing file.
	std::filesystem::remove(root.HostPath("/boot/apps/Gone/Gone"));
	ASSERT_EQ(B_OK, BMimeType("text/x-dravell-viewed").SetPreferredApp(
		"application/x-vnd.Dravell-Viewer"));
	ASSERT_EQ(B_OK, BMimeType("text/x-dravell-orphan").SetPreferredApp(
		"application/x-vnd.Dravell-Gone"));
	ASSERT_EQ(B_OK, BMimeType("text/x-dravell-plain").Install());

	struct Case {
		const char* type;
		status_t expected;
	} cases[] = {
		{"application/x-vnd.Dravell-Viewer", B_OK},
		{"text/x-dravell-viewed", B_OK},
		{"application/x-vnd.Dravell-Nobody", B_LAUNCH_FAILED_APP_NOT_FOUND},
		{"application/x-vnd.Dravell-Gone", B_LAUNCH_FAILED_APP_NOT_FOUND},
		{"text/x-dravell-orphan", B_LAUNCH_FAILED_APP_NOT_FOUND},
		{"text/x-dravell-plain", B_LAUNCH_FAILED_NO_PREFERRED_APP},
		{"text/x-dravell-unknown", B_LAUNCH_FAILED_NO_PREFERRED_APP},
		{"not a type", B_BAD_VALUE},
		{NULL, B_BAD_VALUE},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.type != NULL ? test.type : "NULL");
		entry_ref app;
		EXPECT_EQ(test.expected, be_roster->FindApp(test.type, &app));
		if (test.expected == B_OK) {
			EXPECT_EQ(viewer, app);
		} else {
			// Launch() must pass on the look-up's own error, not the general B_LAUNCH_FAILED that
			// a found application gets below.
			EXPECT_EQ(test.expected, be_roster->Launch(test.type));
		}
	}
	// Found, but without a desktop server nothing can start it.
	EXPECT_EQ(B_LAUNCH_FAILED, be_roster->Launch("text/x-dravell-viewed"));
}
