/*
 * Runs the server as a child process, with fPid as the mark of whether there is one: -1 means
 * none. Whoever collects the ended child resets it, so that no later signal goes to a process id
 * that the system may have given away again.
 */
#include "DesktopServerProcess.h"

#include "RunProgram.h"
#include "TempBootRoot.h"

#include <BootRoot.h>
#include <DesktopSocket.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

DesktopServerProcess::DesktopServerProcess(std::vector<std::string> options)
	:
	fOptions(std::move(options)),
	fPid(-1)
{
}

DesktopServerProcess::~DesktopServerProcess()
{
	Stop();
}

bool
DesktopServerProcess::Start()
{
	Stop();
	fLogPath = kit::HostPath("/boot/desktop_server.log");

	std::vector<std::string> arguments;
	arguments.push_back(BuildDir() + "/bin/desktop_server");
	arguments.insert(arguments.end(), fOptions.begin(), fOptions.end());
	fPid = StartProgram(arguments, fLogPath, false);
	if (fPid < 0)
		return false;

	std::string socketPath = kit::DesktopSocketPath();
	// Tries to connect about once a millisecond, for some five seconds; the connection is only a
	// probe and is closed at once.
	for (int attempt = 0; attempt < 5000; attempt++) {
		int fd = kit::ConnectUnixSocket(socketPath);
		if (fd >= 0) {
			close(fd);
			return true;
		}
		int status;
		// A server that ended early is collected here, which saves waiting out the remaining
		// attempts.
		if (waitpid(fPid, &status, WNOHANG) == fPid) {
			fPid = -1;
			return false;
		}
		usleep(1000);
	}
	Kill();
	return false;
}

int
DesktopServerProcess::Stop()
{
	if (fPid < 0)
		return -1;
	kill(fPid, SIGTERM);
	int status = 0;
	waitpid(fPid, &status, 0);
	fPid = -1;
	// A server ended by a signal gives -1, the same as when none was running.
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void
DesktopServerProcess::Kill()
{
	if (fPid < 0)
		return;
	kill(fPid, SIGKILL);
	waitpid(fPid, NULL, 0);
	fPid = -1;
}

std::string
DesktopServerProcess::Log() const
{
	return ReadHostFile(fLogPath);
}
