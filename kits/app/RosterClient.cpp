/*
 * Registers this process with the desktop server, lists the registered applications and asks the
 * server to start programs, each as one request over the shared ServerLink. The process's own
 * record is also kept here, under a lock, so that a listing can still answer with it when no
 * server can be reached. Registering fills that record before it tries to connect, and
 * unregistering clears it whether or not a server is there.
 */
#include <RosterClient.h>

#include <Message.h>

#include <ServerLink.h>
#include <ServerProtocol.h>

#include <strings.h>

#include <mutex>

namespace kit {

namespace {

std::mutex sLocalLock;
bool sLocalRegistered = false;
AppRecord sLocalApp;

bool
Matches(const AppRecord& app, const char* signature, team_id team)
{
	// A NULL signature matches every application; otherwise the comparison ignores case.
	if (signature != NULL && strcasecmp(app.signature.c_str(), signature) != 0)
		return false;
	return team < 0 || app.team == team;
}

}	// namespace

status_t
RegisterApp(const char* signature, const std::string& hostPath, uint32 flags,
	team_id* runningTeam)
{
	{
		// Recorded before connecting, so an application that gets B_NO_INIT below is still found
		// by ListApps in its own process.
		std::lock_guard<std::mutex> lock(sLocalLock);
		sLocalApp.team = current_team();
		sLocalApp.signature = signature;
		sLocalApp.path = hostPath;
		sLocalApp.flags = flags;
		sLocalRegistered = true;
	}
	ServerLink& link = ServerLink::Default();
	if (link.Connect() != B_OK)
		return B_NO_INIT;

	BMessage request(protocol::kRegisterApp);
	request.AddString(protocol::kFieldSignature, signature);
	request.AddString(protocol::kFieldPath, hostPath.c_str());
	request.AddUInt32(protocol::kFieldFlags, flags);
	BMessage reply;
	status_t status = link.Request(request, &reply);
	// Only this refusal withdraws the local record. The reply is filled in even when its status is
	// an error, which is how the other team's number arrives here.
	if (status == B_ALREADY_RUNNING) {
		std::lock_guard<std::mutex> lock(sLocalLock);
		sLocalRegistered = false;
		if (runningTeam != NULL)
			*runningTeam = reply.GetInt32(protocol::kFieldTeam, -1);
	}
	return status;
}

void
UnregisterApp()
{
	bool registered;
	{
		// The flag is read and cleared in one step, so a second call sends nothing. The lock is
		// let go before the request, which may block.
		std::lock_guard<std::mutex> lock(sLocalLock);
		registered = sLocalRegistered;
		sLocalRegistered = false;
	}
	ServerLink& link = ServerLink::Default();
	if (registered && link.IsConnected())
		link.Request(BMessage(protocol::kUnregisterApp), NULL);
}

status_t
ListApps(const char* signature, team_id team, std::vector<AppRecord>* apps)
{
	apps->clear();
	ServerLink& link = ServerLink::Default();
	if (link.Connect() != B_OK) {
		// Without a server the list holds this process or nothing, and the result is still B_OK.
		std::lock_guard<std::mutex> lock(sLocalLock);
		if (sLocalRegistered && Matches(sLocalApp, signature, team))
			apps->push_back(sLocalApp);
		return B_OK;
	}

	BMessage request(protocol::kGetAppList);
	if (signature != NULL)
		request.AddString(protocol::kFieldSignature, signature);
	if (team >= 0)
		request.AddInt32(protocol::kFieldTeam, team);
	BMessage reply;
	status_t status = link.Request(request, &reply);
	if (status != B_OK)
		return status;
	int32 teamValue;
	// The fields are parallel arrays: entry i of each describes one application, and the first
	// index without a team ends the list.
	for (int32 i = 0; reply.FindInt32(protocol::kFieldTeam, i, &teamValue) == B_OK; i++) {
		AppRecord app;
		app.team = teamValue;
		app.signature = reply.GetString(protocol::kFieldSignature, i, "");
		app.path = reply.GetString(protocol::kFieldPath, i, "");
		uint32 flags = 0;
		reply.FindUInt32(protocol::kFieldFlags, i, &flags);
		app.flags = flags;
		// The server filters already; a server that does not is filtered here.
		if (Matches(app, signature, team))
			apps->push_back(app);
	}
	return B_OK;
}

status_t
LaunchProgram(const std::string& hostPath, const std::vector<std::string>& arguments,
	team_id* team)
{
	ServerLink& link = ServerLink::Default();
	if (link.Connect() != B_OK)
		return B_NO_INIT;
	BMessage request(protocol::kLaunch);
	request.AddString(protocol::kFieldPath, hostPath.c_str());
	for (const std::string& argument : arguments)
		request.AddString(protocol::kFieldArgv, argument.c_str());
	BMessage reply;
	status_t status = link.Request(request, &reply);
	if (status != B_OK)
		return status;
	*team = reply.GetInt32(protocol::kFieldTeam, -1);
	// A B_OK reply that names no team gives -1 and so counts as a failed launch.
	return *team >= 0 ? B_OK : B_LAUNCH_FAILED;
}

}	// namespace kit
