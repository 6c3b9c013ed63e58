/*
 * Starts host programs with posix_spawn(), either to completion with both output streams collected
 * through pipes, or in the background with standard error going to a file. In the second case the
 * caller gets the process id and has to wait for the child itself.
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers lead into the strings of arguments, which must stay unchanged until the spawn is
// done. The NULL at the end marks the end of the list.
std::vector<char*>
ArgumentVector(const std::vector<std::string>& arguments)
{
	std::vector<char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(NULL);
	return argv;
}

}	// namespace

RunResult
RunProgram(const std::vector<std::string>& arguments)
{
	RunResult result = { -1, "", "" };
	int out[2];
	int err[2];
	// Close-on-exec keeps the pipe's own descriptors out of the child; the copies that dup2 makes
	// as 1 and 2 stay open there.
	if (pipe2(out, O_CLOEXEC) != 0)
		return result;
	if (pipe2(err, O_CLOEXEC) != 0) {
		close(out[0]);
		close(out[1]);
		return result;
	}

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, out[1], 1);
	posix_spawn_file_actions_adddup2(&actions, err[1], 2);
	posix_spawn_file_actions_addclose(&actions, out[0]);
	posix_spawn_file_actions_addclose(&actions, err[0]);
	std::vector<char*> argv = ArgumentVector(arguments);
	pid_t pid;
	int error = posix_spawn(&pid, argv[0], &actions, NULL, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	// The parent must give up its write ends, or the reads below would never see the end of the
	// output.
	close(out[1]);
	close(err[1]);

	if (error == 0) {
		pollfd descriptors[2] = { { out[0], POLLIN, 0 }, { err[0], POLLIN, 0 } };
		std::string* targets[2] = { &result.output, &result.errors };
		int open = 2;
		// Both pipes are served together: a child that fills one while only the other is being
		// read would block forever.
		while (open > 0 && poll(descriptors, 2, -1) > 0) {
			for (int i = 0; i < 2; i++) {
				// A hang-up without data also sets revents; read() then returns 0, which ends that
				// stream.
				if (descriptors[i].revents == 0)
					continue;
				char buffer[4096];
				ssize_t count = read(descriptors[i].fd, buffer, sizeof(buffer));
				if (count > 0)
					targets[i]->append(buffer, count);
				else {
					// poll() skips negative descriptors, so the finished stream is not reported
					// again.
					descriptors[i].fd = -1;
					open--;
				}
			}
		}
		int status;
		waitpid(pid, &status, 0);
		result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}
	close(out[0]);
	close(err[0]);
	return result;
}

pid_t
StartProgram(const std::vector<std::string>& arguments, const std::string& logPath, bool quiet)
{
	std::vector<char*> argv = ArgumentVector(arguments);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	if (quiet)
		posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
		0644);
	pid_t pid;
	int error = posix_spawn(&pid, argv[0], &actions, NULL, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	return error == 0 ? pid : -1;
}
