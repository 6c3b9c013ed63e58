/*
 * Runs the test client as a child process and talks to it over two pipes. The constructor spawns
 * it, Ask writes one line and blocks until a whole answer line has come, and Kill or the
 * destructor reaps it. An fPid above zero marks a client that can be asked.
 */
#include "TestClientProcess.h"

#include "TempBootRoot.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

TestClientProcess::TestClientProcess()
	:
	fPid(-1),
	fInput(-1),
	fOutput(-1)
{
	// A client that died must not take the test with it.
	signal(SIGPIPE, SIG_IGN);
	int toClient[2];
	int fromClient[2];
	// Close-on-exec keeps these ends out of other children; the copies dup2 makes on 0 and 1 do
	// not carry the flag.
	if (pipe2(toClient, O_CLOEXEC) != 0)
		return;
	if (pipe2(fromClient, O_CLOEXEC) != 0) {
		close(toClient[0]);
		close(toClient[1]);
		return;
	}
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, toClient[0], 0);
	posix_spawn_file_actions_adddup2(&actions, fromClient[1], 1);
	posix_spawn_file_actions_addclose(&actions, toClient[1]);
	posix_spawn_file_actions_addclose(&actions, fromClient[0]);
	std::string path = BuildDir() + "/tests/desktop_test_client";
	char* argv[] = { path.data(), NULL };
	if (posix_spawn(&fPid, argv[0], &actions, NULL, argv, environ) != 0)
		fPid = -1;
	posix_spawn_file_actions_destroy(&actions);
	// With the client's ends closed here, read reports the end of the file once the client has
	// gone.
	close(toClient[0]);
	close(fromClient[1]);
	fInput = toClient[1];
	fOutput = fromClient[0];
}

TestClientProcess::~TestClientProcess()
{
	if (fInput >= 0)
		close(fInput);
	if (fOutput >= 0)
		close(fOutput);
	if (fPid > 0) {
		// Closing its input ends the client.
		waitpid(fPid, NULL, 0);
	}
}

std::string
TestClientProcess::Ask(const std::string& command)
{
	if (fPid <= 0)
		return "";
	std::string line = command + "\n";
	if (write(fInput, line.data(), line.size()) != (ssize_t)line.size())
		return "";
	while (true) {
		// A read may bring part of a line or more than one; the rest stays in fPending.
		size_t end = fPending.find('\n');
		if (end != std::string::npos) {
			std::string answer = fPending.substr(0, end);
			fPending.erase(0, end + 1);
			return answer;
		}
		char buffer[1024];
		ssize_t count = read(fOutput, buffer, sizeof(buffer));
		if (count <= 0)
			return "";
		fPending.append(buffer, count);
	}
}

void
TestClientProcess::Kill()
{
	if (fPid <= 0)
		return;
	kill(fPid, SIGKILL);
	waitpid(fPid, NULL, 0);
	fPid = -1;
}
