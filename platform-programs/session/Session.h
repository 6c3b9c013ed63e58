#ifndef SESSION_SESSION_H
#define SESSION_SESSION_H

#include "BuildTree.h"
#include "ProcessGroup.h"

#include <signal.h>

#include <string>

namespace session {

// One run of the desktop: the boot root made ready, the desktop server
// started, the user boot script run, Tracker, the Deskbar and Dravell
// started; until the server ends or the session is asked to stop (SIGINT,
// SIGTERM, SIGHUP), and then everything it started is stopped.
class Session {
public:
	struct Options {
		std::string bootRoot;	// host path
		bool headless = false;
		bool dravell = true;
	};

	Session(const Options& options, const BuildTree& build);

	// Returns the exit status of the session.
	int Run();

private:
	bool _StartServer();
	void _RunBootScript();
	void _Start(const char* what, const std::string& hostPath);
	enum WaitResult {
		kEnded,
		kTimedOut,
		// Asked to stop, or the server ended.
		kInterrupted
	};

	// Waits up to `timeoutMs` (forever for -1) for `pid` to end; with -1
	// for `pid`, for the time or an interruption alone.
	WaitResult _Wait(pid_t pid, int timeoutMs);

	Options fOptions;
	BuildTree fBuild;
	ProcessGroup fGroup;
	sigset_t fSignals;
	pid_t fServer;
	bool fStopping;
};

}	// namespace session

#endif
