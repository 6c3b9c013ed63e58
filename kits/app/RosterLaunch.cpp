// Finding and starting applications.
#include <Roster.h>

#include <Entry.h>
#include <List.h>
#include <Message.h>
#include <MimeType.h>
#include <Path.h>

#include <AppAccess.h>
#include <TokenDirectory.h>
#include <Executable.h>
#include <ReplySlot.h>
#include <RosterClient.h>
#include <Sending.h>

#include <strings.h>

namespace {

// How long a launched application may take to register before the
// messages meant for it are given up.
const bigtime_t kRegistrationWait = 10000000;
// Both values are in microseconds: 10 seconds in steps of 5 milliseconds make at most about 2000
// polls.
const bigtime_t kRegistrationPoll = 5000;

bool
LooksLikeSignature(const char* type)
{
	// 18 is the length of the prefix, so "application/x-vnd.Foo" passes and "text/plain" does not.
	// Case is ignored.
	return strncasecmp(type, "application/x-vnd.", 18) == 0;
}

status_t
HintOf(const char* signature, entry_ref* app)
{
	// A hint that leads to no host path counts as no hint at all.
	if (BMimeType(signature).GetAppHint(app) != B_OK || kit::HostPathOf(*app).empty())
		return B_LAUNCH_FAILED_APP_NOT_FOUND;
	return B_OK;
}

// The running instance that keeps another from starting, or -1.
team_id
RunningInstance(const std::string& signature, const std::string& path, uint32 flags)
{
	std::vector<kit::AppRecord> apps;
	// The launch mode is only part of the flags, so the other bits are masked off before
	// comparing.
	uint32 mode = flags & B_LAUNCH_MASK;
	// Exclusive launch goes by signature, wherever the program file lies. Without a signature
	// there is nothing to compare, and the launch goes ahead. ListApps empties the list first, so
	// a failed request also reads as "none running".
	if (mode == B_EXCLUSIVE_LAUNCH && !signature.empty()) {
		kit::ListApps(signature.c_str(), -1, &apps);
		return apps.empty() ? -1 : apps.front().team;
	}
	if (mode == B_SINGLE_LAUNCH) {
		// Single launch goes by program file: two copies of one application at different paths may
		// run side by side.
		kit::ListApps(NULL, -1, &apps);
		for (const kit::AppRecord& app : apps) {
			if (app.path == path)
				return app.team;
		}
	}
	return -1;
}

BMessenger
ApplicationOf(team_id team)
{
	return kit::MessengerAccess::Make(team, kit::kApplicationToken, kit::kPreferredHandlerToken);
}

// Waits until the team has registered its application; false when it
// ended or took too long.
bool
WaitForRegistration(team_id team)
{
	bigtime_t deadline = system_time() + kRegistrationWait;
	std::vector<kit::AppRecord> apps;
	while (system_time() < deadline) {
		// The team filter leaves at most the launched team's record, so a list that is not empty
		// means it has registered. Asking this before TeamIsAlive spares the second check in the
		// usual case.
		if (kit::ListApps(NULL, team, &apps) == B_OK && !apps.empty())
			return true;
		if (!kit::TeamIsAlive(team))
			return false;
		snooze(kRegistrationPoll);
	}
	return false;
}

std::vector<const BMessage*>
MessagesOf(const BList* list)
{
	// The pointers are borrowed from the list, so its messages must live until _Launch returns.
	// NULL items are skipped, and a NULL list means no messages.
	std::vector<const BMessage*> messages;
	if (list != NULL) {
		for (int32 i = 0; i < list->CountItems(); i++) {
			if (const BMessage* message = (const BMessage*)list->ItemAt(i))
				messages.push_back(message);
		}
	}
	return messages;
}

std::vector<const BMessage*>
MessagesOf(const BMessage* message)
{
	std::vector<const BMessage*> messages;
	if (message != NULL)
		messages.push_back(message);
	return messages;
}

}	// namespace

status_t
BRoster::FindApp(const char* mimeType, entry_ref* app) const
{
	if (app == NULL)
		return B_BAD_VALUE;
	std::string signature;
	return _Resolve(mimeType, app, &signature);
}

status_t
BRoster::_Resolve(const char* mimeType, entry_ref* app, std::string* signature) const
{
	if (mimeType == NULL || !BMimeType::IsValid(mimeType))
		return B_BAD_VALUE;
	BMimeType type(mimeType);
	// An application signature has a hint; a file type has a preferred
	// application, whose hint leads to it.
	entry_ref hint;
	// With a hint of its own, the type is itself the signature. A hint without a host path ends
	// the search here; the preferred application is not tried.
	if (type.GetAppHint(&hint) == B_OK) {
		*signature = mimeType;
		if (kit::HostPathOf(hint).empty())
			return B_LAUNCH_FAILED_APP_NOT_FOUND;
		*app = hint;
		return B_OK;
	}
	char preferred[B_MIME_TYPE_LENGTH];
	// Second step for file types: "text/plain" gives the signature of its preferred application,
	// and that signature's hint gives the file.
	if (type.GetPreferredApp(preferred) == B_OK) {
		*signature = preferred;
		return HintOf(preferred, app);
	}
	// Tells a missing application, when a signature was asked for, from a file type that nothing
	// is set to open.
	return LooksLikeSignature(mimeType) ? B_LAUNCH_FAILED_APP_NOT_FOUND
		: B_LAUNCH_FAILED_NO_PREFERRED_APP;
}

status_t
BRoster::Launch(const char* mimeType, BMessage* initialMessage, team_id* appTeam) const
{
	entry_ref app;
	std::string signature;
	status_t status = _Resolve(mimeType, &app, &signature);
	if (status != B_OK)
		return status;
	return _Launch(app, signature, MessagesOf(initialMessage), 0, NULL, appTeam);
}

status_t
BRoster::Launch(const char* mimeType, BList* messageList, team_id* appTeam) const
{
	entry_ref app;
	std::string signature;
	status_t status = _Resolve(mimeType, &app, &signature);
	if (status != B_OK)
		return status;
	return _Launch(app, signature, MessagesOf(messageList), 0, NULL, appTeam);
}

status_t
BRoster::Launch(const char* mimeType, int argc, const char* const* args, team_id* appTeam) const
{
	entry_ref app;
	std::string signature;
	status_t status = _Resolve(mimeType, &app, &signature);
	if (status != B_OK)
		return status;
	return _Launch(app, signature, {}, argc, args, appTeam);
}

status_t
BRoster::Launch(const entry_ref* ref, const BMessage* initialMessage, team_id* appTeam) const
{
	if (ref == NULL)
		return B_BAD_VALUE;
	// No type lookup is needed for a ref. The signature is read from the program file, so that the
	// check for an exclusive launch works here too.
	return _Launch(*ref, kit::SignatureOf(kit::HostPathOf(*ref)), MessagesOf(initialMessage), 0,
		NULL, appTeam);
}

status_t
BRoster::Launch(const entry_ref* ref, const BList* messageList, team_id* appTeam) const
{
	if (ref == NULL)
		return B_BAD_VALUE;
	return _Launch(*ref, kit::SignatureOf(kit::HostPathOf(*ref)), MessagesOf(messageList), 0,
		NULL, appTeam);
}

status_t
BRoster::Launch(const entry_ref* ref, int argc, const char* const* args, team_id* appTeam) const
{
	if (ref == NULL)
		return B_BAD_VALUE;
	return _Launch(*ref, kit::SignatureOf(kit::HostPathOf(*ref)), {}, argc, args, appTeam);
}

status_t
BRoster::_Launch(const entry_ref& app, const std::string& signature,
	const std::vector<const BMessage*>& messages, int argc, const char* const* args,
	team_id* appTeam) const
{
	// Set before any check, so each error below leaves -1 behind, except B_ALREADY_RUNNING, which
	// reports the running team.
	if (appTeam != NULL)
		*appTeam = -1;
	if (argc < 0 || (argc > 0 && args == NULL))
		return B_BAD_VALUE;
	std::string path = kit::HostPathOf(app);
	if (path.empty())
		return B_LAUNCH_FAILED_APP_NOT_FOUND;
	std::vector<std::string> arguments;
	// A NULL entry becomes an empty string so that later arguments keep their place: "a", NULL,
	// "b" arrives as "a", "", "b".
	for (int i = 0; i < argc; i++)
		arguments.push_back(args[i] != NULL ? args[i] : "");

	uint32 flags = kit::LaunchFlagsOf(path);
	team_id running = RunningInstance(signature, path, flags);
	if (running >= 0) {
		// The running instance takes what this launch would have brought.
		BMessenger target = ApplicationOf(running);
		if (argc > 0) {
			// The message carries the application's path as its first entry, so two arguments make
			// three entries. LaunchProgram further down is given the arguments alone.
			std::vector<std::string> argv(1, BPath(&app).Path());
			argv.insert(argv.end(), arguments.begin(), arguments.end());
			kit::SendTo(target, kit::ArgvMessage(argv), kit::SendOptions(), B_INFINITE_TIMEOUT);
		}
		for (const BMessage* message : messages)
			kit::SendTo(target, *message, kit::SendOptions(), B_INFINITE_TIMEOUT);
		if (appTeam != NULL)
			*appTeam = running;
		// Callers must not read this as a plain failure: the messages have been sent on and
		// *appTeam is valid.
		return B_ALREADY_RUNNING;
	}

	team_id team;
	status_t status = kit::LaunchProgram(path, arguments, &team);
	// LaunchProgram returns B_NO_INIT when the server cannot be reached; callers get a launch
	// error instead.
	if (status == B_NO_INIT)
		return B_LAUNCH_FAILED;
	if (status != B_OK)
		return status;
	// Only a launch with messages waits, since there must be an application to receive them. If it
	// does not register in time, they are dropped, but the program was started, so the result is
	// still B_OK.
	if (!messages.empty() && WaitForRegistration(team)) {
		for (const BMessage* message : messages)
			kit::SendTo(ApplicationOf(team), *message, kit::SendOptions(), B_INFINITE_TIMEOUT);
	}
	if (appTeam != NULL)
		*appTeam = team;
	return B_OK;
}
