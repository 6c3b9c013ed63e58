#ifndef TEST_SESSION_PROCESS_H
#define TEST_SESSION_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

class BBitmap;

// A headless desktop session (build/bin/desktop-session --headless --root)
// on the boot root that BOOT_ROOT names when Start() is called, stopped
// with the object. Its standard error goes to a log file that tests may read.
class SessionProcess {
public:
	explicit SessionProcess(std::vector<std::string> options = { "--no-dravell" });
	~SessionProcess();

	SessionProcess(const SessionProcess&) = delete;
	SessionProcess& operator=(const SessionProcess&) = delete;

	// Starts the session and waits until Tracker's desktop window shows
	// and has drawn; false if that does not happen within some seconds.
	bool Start();
	// Asks it to end (SIGTERM) and waits; returns its exit status, -1 when
	// it was not running.
	int Stop();
	// Waits some seconds for it to end by itself; its exit status, -1 when
	// it goes on running.
	int Wait();

	pid_t Pid() const { return fPid; }
	// The desktop server it started, -1 when none runs.
	pid_t ServerPid() const;
	std::string Log() const;

private:
	std::vector<std::string> fOptions;
	std::string fLogPath;
	pid_t fPid;
};

// Whether a window of the application with that signature shows on the
// current workspace of the desktop of $BOOT_ROOT.
bool ShowsWindowOf(const char* signature);

// Waits until every window has drawn what it was asked to; false when some
// window did not answer in time.
bool WaitIdle();

// The screen as it shows now, without the cursor; NULL without a server.
BBitmap* Screenshot();

// The pixel at (x, y) of a B_RGB32 screenshot as 0xRRGGBB.
unsigned int PixelAt(const BBitmap* screen, int x, int y);

#endif
