#ifndef DESKTOP_DESKTOP_SERVER_H
#define DESKTOP_DESKTOP_SERVER_H

#include <map>
#include <memory>
#include <string>

#include <Message.h>
#include <Rect.h>

#include "AppRoster.h"
#include "Client.h"
#include "ProgramLauncher.h"
#include "ScreenState.h"
#include "ThreadNameTable.h"
#include "compositor/WindowProtocol.h"
#include "output/OutputBackend.h"

// The server of one boot root: a single thread that waits on its socket,
// its clients, its signals and its output, and answers the requests of the
// protocol table one at a time.
class DesktopServer {
public:
	struct Options {
		BRect frame = BRect(0, 0, 1023, 767);
		int32 workspaces = 0;	// 0: as stored, else 4
		std::string output = "headless";
	};

	explicit DesktopServer(const Options& options);
	~DesktopServer();

	// Takes the boot root (its lock and socket), reads the stored settings
	// and opens the output. On failure `error` says why.
	status_t Init(std::string* error);
	// Serves until SIGTERM, SIGINT or SIGHUP.
	void Run();

private:
	typedef status_t (DesktopServer::*RequestHandler)(Client& client, const BMessage& request,
		BMessage& reply);
	struct Request {
		uint32 what;
		RequestHandler handle;
	};
	static const Request kRequests[];

	bool _HandleSignals();
	void _Accept();
	void _Serve(Client& client);
	void _Handle(Client& client, const BMessage& message);
	// Takes the descriptor, if any, in every case.
	status_t _Send(Client& client, const BMessage& message, int descriptor = -1);
	void _Doom(Client& client, const std::string& why);
	void _DropDoomed();
	Client* _ClientByTeam(team_id team);
	void _Notify(const BMessage& notice);
	BMessage _WindowLookNotice(bool refresh) const;
	// The output and the windows follow a change of the screen state.
	void _ScreenChanged();
	DesktopLook _DesktopLook() const;

	status_t _RegisterApp(Client& client, const BMessage& request, BMessage& reply);
	status_t _UnregisterApp(Client& client, const BMessage& request, BMessage& reply);
	status_t _GetAppList(Client& client, const BMessage& request, BMessage& reply);
	status_t _SendToApp(Client& client, const BMessage& request, BMessage& reply);
	status_t _Launch(Client& client, const BMessage& request, BMessage& reply);
	status_t _RegisterThread(Client& client, const BMessage& request, BMessage& reply);
	status_t _UnregisterThread(Client& client, const BMessage& request, BMessage& reply);
	status_t _FindThread(Client& client, const BMessage& request, BMessage& reply);
	status_t _GetScreen(Client& client, const BMessage& request, BMessage& reply);
	status_t _SetWorkspaceCount(Client& client, const BMessage& request, BMessage& reply);
	status_t _ActivateWorkspace(Client& client, const BMessage& request, BMessage& reply);
	status_t _SetDesktopColor(Client& client, const BMessage& request, BMessage& reply);
	status_t _SetWindowColors(Client& client, const BMessage& request, BMessage& reply);
	status_t _SetDecor(Client& client, const BMessage& request, BMessage& reply);
	status_t _Watch(Client& client, const BMessage& request, BMessage& reply);

	Options fOptions;
	int fLockFd;
	int fListenFd;
	int fSignalFd;
	std::string fSocketPath;

	std::map<int, std::unique_ptr<Client>> fClients;
	// Clients to drop once the current turn is over, with the reason to
	// log (empty: a plain hang-up).
	std::map<int, std::string> fDoomed;
	int fNextClientID;

	AppRoster fRoster;
	ThreadNameTable fThreadNames;
	ScreenState fScreen;
	ProgramLauncher fLauncher;
	std::unique_ptr<OutputBackend> fOutput;
	WindowProtocol fWindows;
};

#endif
