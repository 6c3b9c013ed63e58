/*
 * Spawns the program with its standard output and error sent to two files of its own, and follows
 * it by polling waitpid(). Running() does more than ask: it reaps a child that has ended, keeps
 * the status and resets the pid, so Wait() and Stop() go through it and can be called again
 * afterwards.
 */
#include "DravellProcess.h"

#include <OS.h>

#include <BootRoot.h>

#include "TempBootRoot.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>

extern char** environ;

namespace {

// Bounds on waits that must end; nothing is timed by them.
const int kWaitAttempts = 2000;
const bigtime_t kAttemptPause = 5000;

}	// namespace

DravellProcess::DravellProcess(const std::vector<std::string>& arguments)
	:
	fPid(-1),
	fExited(false),
	fStatus(-1)
{
	static std::atomic<int> sRuns(0);
	std::string run = std::to_string(sRuns++);
	fOutputPath = kit::HostPath("/boot/dravell-" + run + ".out");
	fErrorsPath = kit::HostPath("/boot/dravell-" + run + ".err");

	std::vector<std::string> words = { kit::HostPath("/boot/apps/Dravell/Dravell") };
	words.insert(words.end(), arguments.begin(), arguments.end());
	std::vector<char*> argv;
	// These pointers lead into the strings of words, which must stay unchanged until the spawn.
	for (std::string& word : words)
		argv.push_back(word.data());
	argv.push_back(NULL);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, fOutputPath.c_str(),
		O_WRONLY | O_CREAT | O_TRUNC, 0644);
	posix_spawn_file_actions_addopen(&actions, 2, fErrorsPath.c_str(),
		O_WRONLY | O_CREAT | O_TRUNC, 0644);
	if (posix_spawn(&fPid, argv[0], &actions, NULL, argv.data(), environ) != 0)
		fPid = -1;
	posix_spawn_file_actions_destroy(&actions);
}

DravellProcess::~DravellProcess()
{
	Stop();
}

bool
DravellProcess::Running()
{
	if (fPid < 0)
		return false;
	int status;
	if (waitpid(fPid, &status, WNOHANG) == fPid) {
		// Once reaped, the pid may be given to another process, so it is dropped before a later
		// call could signal it.
		fPid = -1;
		fExited = true;
		fStatus = status;
		return false;
	}
	return true;
}

int
DravellProcess::Wait()
{
	for (int attempt = 0; attempt < kWaitAttempts && Running(); attempt++)
		snooze(kAttemptPause);
	return Running() ? -1 : fStatus;
}

void
DravellProcess::Stop()
{
	if (!Running())
		return;
	kill(fPid, SIGTERM);
	// SIGTERM gets about 2 seconds, 400 pauses of 5 ms, before SIGKILL follows.
	for (int attempt = 0; attempt < 400 && Running(); attempt++)
		snooze(kAttemptPause);
	if (Running()) {
		kill(fPid, SIGKILL);
		int status;
		// A signal can interrupt the blocking wait, which is then repeated so that the child is
		// still reaped.
		while (waitpid(fPid, &status, 0) < 0 && errno == EINTR) {
		}
		fPid = -1;
		fExited = true;
		fStatus = status;
	}
}

std::string
DravellProcess::Output() const
{
	return ReadHostFile(fOutputPath);
}

std::string
DravellProcess::Errors() const
{
	return ReadHostFile(fErrorsPath);
}
