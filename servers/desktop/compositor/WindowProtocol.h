#ifndef DESKTOP_WINDOW_PROTOCOL_H
#define DESKTOP_WINDOW_PROTOCOL_H

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <Message.h>
#include <OS.h>

#include "../input/InputRouter.h"
#include "../output/OutputBackend.h"
#include "WindowManager.h"

// The server's requests about windows, input and screen pictures (the
// protocol's window section): it checks them and carries them out on the
// window manager and the input router, and holds wait-idle requests until
// every window has answered.
class WindowProtocol {
public:
	// What the server lends: sending to a connection (with a descriptor
	// going along, which it takes), taking a descriptor it received, and the
	// signature of a connection's application.
	struct Host {
		std::function<void(int client, const BMessage& message)> send;
		std::function<void(int client, const BMessage& message, int descriptor)> sendDescriptor;
		std::function<int(int client)> takeDescriptor;
		std::function<std::string(int client)> appSignature;
	};

	// Who sent a request: the connection and its process.
	struct Caller {
		int client;
		team_id team;
	};

	// Returned by Handle() for a request answered later.
	static const status_t kReplyLater = 1;

	WindowProtocol(int32 width, int32 height, Host host);

	bool Handles(uint32 what) const;
	status_t Handle(const Caller& caller, const BMessage& request, BMessage& reply);
	void ClientGone(int client);

	void SetLook(const DesktopLook& look);
	InputRouter& Input() { return fInput; }
	WindowManager& Windows() { return fWindows; }

	// At the end of each turn of the server: composes what changed and
	// shows it, at most once a frame unless a wait is answered, and answers
	// the waits that are over.
	void EndTurn(OutputBackend& output);
	// Milliseconds until a wait runs out or a held-back change is due on
	// the screen, -1 when nothing is due.
	int PollTimeout() const;

private:
	typedef status_t (WindowProtocol::*Handler)(const Caller& caller, const BMessage& request,
		BMessage& reply);
	struct Request {
		uint32 what;
		Handler handle;
	};
	static const Request kRequests[];

	struct Wait {
		int client;
		int64 serial;
		bigtime_t deadline;
		int64 sync;
		std::set<int32> windows;
	};

	// The window of the request if it belongs to the client, else NULL and
	// `status` says why.
	ServerWindow* _OwnWindow(const Caller& caller, const BMessage& request,
		status_t* status) const;
	status_t _TakeBuffer(const Caller& caller, const BMessage& request,
		std::unique_ptr<WindowBuffer>* buffer);
	void _Compose();
	// A sealed memory file holding the screen's pixels in the box.
	status_t _PictureBuffer(const pixman_box32_t& box, bool cursor, int* descriptor);
	void _Answer(const Wait& wait, status_t status);

	status_t _CreateWindow(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _DeleteWindow(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _SetWindowBuffer(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _SetWindowFrame(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _SetWindowTitle(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _SetWindowLook(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _SetWindowWorkspaces(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _ShowWindow(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _ActivateWindow(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _WindowDamage(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _SetWindowCursor(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _WindowSynced(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _GetWindows(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _CloseWindow(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _GetScreenPicture(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _InjectMouse(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _InjectKey(const Caller& caller, const BMessage& request, BMessage& reply);
	status_t _WaitIdle(const Caller& caller, const BMessage& request, BMessage& reply);

	Host fHost;
	WindowManager fWindows;
	InputRouter fInput;
	int32 fNextWindowID;
	int64 fNextSync;
	std::vector<Wait> fWaits;
	// Composed but not shown on the output yet.
	PixelRegion fUnshown;
	bigtime_t fNextFrame;
};

#endif
