/*
 * Runs a desktop server as a child process and keeps what the destructor has to undo, the
 * temporary folder's path and the child's process id. Each is recorded once it exists, so after a
 * start that fails halfway the destructor undoes just the part that was done.
 */
#include "BenchServer.h"

#include <DesktopSocket.h>

#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

extern char** environ;

namespace bench {

BenchServer::~BenchServer()
{
	// An id of -1 means no child, and kill() with -1 would signal every process this user may
	// signal.
	if (fPid >= 0) {
		kill(fPid, SIGTERM);
		waitpid(fPid, NULL, 0);
	}
	if (!fRoot.empty())
		std::filesystem::remove_all(fRoot);
}

bool
BenchServer::Start()
{
	std::string root = std::filesystem::temp_directory_path() / "dravell-bench-XXXXXX";
	if (mkdtemp(root.data()) == NULL) {
		fprintf(stderr, "no temporary boot root\n");
		return false;
	}
	fRoot = root;
	// Set before the spawn, since the child gets its environment from this process.
	setenv("BOOT_ROOT", fRoot.c_str(), 1);
	std::string server = std::filesystem::canonical("/proc/self/exe").parent_path()
		.parent_path().string() + "/bin/desktop_server";
	char* argv[] = { server.data(), NULL };
	if (posix_spawn(&fPid, argv[0], NULL, NULL, argv, environ) != 0) {
		fPid = -1;
		fprintf(stderr, "no desktop server\n");
		return false;
	}
	for (int attempt = 0; attempt < 5000; attempt++) {
		int fd = kit::ConnectUnixSocket(kit::DesktopSocketPath());
		if (fd >= 0) {
			close(fd);
			return true;
		}
		usleep(1000);
	}
	kill(fPid, SIGKILL);
	waitpid(fPid, NULL, 0);
	fPid = -1;
	fprintf(stderr, "the desktop server did not answer\n");
	return false;
}

}	// namespace bench
