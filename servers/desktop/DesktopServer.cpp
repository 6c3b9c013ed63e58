/*
 * Runs the desktop as one poll loop over signals, the listening socket, the output and the
 * connected clients. Init must succeed before Run, which uses the descriptors and the output that
 * Init opens. In a turn, messages read from a client go through _Handle to a handler in the
 * request table or to the window protocol, and replies are queued. Handlers that change fScreen
 * bring the output and the windows up to date through _ScreenChanged. Clients to be dropped are
 * only marked in fDoomed and destroyed at the end of the turn, so references to them hold until
 * then.
 */
#include "DesktopServer.h"

#include "Log.h"
#include "ScreenSettings.h"

#include <BootRoot.h>
#include <DesktopSocket.h>
#include <ServerProtocol.h>
#include <Status.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

using namespace kit::protocol;

// _Handle takes the first entry whose code matches, so a code belongs here once. Codes missing
// from the table can still be served by fWindows.
const DesktopServer::Request DesktopServer::kRequests[] = {
	{ kRegisterApp, &DesktopServer::_RegisterApp },
	{ kUnregisterApp, &DesktopServer::_UnregisterApp },
	{ kGetAppList, &DesktopServer::_GetAppList },
	{ kSendToApp, &DesktopServer::_SendToApp },
	{ kLaunch, &DesktopServer::_Launch },
	{ kRegisterThread, &DesktopServer::_RegisterThread },
	{ kUnregisterThread, &DesktopServer::_UnregisterThread },
	{ kFindThread, &DesktopServer::_FindThread },
	{ kGetScreen, &DesktopServer::_GetScreen },
	{ kSetWorkspaceCount, &DesktopServer::_SetWorkspaceCount },
	{ kActivateWorkspace, &DesktopServer::_ActivateWorkspace },
	{ kSetDesktopColor, &DesktopServer::_SetDesktopColor },
	{ kSetWindowColors, &DesktopServer::_SetWindowColors },
	{ kSetDecor, &DesktopServer::_SetDecor },
	{ kWatch, &DesktopServer::_Watch },
};

// A BRect spans its edges, hence the + 1 for a size in pixels: the default frame of 0 to 1023 by 0
// to 767 gives 1024 by 768. The callbacks take client ids and look them up at each call, since the
// client may be gone by then.
DesktopServer::DesktopServer(const Options& options)
	:
	fOptions(options),
	fLockFd(-1),
	fListenFd(-1),
	fSignalFd(-1),
	fNextClientID(1),
	fScreen(options.frame),
	fWindows(options.frame.IntegerWidth() + 1, options.frame.IntegerHeight() + 1,
		WindowProtocol::Host{
			[this](int client, const BMessage& message) {
				auto found = fClients.find(client);
				if (found != fClients.end())
					_Send(*found->second, message);
			},
			[this](int client, const BMessage& message, int descriptor) {
				auto found = fClients.find(client);
				if (found != fClients.end())
					_Send(*found->second, message, descriptor);
				else
					close(descriptor);
			},
			[this](int client) {
				auto found = fClients.find(client);
				return found != fClients.end() ? found->second->TakeDescriptor() : -1;
			},
			[this](int client) {
				// A client that has not registered an application gets an empty signature.
				for (const AppRoster::App& app : fRoster.Apps()) {
					if (app.client == client)
						return app.signature;
				}
				return std::string();
			} })
{
}

DesktopServer::~DesktopServer()
{
	fClients.clear();
	// The listening socket is opened only after the lock was won, so a server that lost it does
	// not unlink the socket of the one running.
	if (fListenFd >= 0) {
		close(fListenFd);
		unlink(fSocketPath.c_str());
	}
	if (fSignalFd >= 0)
		close(fSignalFd);
	// The lock goes last. Released before the unlink, it would let a new server create its socket
	// just in time for this one to remove it.
	if (fLockFd >= 0)
		close(fLockFd);
}

// The order matters: the lock guards the socket path, and the stored settings must be in fScreen
// before the output opens with it. A failure returns at once and leaves what was opened to the
// destructor.
status_t
DesktopServer::Init(std::string* error)
{
	std::string root = kit::BootRoot();
	std::error_code ignored;
	std::filesystem::create_directories(kit::HostPath("/boot/var"), ignored);

	std::string lockPath = kit::HostPath(kLockPath);
	// The kernel drops the lock when the server dies, however that happens, so a lock file left
	// behind does no harm. Without O_CLOEXEC a launched program could inherit the descriptor and
	// hold the lock past the server's end.
	fLockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
	if (fLockFd < 0) {
		*error = "cannot open " + lockPath + ": " + strerror(errno);
		return kit::StatusFromErrno(errno);
	}
	if (flock(fLockFd, LOCK_EX | LOCK_NB) != 0) {
		*error = "another desktop server serves " + root;
		return B_BUSY;
	}

	// Holding the lock, any socket file left is a dead server's.
	fSocketPath = kit::DesktopSocketPath();
	unlink(fSocketPath.c_str());
	fListenFd = kit::ListenUnixSocket(fSocketPath, 64);
	if (fListenFd < 0) {
		*error = "cannot listen on " + fSocketPath + ": " + strerror(errno);
		return kit::StatusFromErrno(errno);
	}

	ScreenSettings::Load(fScreen);
	// A count from the options overrides the stored one, so this has to follow Load. It is not
	// written now, but the next SaveWorkspaces stores it.
	if (fOptions.workspaces > 0 && fScreen.SetWorkspaceCount(fOptions.workspaces) != B_OK) {
		*error = "bad workspace count " + std::to_string(fOptions.workspaces);
		return B_BAD_VALUE;
	}

	fOutput = OutputBackend::Create(fOptions.output);
	if (fOutput == nullptr) {
		*error = "no output named \"" + fOptions.output + "\"";
		return B_BAD_VALUE;
	}
	status_t status = fOutput->Open(fScreen);
	if (status != B_OK) {
		*error = "cannot open the " + fOptions.output + " output: " + kit::StatusText(status);
		return status;
	}
	InputRouter& input = fWindows.Input();
	// Input is stamped with system_time() as it is passed on, since the callbacks bring no time of
	// their own.
	fOutput->SetInput(OutputBackend::Input{
		[&input](int32 x, int32 y, int32 buttons) { input.Mouse(x, y, buttons, system_time()); },
		[&input](float dx, float dy) { input.Wheel(dx, dy, system_time()); },
		[&input](int32 key, const std::string& bytes, int32 modifiers, bool down) {
			input.Key(key, bytes, modifiers, down, system_time());
		} });
	fWindows.SetLook(_DesktopLook());

	// Writing to a client that has hung up then fails with EPIPE instead of killing the server.
	signal(SIGPIPE, SIG_IGN);
	sigset_t signals;
	sigemptyset(&signals);
	sigaddset(&signals, SIGCHLD);
	sigaddset(&signals, SIGTERM);
	sigaddset(&signals, SIGINT);
	sigaddset(&signals, SIGHUP);
	// Blocked signals stay pending until the signalfd is read. Left unblocked, SIGTERM would end
	// the process on the spot, and the destructor would not remove the socket.
	sigprocmask(SIG_BLOCK, &signals, NULL);
	fSignalFd = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
	if (fSignalFd < 0) {
		*error = std::string("cannot watch signals: ") + strerror(errno);
		return kit::StatusFromErrno(errno);
	}
	return B_OK;
}

void
DesktopServer::Run()
{
	// The poll set is rebuilt each turn because clients come and go, and because POLLOUT is wanted
	// only while output waits: a socket with room would otherwise wake the loop at once, over and
	// over.
	std::vector<pollfd> descriptors;
	std::vector<int> clientIDs;
	while (true) {
		descriptors.clear();
		clientIDs.clear();
		descriptors.push_back({ fSignalFd, POLLIN, 0 });
		descriptors.push_back({ fListenFd, POLLIN, 0 });
		// This may be negative. poll skips such an entry, so the clients start at index 3 either
		// way.
		int outputFd = fOutput->EventDescriptor();
		descriptors.push_back({ outputFd, POLLIN, 0 });
		for (auto& entry : fClients) {
			short events = POLLIN;
			if (entry.second->HasOutput())
				events |= POLLOUT;
			descriptors.push_back({ entry.second->Fd(), events, 0 });
			clientIDs.push_back(entry.first);
		}

		// Takes the shorter of two waits, where a negative one means no limit: -1 and 16 give 16,
		// 100 and 16 give 16, 10 and 16 give 10, and -1 with -1 blocks until a descriptor is
		// ready.
		int timeout = fWindows.PollTimeout();
		int interval = fOutput->PollInterval();
		if (interval >= 0 && (timeout < 0 || interval < timeout))
			timeout = interval;
		if (poll(descriptors.data(), descriptors.size(), timeout) < 0) {
			if (errno == EINTR)
				continue;
			Log("poll failed: %s", strerror(errno));
			return;
		}

		if ((descriptors[0].revents & POLLIN) != 0 && !_HandleSignals())
			return;
		if ((descriptors[1].revents & POLLIN) != 0)
			_Accept();
		// An output with a poll interval is called every turn, whatever woke the loop; one without
		// is called only when its descriptor is readable.
		if ((outputFd >= 0 && (descriptors[2].revents & POLLIN) != 0)
			|| fOutput->PollInterval() >= 0)
			fOutput->HandleEvents();

		// clientIDs[i] belongs to descriptors[i + 3]. Clients accepted above are in neither list
		// and wait for the next turn. One doomed by an earlier client's request is skipped.
		for (size_t i = 0; i < clientIDs.size(); i++) {
			short revents = descriptors[i + 3].revents;
			auto found = fClients.find(clientIDs[i]);
			if (revents == 0 || found == fClients.end() || fDoomed.count(clientIDs[i]) > 0)
				continue;
			if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0)
				_Serve(*found->second);
		}

		// What changed on the screen is composed and shown before the answers
		// go out, so that an answer never comes before its picture.
		fWindows.EndTurn(*fOutput);

		// Answers and notices queued this turn go out now; what the sockets
		// do not take waits for POLLOUT.
		for (auto& entry : fClients) {
			// Flush is tried whether or not poll reported POLLOUT, which serves only to wake the
			// loop. _Doom leaves fClients alone, so the iteration stays valid.
			if (entry.second->HasOutput() && fDoomed.count(entry.first) == 0
				&& !entry.second->Flush())
				_Doom(*entry.second, "");
		}
		_DropDoomed();
	}
}

// Returns false once a signal other than SIGCHLD was read; Run then returns without finishing the
// turn.
bool
DesktopServer::_HandleSignals()
{
	signalfd_siginfo info;
	bool running = true;
	// The descriptor is non-blocking, so read fails when no signal is pending, which ends the
	// loop.
	while (read(fSignalFd, &info, sizeof(info)) == sizeof(info)) {
		if (info.ssi_signo == SIGCHLD)
			fLauncher.Reap();
		else
			running = false;
	}
	return running;
}

void
DesktopServer::_Accept()
{
	// One wake-up may stand for several connections, so this accepts until a call fails. EAGAIN
	// only means that none is waiting and is not logged.
	while (true) {
		int fd = accept4(fListenFd, NULL, NULL, SOCK_NONBLOCK | SOCK_CLOEXEC);
		if (fd < 0) {
			if (errno == EINTR)
				continue;
			if (errno != EAGAIN && errno != EWOULDBLOCK)
				Log("accept failed: %s", strerror(errno));
			return;
		}
		ucred credentials;
		socklen_t length = sizeof(credentials);
		// The kernel supplies these values for the connecting process, so uid and pid do not rest
		// on what a client says in a message.
		if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
			Log("refused a client without credentials: %s", strerror(errno));
			close(fd);
			continue;
		}
		// The desktop belongs to the user who runs the server.
		if (credentials.uid != geteuid()) {
			Log("refused a client of another user (uid %d)", (int)credentials.uid);
			close(fd);
			continue;
		}
		// Ids count up and are not given again when a client goes, so an id kept elsewhere does
		// not come to mean a later client.
		int id = fNextClientID++;
		fClients[id] = std::make_unique<Client>(id, fd, credentials.pid);
	}
}

void
DesktopServer::_Serve(Client& client)
{
	std::vector<BMessage> messages;
	std::string why;
	Client::ReadResult result = client.Read(messages, &why);
	// Messages that arrived along with the end of the connection are handled before the client is
	// doomed, so one that sends and hangs up at once is still heard.
	for (const BMessage& message : messages) {
		// Handling a message can doom its own sender, for example when the reply no longer fits
		// its queue; the rest of its messages are then dropped.
		if (fDoomed.count(client.ID()) > 0)
			break;
		_Handle(client, message);
	}
	if (result == Client::kBroken)
		_Doom(client, why);
	else if (result == Client::kClosed)
		_Doom(client, "");
}

void
DesktopServer::_Handle(Client& client, const BMessage& message)
{
	// This status stands when neither the table nor fWindows knows the code, so the sender learns
	// that the request is not supported.
	status_t status = B_NOT_SUPPORTED;
	BMessage reply(kReply);
	for (const Request& request : kRequests) {
		if (request.what == message.what) {
			status = (this->*request.handle)(client, message, reply);
			break;
		}
	}
	// fWindows is asked even after a match in the table, and its status replaces the handler's, so
	// the two sets of codes have to stay apart.
	if (fWindows.Handles(message.what)) {
		status = fWindows.Handle(WindowProtocol::Caller{ client.ID(), client.Team() }, message,
			reply);
		// The window protocol answers later through its callbacks; a reply from here would be a
		// second one.
		if (status == WindowProtocol::kReplyLater)
			return;
	}

	// A request without a serial gets no answer. Otherwise the serial is echoed so that the client
	// can match the reply to its request, and the status is added on failure too.
	int64 serial;
	if (message.FindInt64(kFieldSerial, &serial) != B_OK)
		return;
	reply.AddInt64(kFieldSerial, serial);
	reply.AddInt32(kFieldStatus, status);
	_Send(client, reply);
}

status_t
DesktopServer::_Send(Client& client, const BMessage& message, int descriptor)
{
	// A doomed client is sent nothing more. The descriptor came with the call, so it is closed
	// here rather than leaked.
	if (fDoomed.count(client.ID()) > 0) {
		if (descriptor >= 0)
			close(descriptor);
		return B_BAD_TEAM_ID;
	}
	status_t status = client.Queue(message, descriptor);
	// A client that leaves its messages unread is dropped instead of letting its queue grow
	// without end.
	if (status == B_NO_MEMORY)
		_Doom(client, "messages piling up unread");
	return status;
}

void
DesktopServer::_Doom(Client& client, const std::string& why)
{
	// emplace keeps an existing entry, so the first reason is the one logged. The client stays in
	// fClients, as callers may be iterating over the map or hold a reference.
	fDoomed.emplace(client.ID(), why);
}

void
DesktopServer::_DropDoomed()
{
	for (auto& entry : fDoomed) {
		auto found = fClients.find(entry.first);
		if (found == fClients.end())
			continue;
		if (!entry.second.empty()) {
			Log("dropped client %d (team %d): %s", entry.first, (int)found->second->Team(),
				entry.second.c_str());
		}
		// What was answered before the end still goes out, as far as the
		// socket takes it.
		found->second->Flush();
		// The tables forget the id before the erase destroys the client, so no entry is left
		// naming a client that is gone.
		fRoster.RemoveClient(entry.first);
		fThreadNames.RemoveClient(entry.first);
		fWindows.ClientGone(entry.first);
		fClients.erase(found);
	}
	fDoomed.clear();
}

// Returns NULL if the team has no connection. The pointer holds only until _DropDoomed, and the
// client may already be doomed, in which case _Send refuses it.
Client*
DesktopServer::_ClientByTeam(team_id team)
{
	// The connection that registered the team's application, else any of
	// the team's connections.
	if (const AppRoster::App* app = fRoster.FindByTeam(team)) {
		auto found = fClients.find(app->client);
		if (found != fClients.end())
			return found->second.get();
	}
	for (auto& entry : fClients) {
		if (entry.second->Team() == team)
			return entry.second.get();
	}
	return NULL;
}

void
DesktopServer::_Notify(const BMessage& notice)
{
	// The client whose request caused the notice gets it too if it is watching. _Send may doom a
	// client here but erases none, so the loop can go on.
	for (auto& entry : fClients) {
		if (entry.second->IsWatching())
			_Send(*entry.second, notice);
	}
}

// Call this after a change to fScreen that should show: the windows work from a DesktopLook filled
// at the time of the call and do not read fScreen themselves.
void
DesktopServer::_ScreenChanged()
{
	fOutput->ScreenChanged(fScreen);
	fWindows.SetLook(_DesktopLook());
}

DesktopLook
DesktopServer::_DesktopLook() const
{
	DesktopLook look;
	look.workspace = fScreen.CurrentWorkspace();
	look.desktopColor = fScreen.DesktopColor(look.workspace);
	look.colors.activeTab = fScreen.WindowColor(kActiveTab);
	look.colors.activeTitle = fScreen.WindowColor(kActiveTitle);
	look.colors.inactiveTitle = fScreen.WindowColor(kInactiveTitle);
	look.colors.activeBorder = fScreen.WindowColor(kActiveBorder);
	look.colors.inactiveBorder = fScreen.WindowColor(kInactiveBorder);
	look.colors.frame = fScreen.WindowColor(kFrame);
	look.decor = fScreen.Decor();
	return look;
}

// Carries the whole look, not just what changed, so a watcher needs no earlier notice to make
// sense of it.
BMessage
DesktopServer::_WindowLookNotice(bool refresh) const
{
	BMessage notice(kWindowLookChanged);
	for (int32 i = 0; i < kWindowColorCount; i++)
		notice.AddColor(kWindowColors[i].name, fScreen.WindowColor((WindowColorIndex)i));
	notice.AddInt32(kFieldDecor, fScreen.Decor());
	notice.AddBool(kFieldRefresh, refresh);
	return notice;
}


// #pragma mark - roster


status_t
DesktopServer::_RegisterApp(Client& client, const BMessage& request, BMessage& reply)
{
	const char* signature = request.GetString(kFieldSignature, NULL);
	if (signature == NULL || signature[0] == '\0')
		return B_BAD_VALUE;

	AppRoster::App app;
	// Client and team come from the connection; the request supplies only the signature, flags and
	// path.
	app.client = client.ID();
	app.team = client.Team();
	app.signature = signature;
	app.flags = request.GetUInt32(kFieldFlags, kLaunchSingle);
	const char* path = request.GetString(kFieldPath, "");
	if (path[0] != '\0') {
		std::string host = kit::HostPath(path);
		// Given NULL, realpath allocates its result, hence the free, which accepts NULL as well.
		// If the path does not resolve, for instance because the file is missing, the host path is
		// kept as it is.
		char* resolved = realpath(host.c_str(), NULL);
		app.path = resolved != NULL ? resolved : host;
		free(resolved);
	}

	team_id running = -1;
	status_t status = fRoster.Register(app, &running);
	// On B_ALREADY_RUNNING the caller learns the team of the instance already there, otherwise its
	// own.
	reply.AddInt32(kFieldTeam, status == B_ALREADY_RUNNING ? running : client.Team());
	return status;
}

status_t
DesktopServer::_UnregisterApp(Client& client, const BMessage& request, BMessage& reply)
{
	return fRoster.Unregister(client.ID());
}

status_t
DesktopServer::_GetAppList(Client& client, const BMessage& request, BMessage& reply)
{
	const char* signature = request.GetString(kFieldSignature, NULL);
	int32 team = request.GetInt32(kFieldTeam, -1);
	// Both filters are optional and combine. The four fields are added in step, so entry i of each
	// describes the same application, which is why an empty path is added too. No match is B_OK
	// without fields.
	for (const AppRoster::App& app : fRoster.Apps()) {
		if (signature != NULL && !AppRoster::SameSignature(app.signature, signature))
			continue;
		if (team >= 0 && app.team != team)
			continue;
		reply.AddInt32(kFieldTeam, app.team);
		reply.AddString(kFieldSignature, app.signature.c_str());
		reply.AddString(kFieldPath, app.path.c_str());
		reply.AddUInt32(kFieldFlags, app.flags);
	}
	return B_OK;
}

status_t
DesktopServer::_SendToApp(Client& client, const BMessage& request, BMessage& reply)
{
	BMessage message;
	if (request.FindMessage(kFieldMessage, &message) != B_OK)
		return B_BAD_VALUE;

	Client* target = NULL;
	int32 team;
	const char* signature;
	// A team wins over a signature if both are given. By team, an unregistered connection can be
	// reached too; by signature, only the one that registered.
	if (request.FindInt32(kFieldTeam, &team) == B_OK)
		target = _ClientByTeam(team);
	else if (request.FindString(kFieldSignature, &signature) == B_OK) {
		const AppRoster::App* app = fRoster.FindBySignature(signature);
		if (app != NULL) {
			auto found = fClients.find(app->client);
			target = found != fClients.end() ? found->second.get() : NULL;
		}
	} else
		return B_BAD_VALUE;
	if (target == NULL)
		return B_BAD_TEAM_ID;

	BMessage delivery(kDeliver);
	delivery.AddMessage(kFieldMessage, &message);
	delivery.AddInt32(kFieldTarget, request.GetInt32(kFieldTarget, -1));
	// The sender's team is taken from its connection, so it cannot be set by the request.
	delivery.AddInt32(kFieldSender, client.Team());
	// B_OK means that the message was queued for the target, not that it was read.
	return _Send(*target, delivery);
}

status_t
DesktopServer::_Launch(Client& client, const BMessage& request, BMessage& reply)
{
	const char* path = request.GetString(kFieldPath, NULL);
	if (path == NULL)
		return B_BAD_VALUE;
	std::vector<std::string> arguments;
	std::vector<std::string> environment;
	const char* text;
	// A field can hold several strings; the first index without one ends the list. The launcher
	// puts the path in front, so the strings given here start at argv[1].
	for (int32 i = 0; request.FindString(kFieldArgv, i, &text) == B_OK; i++)
		arguments.push_back(text);
	for (int32 i = 0; request.FindString(kFieldEnv, i, &text) == B_OK; i++)
		environment.push_back(text);

	pid_t pid;
	status_t status = fLauncher.Launch(path, arguments, environment, &pid);
	if (status == B_OK)
		reply.AddInt32(kFieldTeam, pid);
	return status;
}


// #pragma mark - thread names


status_t
DesktopServer::_RegisterThread(Client& client, const BMessage& request, BMessage& reply)
{
	int32 thread = request.GetInt32(kFieldThread, -1);
	const char* name = request.GetString(kFieldName, NULL);
	// A missing thread reads as -1 and is refused here along with 0.
	if (thread <= 0 || name == NULL)
		return B_BAD_VALUE;
	thread_id holder = -1;
	status_t status = fThreadNames.Register(client.ID(), thread, name,
		request.GetBool(kFieldExclusive, false), &holder);
	// The holder is reported only for a name in use, so the caller can tell which thread has it.
	if (status == B_NAME_IN_USE)
		reply.AddInt32(kFieldThread, holder);
	return status;
}

status_t
DesktopServer::_UnregisterThread(Client& client, const BMessage& request, BMessage& reply)
{
	// The answer is B_OK even if the thread was not registered.
	fThreadNames.Unregister(client.ID(), request.GetInt32(kFieldThread, -1));
	return B_OK;
}

status_t
DesktopServer::_FindThread(Client& client, const BMessage& request, BMessage& reply)
{
	const char* name = request.GetString(kFieldName, NULL);
	if (name == NULL)
		return B_BAD_VALUE;
	thread_id thread = fThreadNames.Find(name);
	if (thread < 0)
		return B_NAME_NOT_FOUND;
	reply.AddInt32(kFieldThread, thread);
	return B_OK;
}


// #pragma mark - screen


status_t
DesktopServer::_GetScreen(Client& client, const BMessage& request, BMessage& reply)
{
	reply.AddRect(kFieldScreen, fScreen.Frame());
	reply.AddInt32(kFieldWorkspaces, fScreen.WorkspaceCount());
	reply.AddInt32(kFieldCurrent, fScreen.CurrentWorkspace());
	// Entry i is the colour workspace i shows now, which differs from the stored one if it was set
	// without stick.
	for (int32 i = 0; i < fScreen.WorkspaceCount(); i++)
		reply.AddColor(kFieldDesktopColor, fScreen.DesktopColor(i));
	for (int32 i = 0; i < kWindowColorCount; i++)
		reply.AddColor(kWindowColors[i].name, fScreen.WindowColor((WindowColorIndex)i));
	reply.AddInt32(kFieldDecor, fScreen.Decor());
	return B_OK;
}

status_t
DesktopServer::_SetWorkspaceCount(Client& client, const BMessage& request, BMessage& reply)
{
	int32 current = fScreen.CurrentWorkspace();
	// A missing count reads as -1 and fails the range check.
	status_t status = fScreen.SetWorkspaceCount(request.GetInt32(kFieldCount, -1));
	if (status != B_OK)
		return status;
	// Shrinking can move the current workspace: with workspace 3 current, a count of 2 makes it 1,
	// and watchers are told. Growing does not move it.
	if (fScreen.CurrentWorkspace() != current) {
		BMessage notice(kWorkspaceActivated);
		notice.AddInt32(kFieldWorkspace, fScreen.CurrentWorkspace());
		_Notify(notice);
	}
	_ScreenChanged();
	// The new count is in force even if saving fails; the status then reports the failed write.
	return ScreenSettings::SaveWorkspaces(fScreen);
}

status_t
DesktopServer::_ActivateWorkspace(Client& client, const BMessage& request, BMessage& reply)
{
	int32 previous = fScreen.CurrentWorkspace();
	status_t status = fScreen.ActivateWorkspace(request.GetInt32(kFieldWorkspace, -1));
	// Activating the workspace already current succeeds without a notice or a redraw.
	if (status != B_OK || fScreen.CurrentWorkspace() == previous)
		return status;
	BMessage notice(kWorkspaceActivated);
	notice.AddInt32(kFieldWorkspace, fScreen.CurrentWorkspace());
	_Notify(notice);
	_ScreenChanged();
	// Nothing is saved, as the settings do not hold the current workspace; a new server starts on
	// workspace 0.
	return B_OK;
}

status_t
DesktopServer::_SetDesktopColor(Client& client, const BMessage& request, BMessage& reply)
{
	int32 workspace = request.GetInt32(kFieldWorkspace, fScreen.CurrentWorkspace());
	rgb_color color;
	if (request.FindColor(kFieldColor, &color) != B_OK)
		return B_BAD_VALUE;
	// Without stick the colour lasts only as long as this server: it is shown and announced but
	// not saved.
	bool stick = request.GetBool(kFieldStick, true);
	status_t status = fScreen.SetDesktopColor(workspace, color, stick);
	if (status != B_OK)
		return status;

	BMessage notice(kDesktopColorChanged);
	notice.AddInt32(kFieldWorkspace, workspace);
	// Read back from fScreen, since SetDesktopColor makes the colour opaque and the request's own
	// alpha may differ.
	notice.AddColor(kFieldColor, fScreen.DesktopColor(workspace));
	_Notify(notice);
	_ScreenChanged();
	return stick ? ScreenSettings::SaveWorkspaces(fScreen) : B_OK;
}

status_t
DesktopServer::_SetWindowColors(Client& client, const BMessage& request, BMessage& reply)
{
	bool refresh = request.GetBool(kFieldRefresh, false);
	int32 changed = 0;
	// Colours not in the request keep their value, so a client may send one alone.
	for (int32 i = 0; i < kWindowColorCount; i++) {
		rgb_color color;
		if (request.FindColor(kWindowColors[i].name, &color) == B_OK) {
			fScreen.SetWindowColor((WindowColorIndex)i, color);
			changed++;
		}
	}
	// A request without colours is valid only as a refresh, which sends the notice to watchers but
	// writes no file.
	if (changed == 0 && !refresh)
		return B_BAD_VALUE;

	_Notify(_WindowLookNotice(refresh));
	_ScreenChanged();
	return changed > 0 ? ScreenSettings::SaveWindowLook(fScreen) : B_OK;
}

status_t
DesktopServer::_SetDecor(Client& client, const BMessage& request, BMessage& reply)
{
	status_t status = fScreen.SetDecor(request.GetInt32(kFieldDecor, -1));
	if (status != B_OK)
		return status;
	// Setting the decor already in use still notifies, redraws and saves.
	_Notify(_WindowLookNotice(false));
	_ScreenChanged();
	return ScreenSettings::SaveWindowLook(fScreen);
}

status_t
DesktopServer::_Watch(Client& client, const BMessage& request, BMessage& reply)
{
	// A request without the field turns watching on; false ends it.
	client.SetWatching(request.GetBool(kFieldWatch, true));
	return B_OK;
}
