/*
 * Answers questions about running applications and broadcasts to them. Each call asks
 * kit::ListApps() afresh and keeps nothing, so an answer describes the moment of the call and an
 * application may have ended since. Lookups by signature or team let the query select; lookups by
 * executable fetch the whole list and compare paths. Where several applications match, the
 * single-result calls take the first.
 */
#include <Roster.h>

#include <List.h>
#include <Message.h>

#include <AppAccess.h>
#include <TokenDirectory.h>
#include <Executable.h>
#include <RosterClient.h>
#include <Sending.h>

#include <cstring>

namespace {

const BRoster sRoster;

void
FillInfo(const kit::AppRecord& app, app_info* info)
{
	// The main thread of a process has the process's own id on Linux, so one number serves for
	// both.
	info->thread = app.team;
	info->team = app.team;
	info->port = kit::kApplicationToken;
	info->flags = app.flags;
	kit::RefForHostPath(app.path, &info->ref);
	strncpy(info->signature, app.signature.c_str(), B_MIME_TYPE_LENGTH - 1);
	// strncpy() writes no terminator when the signature fills the space, so the last byte is set
	// by hand.
	info->signature[B_MIME_TYPE_LENGTH - 1] = '\0';
}

std::vector<kit::AppRecord>
AppsOf(const char* signature, team_id team = -1)
{
	std::vector<kit::AppRecord> apps;
	// The status is not passed on; callers go by whether the list is empty.
	kit::ListApps(signature, team, &apps);
	return apps;
}

std::vector<kit::AppRecord>
AppsOfExecutable(const entry_ref* ref)
{
	std::vector<kit::AppRecord> matching;
	if (ref == NULL)
		return matching;
	std::string path = kit::HostPathOf(*ref);
	for (const kit::AppRecord& app : AppsOf(NULL)) {
		// A ref without a host path gives an empty string, which must not match an application
		// whose path is empty too.
		if (!path.empty() && app.path == path)
			matching.push_back(app);
	}
	return matching;
}

}	// namespace

// Initialised with a constant address, so the pointer is already set when constructors of other
// static objects run.
const BRoster* be_roster = &sRoster;

app_info::app_info()
	:
	thread(-1),
	team(-1),
	port(-1),
	flags(0)
{
	signature[0] = '\0';
}

app_info::~app_info()
{
}

BRoster::BRoster()
{
}

BRoster::~BRoster()
{
}

bool
BRoster::IsRunning(const char* signature) const
{
	return TeamFor(signature) >= 0;
}

bool
BRoster::IsRunning(entry_ref* ref) const
{
	return TeamFor(ref) >= 0;
}

team_id
BRoster::TeamFor(const char* signature) const
{
	// To the query NULL means every application, so without this test the first one running would
	// be returned.
	if (signature == NULL)
		return B_BAD_VALUE;
	std::vector<kit::AppRecord> apps = AppsOf(signature);
	return apps.empty() ? B_ERROR : apps.front().team;
}

team_id
BRoster::TeamFor(entry_ref* ref) const
{
	std::vector<kit::AppRecord> apps = AppsOfExecutable(ref);
	return apps.empty() ? B_ERROR : apps.front().team;
}

void
BRoster::GetAppList(BList* teamIDList) const
{
	if (teamIDList == NULL)
		return;
	// Going through intptr_t widens the id to pointer size; readers of the list cast back the same
	// way. Items already in the list stay.
	for (const kit::AppRecord& app : AppsOf(NULL))
		teamIDList->AddItem((void*)(intptr_t)app.team);
}

void
BRoster::GetAppList(const char* signature, BList* teamIDList) const
{
	if (teamIDList == NULL || signature == NULL)
		return;
	for (const kit::AppRecord& app : AppsOf(signature))
		teamIDList->AddItem((void*)(intptr_t)app.team);
}

status_t
BRoster::GetAppInfo(const char* signature, app_info* info) const
{
	if (signature == NULL || info == NULL)
		return B_BAD_VALUE;
	std::vector<kit::AppRecord> apps = AppsOf(signature);
	if (apps.empty())
		return B_ERROR;
	FillInfo(apps.front(), info);
	return B_OK;
}

status_t
BRoster::GetAppInfo(entry_ref* ref, app_info* info) const
{
	if (ref == NULL || info == NULL)
		return B_BAD_VALUE;
	std::vector<kit::AppRecord> apps = AppsOfExecutable(ref);
	if (apps.empty())
		return B_ERROR;
	FillInfo(apps.front(), info);
	return B_OK;
}

status_t
BRoster::GetRunningAppInfo(team_id team, app_info* info) const
{
	if (info == NULL)
		return B_BAD_VALUE;
	// A negative team means no restriction to AppsOf() and would describe an arbitrary
	// application.
	if (team < 0)
		return B_BAD_TEAM_ID;
	std::vector<kit::AppRecord> apps = AppsOf(NULL, team);
	if (apps.empty())
		return B_BAD_TEAM_ID;
	FillInfo(apps.front(), info);
	return B_OK;
}

status_t
BRoster::Broadcast(BMessage* message) const
{
	return Broadcast(message, BMessenger());
}

status_t
BRoster::Broadcast(BMessage* message, BMessenger replyTo) const
{
	if (message == NULL)
		return B_BAD_VALUE;
	kit::SendOptions options;
	options.replyTo = replyTo;
	for (const kit::AppRecord& app : AppsOf(NULL)) {
		// The result of each send is ignored, so one application that has just ended does not keep
		// the message from the rest.
		kit::SendTo(kit::MessengerAccess::Make(app.team, kit::kApplicationToken,
			kit::kPreferredHandlerToken), *message, options, B_INFINITE_TIMEOUT);
	}
	return B_OK;
}
