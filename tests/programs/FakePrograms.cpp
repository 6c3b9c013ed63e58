/*
 * Puts the fake programs where a launch by signature finds them, starts and ends them, and reads
 * back what the fake Deskbar was asked. Installing comes first, as it records the application hint
 * of the signature. Whether a program runs is asked of the roster anew each time through
 * TeamsOf(), and waiting and ending poll that answer. The log functions instead talk to the
 * running fake Deskbar by message.
 */
#include "FakePrograms.h"

#include <AppDefs.h>
#include <Entry.h>
#include <List.h>
#include <Message.h>
#include <Messenger.h>
#include <MimeType.h>
#include <Roster.h>

#include "FakeDeskbarLog.h"
#include "TrackerProgram.h"
#include "TempBootRoot.h"

#include <BootRoot.h>
#include <DeskbarProtocol.h>

#include <signal.h>

#include <filesystem>

namespace {

bool
RecordHint(const char* signature, const char* path)
{
	entry_ref ref;
	if (get_ref_for_path(path, &ref) != B_OK)
		return false;
	return BMimeType(signature).SetAppHint(&ref) == B_OK;
}

}	// namespace

bool
InstallFakeTracker()
{
	std::filesystem::path host = kit::HostPath(kTrackerExecutable);
	std::filesystem::path copy = host;
	copy += ".new";
	std::error_code error;
	std::filesystem::create_directories(host.parent_path(), error);
	// A copy renamed over the executable: a running one cannot be written.
	std::filesystem::copy_file(BuildDir() + "/tests/fake_tracker", copy,
		std::filesystem::copy_options::overwrite_existing, error);
	// Only this rename touches the installed executable, so a failed copy leaves it as it was.
	if (!error)
		std::filesystem::rename(copy, host, error);
	return !error && RecordHint(kTrackerSignature, kTrackerExecutable);
}

bool
InstallFakeDeskbar()
{
	return RecordHint(deskbar::kSignature, (BuildDir() + "/tests/fake_deskbar").c_str());
}

std::vector<team_id>
TeamsOf(const char* signature)
{
	BList list;
	be_roster->GetAppList(signature, &list);
	std::vector<team_id> teams;
	// The list holds the team ids themselves, stored in its pointers; there is nothing to follow
	// or free.
	for (int32 i = 0; i < list.CountItems(); i++)
		teams.push_back((team_id)(intptr_t)list.ItemAt(i));
	return teams;
}

bool
WaitForApp(const char* signature, bool running, bigtime_t timeout)
{
	bigtime_t deadline = system_time() + timeout;
	// Goes on while the state is the opposite of the wanted one: with running true while the list
	// is empty, with running false while it is not.
	while (TeamsOf(signature).empty() == running) {
		if (system_time() > deadline)
			return false;
		snooze(2000);
	}
	return true;
}

bool
LaunchAndWait(const char* signature)
{
	status_t status = be_roster->Launch(signature, (BMessage*)NULL);
	// A program that runs already is as good as a launched one, as the caller only needs it
	// registered.
	return (status == B_OK || status == B_ALREADY_RUNNING) && WaitForApp(signature, true);
}

void
EndApps(const char* signature)
{
	// A program launched just before may register only now: the list is
	// asked again until it has stayed empty for a while.
	bigtime_t quietSince = system_time();
	// The list must stay empty for 200 ms in a row; each round that finds a team starts the count
	// again.
	while (system_time() - quietSince < 200000) {
		std::vector<team_id> teams = TeamsOf(signature);
		if (teams.empty()) {
			snooze(10000);
			continue;
		}
		for (team_id team : teams) {
			BMessenger app(signature, team);
			app.SendMessage(B_QUIT_REQUESTED);
		}
		// Teams get two seconds to quit by themselves. The list is then read again, so that only
		// those still registered are killed, such as a Tracker started with "--stubborn".
		if (!WaitForApp(signature, false, 2000000)) {
			for (team_id team : TeamsOf(signature))
				kill(team, SIGKILL);
			WaitForApp(signature, false, 2000000);
		}
		quietSince = system_time();
	}
}

std::vector<std::string>
FakeDeskbarCalls()
{
	BMessenger fake(deskbar::kSignature);
	BMessage request(fake_deskbar::kFakeGetLog);
	BMessage reply;
	std::vector<std::string> calls;
	// No answer within the timeouts gives an empty list, which looks the same as a Deskbar that
	// was asked nothing.
	if (fake.SendMessage(&request, &reply, 2000000, 2000000) != B_OK)
		return calls;
	const char* call;
	for (int32 i = 0; reply.FindString(fake_deskbar::kFakeFieldCall, i, &call) == B_OK; i++)
		calls.push_back(call);
	return calls;
}

void
ClearFakeDeskbarCalls()
{
	BMessenger fake(deskbar::kSignature);
	BMessage request(fake_deskbar::kFakeClearLog);
	BMessage reply;
	// Waiting for the reply means the log has been emptied before the caller makes its next
	// request.
	fake.SendMessage(&request, &reply, 2000000, 2000000);
}
