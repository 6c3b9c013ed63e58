/*
 * Runs a desktop from start to stop. Run() refuses a system already served, sets up the files,
 * starts the server, then the boot script and the desktop programs, and waits until the server
 * ends or a stop is asked for. _Wait() reaps children and takes signals for all these steps; it
 * marks the server's end in fServer and a stop request in fStopping, which the other methods read.
 * It needs a started server, since a negative fServer counts as an interruption.
 */
#include "Session.h"

#include "BootScriptRunner.h"
#include "DesktopSetup.h"
#include "SystemLayout.h"
#include "SystemSetup.h"

#include <Entry.h>
#include <InterfaceDefs.h>
#include <Screen.h>

#include <BootRoot.h>
#include <DesktopSocket.h>

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace session {

namespace {

const int kServerStartTimeoutMs = 10000;
const int kBootScriptTimeoutMs = 10000;
const int kStopTimeoutMs = 3000;

int64
NowMs()
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (int64)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// `format` may hold one %s at most, which takes `text`; text built into the format itself must not
// contain a percent sign.
void
Say(const char* format, const std::string& text = "")
{
	fprintf(stderr, "desktop-session: ");
	fprintf(stderr, format, text.c_str());
	fprintf(stderr, "\n");
}

}	// namespace

Session::Session(const Options& options, const BuildTree& build)
	:
	fOptions(options),
	fBuild(build),
	fServer(-1),
	fStopping(false)
{
	sigemptyset(&fSignals);
	for (int signal : { SIGCHLD, SIGINT, SIGTERM, SIGHUP })
		sigaddset(&fSignals, signal);
	// Taken by sigtimedwait(), never by handlers; children get them back.
	sigprocmask(SIG_BLOCK, &fSignals, NULL);
}

Session::WaitResult
Session::_Wait(pid_t pid, int timeoutMs)
{
	int64 deadline = NowMs() + timeoutMs;
	while (true) {
		bool ended = false;
		for (const ProcessGroup::Ended& child : fGroup.Reap()) {
			ended = ended || child.pid == pid;
			if (child.pid != fServer)
				continue;
			if (WIFSIGNALED(child.status))
				Say("the desktop server ended on signal %s", strsignal(WTERMSIG(child.status)));
			else
				Say("the desktop server ended");
			fServer = -1;
		}
		// The server's end outranks `pid`: when both ended in the same round, the caller is told
		// of the interruption.
		if (fServer < 0)
			return kInterrupted;
		if (ended)
			return kEnded;
		// Without a time limit the wait is cut into seconds. Otherwise 1200 ms left become 1 s and
		// 200000000 ns.
		int64 left = timeoutMs < 0 ? 1000 : deadline - NowMs();
		if (left <= 0)
			return kTimedOut;
		struct timespec pause = { (time_t)(left / 1000), (long)(left % 1000) * 1000000L };
		// A child that ends after Reap() leaves its blocked SIGCHLD pending, so this call returns
		// at once and the next round collects it.
		int signal = sigtimedwait(&fSignals, NULL, &pause);
		if (signal == SIGINT || signal == SIGTERM || signal == SIGHUP) {
			fStopping = true;
			return kInterrupted;
		}
	}
}

bool
Session::_StartServer()
{
	std::string socket = kit::DesktopSocketPath();
	std::vector<std::string> argv = { fBuild.server, "--output",
		fOptions.headless ? "headless" : "sdl" };
	fServer = fGroup.Spawn(argv);
	if (fServer < 0) {
		Say("cannot start the desktop server %s", fBuild.server + " (" + strerror(errno) + ")");
		return false;
	}
	for (int64 deadline = NowMs() + kServerStartTimeoutMs; NowMs() < deadline;) {
		// A failed connection is tried again after about 20 ms; a good one gets a wait of 0, which
		// still reaps once and so notices a server that has ended.
		int fd = kit::ConnectUnixSocket(socket);
		if (fd >= 0)
			close(fd);
		// What answers must be the server just started, not one that came
		// up meanwhile.
		if (_Wait(-1, fd >= 0 ? 0 : 20) == kInterrupted)
			break;
		if (fd >= 0)
			return true;
	}
	if (!fStopping) {
		Say(fServer < 0 ? "the desktop server ended at its start (does another one serve %s?)"
			: "the desktop server does not answer on %s",
			fServer < 0 ? fOptions.bootRoot : socket);
	}
	return false;
}

void
Session::_RunBootScript()
{
	BootMapping mapping;
	pid_t script = StartBootScript(fOptions.bootRoot, fGroup, &mapping);
	if (script < 0)
		return;
	Say("running the user boot script through %s", BootMappingName(mapping));
	if (_Wait(script, kBootScriptTimeoutMs) == kTimedOut)
		Say("the user boot script goes on running in the background");
}

void
Session::_Start(const char* what, const std::string& hostPath)
{
	// A program that is not installed is passed over in silence; the Deskbar, for one, may be
	// missing from the build.
	if (access(hostPath.c_str(), X_OK) != 0)
		return;
	if (fGroup.Spawn({ hostPath }) < 0)
		Say((std::string("cannot start ") + what + " %s").c_str(), hostPath);
}

int
Session::Run()
{
	// Another session's desktop is left alone, its programs included.
	int running = kit::ConnectUnixSocket(kit::DesktopSocketPath());
	if (running >= 0) {
		close(running);
		Say("a desktop server serves %s already", fOptions.bootRoot);
		return 1;
	}
	SetupResult setup = SetUpSystem(fBuild);
	for (const std::string& problem : setup.problems)
		Say("%s", problem);

	if (!_StartServer()) {
		fGroup.Stop(kStopTimeoutMs);
		// A stop signal that arrived during setup stayed pending until _StartServer() waited; such
		// an end is no failure and gives 0.
		return fStopping ? 0 : 1;
	}
	if (setup.newDesktop) {
		std::vector<rgb_color> colors = DefaultWorkspaceColors();
		BScreen screen;
		for (int32 i = 0; i < (int32)colors.size() && i < count_workspaces(); i++)
			screen.SetDesktopColor(colors[i], (uint32)i, true);
	}

	_RunBootScript();
	if (fServer >= 0 && !fStopping) {
		_Start("Tracker", kit::HostPath(kTrackerPath));
		_Start("the Deskbar", kit::HostPath(kDeskbarPath));
		if (fOptions.dravell)
			_Start("Dravell", kit::HostPath(kDravellExecutable));

		Say("the desktop of %s runs; Ctrl-C ends it", fOptions.bootRoot);
		if (fOptions.headless) {
			Say("%s", "look at the screen with: BOOT_ROOT='" + fOptions.bootRoot + "' "
				+ fBuild.folder + "/bin/desktopctl screenshot FILE.png");
		}
		_Wait(-1, -1);
	}
	fGroup.Stop(kStopTimeoutMs);
	return 0;
}

}	// namespace session
