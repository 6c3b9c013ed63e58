#ifndef KIT_SPAWN_H
#define KIT_SPAWN_H

#include <sys/types.h>

#include <string>
#include <vector>

#include <SupportDefs.h>

namespace kit {

// The environment of a program started from this process: `base` (NULL for
// this process's own), BOOT_ROOT added when it lacks one, then `extra`
// (NAME=value entries) set over it.
std::vector<std::string> ProgramEnvironment(const char* const* base,
	const std::vector<std::string>& extra = {});

// Starts the program at the host path with this argument vector and
// environment, through posix_spawn (no shell), with default signal handling
// and an empty signal mask whatever the caller has.
status_t SpawnProgram(const std::string& hostPath, const std::vector<std::string>& arguments,
	const std::vector<std::string>& environment, pid_t* pid);

// An exit status of waitpid() as a status code: the exit code of a program
// that ended, B_INTERRUPTED for one ended by a signal.
status_t ProgramResult(int waitStatus);

}	// namespace kit

#endif
