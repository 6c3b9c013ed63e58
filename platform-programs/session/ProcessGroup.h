#ifndef SESSION_PROCESS_GROUP_H
#define SESSION_PROCESS_GROUP_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace session {

// The programs the session starts, all in one process group of their own:
// what they start in turn (the programs the desktop server launches, the
// boot script's commands) joins the group too, so that the whole of it can
// be stopped at the end. The session also takes in the orphans among them
// (it is their subreaper), so that none is left unreaped.
class ProcessGroup {
public:
	ProcessGroup();
	~ProcessGroup();

	ProcessGroup(const ProcessGroup&) = delete;
	ProcessGroup& operator=(const ProcessGroup&) = delete;

	// Starts a program (argv[0] is its host path) with this process's
	// environment; -1 with errno set when it cannot. The first program
	// started leads the group.
	pid_t Spawn(const std::vector<std::string>& argv);

	// The group that forked children are to join; 0 before the first.
	pid_t Group() const { return fGroup; }
	// For a child made otherwise that joined the group.
	void Adopt(pid_t pid);

	struct Ended {
		pid_t pid;
		int status;		// as waitpid() gives it
	};

	// Collects every child that has ended, without waiting.
	std::vector<Ended> Reap();

	// Sends SIGTERM to the whole group and waits up to `timeoutMs` for it
	// to be gone, then sends SIGKILL to what is left.
	void Stop(int timeoutMs);

private:
	pid_t fGroup;
};

}	// namespace session

#endif
