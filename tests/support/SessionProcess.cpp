/*
 * Runs a whole desktop session as a child process and looks at its desktop through the client link
 * of the test process. Start() counts the session as ready when a Tracker window is visible and
 * the server reports idle, so screenshots taken afterwards show a drawn desktop. fPid is -1 while
 * no session is held; the calls that collect the ended child reset it.
 */
#include "SessionProcess.h"

#include "RunProgram.h"
#include "TempBootRoot.h"

#include <Bitmap.h>
#include <Message.h>
#include <OS.h>
#include <Screen.h>

#include <BootRoot.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

using namespace kit::protocol;

namespace {

// A bound on waits that must end; nothing is timed by it.
const int kStartAttempts = 4000;
// With 4000 attempts this bounds a wait at about 20 seconds, plus the time the checks take.
const bigtime_t kAttemptPause = 5000;

}	// namespace

SessionProcess::SessionProcess(std::vector<std::string> options)
	:
	fOptions(std::move(options)),
	fPid(-1)
{
}

SessionProcess::~SessionProcess()
{
	Stop();
}

bool
SessionProcess::Start()
{
	Stop();
	fLogPath = kit::HostPath("/boot/desktop-session.log");
	std::vector<std::string> arguments = { BuildDir() + "/bin/desktop-session", "--headless",
		"--root", kit::BootRoot() };
	arguments.insert(arguments.end(), fOptions.begin(), fOptions.end());
	fPid = StartProgram(arguments, fLogPath, true);
	if (fPid < 0)
		return false;
	for (int attempt = 0; attempt < kStartAttempts; attempt++) {
		int status;
		// Checked before the window, so that a session that ended early fails at once and its
		// process is collected.
		if (waitpid(fPid, &status, WNOHANG) == fPid) {
			fPid = -1;
			return false;
		}
		if (ShowsWindowOf("application/x-vnd.Be-TRAK"))
			return WaitIdle();
		snooze(kAttemptPause);
	}
	return false;
}

int
SessionProcess::Stop()
{
	if (fPid < 0)
		return -1;
	kill(fPid, SIGTERM);
	int status = -1;
	// A signal arriving in the test process can interrupt the wait, which is then taken up again.
	while (waitpid(fPid, &status, 0) < 0 && errno == EINTR) {
	}
	fPid = -1;
	kit::ServerLink::Default().Disconnect();
	return status;
}

int
SessionProcess::Wait()
{
	// Without a session the loop is not entered and the result is -1 at once.
	for (int attempt = 0; fPid >= 0 && attempt < kStartAttempts; attempt++) {
		int status;
		if (waitpid(fPid, &status, WNOHANG) == fPid) {
			fPid = -1;
			kit::ServerLink::Default().Disconnect();
			return status;
		}
		snooze(kAttemptPause);
	}
	return -1;
}

pid_t
SessionProcess::ServerPid() const
{
	if (fPid < 0)
		return -1;
	// Linux lists here the direct children that the session's main thread started, separated by
	// spaces.
	std::string children = "/proc/" + std::to_string(fPid) + "/task/" + std::to_string(fPid)
		+ "/children";
	std::ifstream in(children);
	pid_t child;
	while (in >> child) {
		char target[4096];
		std::string exe = "/proc/" + std::to_string(child) + "/exe";
		// readlink() writes no terminating zero, so one byte is kept free for it.
		ssize_t length = readlink(exe.c_str(), target, sizeof(target) - 1);
		if (length <= 0)
			continue;
		target[length] = '\0';
		std::string path = target;
		// The 15 characters include the slash, so a program called "my_desktop_server" does not
		// match.
		if (path.size() >= 15 && path.compare(path.size() - 15, 15, "/desktop_server") == 0)
			return child;
	}
	return -1;
}

std::string
SessionProcess::Log() const
{
	return ReadHostFile(fLogPath);
}

bool
ShowsWindowOf(const char* signature)
{
	BMessage request(kGetWindows);
	BMessage reply;
	if (kit::ServerLink::Default().Request(request, &reply) != B_OK)
		return false;
	const char* app;
	for (int32 i = 0; reply.FindString(kFieldApp, i, &app) == B_OK; i++) {
		// The app and hidden fields run in parallel by index; a window without a hidden flag
		// counts as hidden.
		bool hidden = true;
		reply.FindBool(kFieldHidden, i, &hidden);
		if (strcasecmp(app, signature) == 0 && !hidden)
			return true;
	}
	return false;
}

bool
WaitIdle()
{
	BMessage request(kWaitIdle);
	return kit::ServerLink::Default().Request(request, NULL, 10000000) == B_OK;
}

BBitmap*
Screenshot()
{
	BBitmap* screen = NULL;
	// GetBitmap() allocates the bitmap, and the caller has to delete it.
	if (BScreen().GetBitmap(&screen, false) != B_OK)
		return NULL;
	return screen;
}

unsigned int
PixelAt(const BBitmap* screen, int x, int y)
{
	// Rows are stepped in bytes, as they may be padded: with 4096 bytes per row, y = 2 starts at
	// byte 8192. The coordinates are not checked and must lie inside the bitmap.
	const uint32* row = (const uint32*)((const uint8*)screen->Bits()
		+ (size_t)y * screen->BytesPerRow());
	// Drops the top byte: 0xff336699 becomes 0x336699.
	return row[x] & 0xffffff;
}
