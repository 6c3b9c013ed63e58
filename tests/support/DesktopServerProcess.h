#ifndef TEST_DESKTOP_SERVER_PROCESS_H
#define TEST_DESKTOP_SERVER_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

// A headless desktop server (build/bin/desktop_server) for the boot root
// that BOOT_ROOT names when Start() is called, ended with the object. Its
// standard error goes to a log file that tests may read.
class DesktopServerProcess {
public:
	explicit DesktopServerProcess(std::vector<std::string> options = {});
	~DesktopServerProcess();

	DesktopServerProcess(const DesktopServerProcess&) = delete;
	DesktopServerProcess& operator=(const DesktopServerProcess&) = delete;

	// Starts the server and waits until it answers on its socket; false if
	// it ends or does not answer within a few seconds.
	bool Start();
	// Ends it (SIGTERM) and waits for it; returns its exit status.
	int Stop();
	// Ends it at once (SIGKILL), as a crash would.
	void Kill();

	pid_t Pid() const { return fPid; }
	// What the server has written to standard error so far.
	std::string Log() const;

private:
	std::vector<std::string> fOptions;
	std::string fLogPath;
	pid_t fPid;
};

#endif
