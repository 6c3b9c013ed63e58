// How long the desktop server takes from its start until it answers on its
// socket, on a fresh boot root each time: median and spread over runs.

#include <DesktopSocket.h>

#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const int kRuns = 50;

// The monotonic clock is not moved by changes to the system time, so differences between two calls
// hold.
double
Now()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

std::string
ServerPath()
{
	// Goes up from the running program's folder to its parent: build/bench/program leads to
	// build/bin/desktop_server.
	return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().string()
		+ "/bin/desktop_server";
}

}	// namespace

int
main()
{
	std::string server = ServerPath();
	std::vector<double> times;
	for (int run = 0; run < kRuns; run++) {
		std::string root = (std::filesystem::temp_directory_path() / "dravell-bench-XXXXXX");
		if (mkdtemp(root.data()) == NULL)
			return 1;
		// Set before the spawn, because the server inherits the variable through `environ`.
		setenv("BOOT_ROOT", root.c_str(), 1);
		std::string socketPath = kit::DesktopSocketPath();

		char* argv[] = { server.data(), NULL };
		double start = Now();
		pid_t pid;
		if (posix_spawn(&pid, argv[0], NULL, NULL, argv, environ) != 0) {
			fprintf(stderr, "cannot start %s\n", argv[0]);
			return 1;
		}
		int fd;
		// Connecting is retried until it succeeds; the 20 microsecond pause limits how finely the
		// start is timed.
		while ((fd = kit::ConnectUnixSocket(socketPath)) < 0)
			usleep(20);
		times.push_back(Now() - start);
		close(fd);

		kill(pid, SIGTERM);
		// The server must have ended before its boot root is removed and the next run begins.
		waitpid(pid, NULL, 0);
		std::filesystem::remove_all(root);
	}

	std::sort(times.begin(), times.end());
	// With 50 sorted runs, index 25 is the median and index 45, the 46th value, the 90th
	// percentile.
	printf("desktop server start until it answers, %d runs: median %.2f ms, "
		"90th percentile %.2f ms, slowest %.2f ms\n", kRuns, times[kRuns / 2],
		times[kRuns * 9 / 10], times.back());
	return 0;
}
