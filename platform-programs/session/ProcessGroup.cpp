/*
 * Starts programs in one process group, collects those that end and takes the whole group down.
 * Spawn() puts a child into the group kept in fGroup, which the first child founds. Reap() and
 * Stop() need no list of pids, as they work on all children and on the group number.
 */
#include "ProcessGroup.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace session {

namespace {

const int kSignalsReset[] = { SIGINT, SIGTERM, SIGCHLD, SIGPIPE, SIGHUP };

bool
GroupExists(pid_t group)
{
	// Signal 0 only asks: EPERM means members exist that may not be signalled. A group of 0 is
	// refused, since kill() would then address the caller's own group.
	return group > 0 && (kill(-group, 0) == 0 || errno == EPERM);
}

void
Sleep(int milliseconds)
{
	struct timespec pause = { milliseconds / 1000, (milliseconds % 1000) * 1000000L };
	nanosleep(&pause, NULL);
}

}	// namespace

ProcessGroup::ProcessGroup()
	:
	fGroup(0)
{
	prctl(PR_SET_CHILD_SUBREAPER, 1);
}

ProcessGroup::~ProcessGroup()
{
	Stop(0);
}

pid_t
ProcessGroup::Spawn(const std::vector<std::string>& argv)
{
	std::vector<char*> arguments;
	for (const std::string& argument : argv)
		arguments.push_back(const_cast<char*>(argument.c_str()));
	arguments.push_back(NULL);

	posix_spawnattr_t attributes;
	posix_spawnattr_init(&attributes);
	sigset_t none;
	sigemptyset(&none);
	sigset_t reset;
	sigemptyset(&reset);
	for (int signal : kSignalsReset)
		sigaddset(&reset, signal);
	posix_spawnattr_setsigmask(&attributes, &none);
	posix_spawnattr_setsigdefault(&attributes, &reset);
	// A value of 0 gives the first child a new group numbered by its pid; Adopt() then keeps that
	// number.
	posix_spawnattr_setpgroup(&attributes, fGroup);
	posix_spawnattr_setflags(&attributes,
		POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
	pid_t pid;
	int error = posix_spawn(&pid, arguments[0], NULL, &attributes, arguments.data(), environ);
	posix_spawnattr_destroy(&attributes);
	if (error != 0) {
		errno = error;
		return -1;
	}
	Adopt(pid);
	return pid;
}

void
ProcessGroup::Adopt(pid_t pid)
{
	if (fGroup == 0)
		fGroup = pid;
}

std::vector<ProcessGroup::Ended>
ProcessGroup::Reap()
{
	std::vector<Ended> ended;
	int status;
	pid_t pid;
	while ((pid = waitpid(-1, &status, WNOHANG)) > 0)
		ended.push_back({ pid, status });
	return ended;
}

void
ProcessGroup::Stop(int timeoutMs)
{
	if (!GroupExists(fGroup)) {
		Reap();
		return;
	}
	kill(-fGroup, SIGTERM);
	const int kStep = 10;
	for (int waited = 0; waited < timeoutMs && GroupExists(fGroup); waited += kStep) {
		// Dead children not yet reaped still count as members, so without this the group would
		// seem alive until the time is up.
		Reap();
		Sleep(kStep);
	}
	if (GroupExists(fGroup))
		kill(-fGroup, SIGKILL);
	// Those that were killed, and the children still on their way out.
	for (int waited = 0; waited < 1000 && GroupExists(fGroup); waited += kStep) {
		Reap();
		Sleep(kStep);
	}
	Reap();
}

}	// namespace session
