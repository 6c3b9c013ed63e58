#include "DesktopServerProcess.h"

#include "TempBootRoot.h"

#include <BootRoot.h>
#include <DesktopSocket.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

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
	std::vector<char*> argv;
	for (std::string& argument : arguments)
		argv.push_back(argument.data());
	argv.push_back(NULL);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 2, fLogPath.c_str(),
		O_WRONLY | O_CREAT | O_APPEND, 0644);
	int error = posix_spawn(&fPid, argv[0], &actions, NULL, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	if (error != 0) {
		fPid = -1;
		return false;
	}

	std::string socketPath = kit::DesktopSocketPath();
	for (int attempt = 0; attempt < 5000; attempt++) {
		int fd = kit::ConnectUnixSocket(socketPath);
		if (fd >= 0) {
			close(fd);
			return true;
		}
		int status;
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
	std::ifstream in(fLogPath);
	std::ostringstream content;
	content << in.rdbuf();
	return content.str();
}
