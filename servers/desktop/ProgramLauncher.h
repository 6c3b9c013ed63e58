#ifndef DESKTOP_PROGRAM_LAUNCHER_H
#define DESKTOP_PROGRAM_LAUNCHER_H

#include <sys/types.h>

#include <string>
#include <vector>

#include <SupportDefs.h>

// Starts programs on behalf of clients, the server being their parent, and
// collects them when they end so that none lingers as a zombie.
class ProgramLauncher {
public:
	// `path` may be a "/boot" path; `arguments` follow argv[0];
	// `environment` (NAME=value) is set over the server's own, which has
	// BOOT_ROOT.
	status_t Launch(const std::string& path, const std::vector<std::string>& arguments,
		const std::vector<std::string>& environment, pid_t* pid);
	// Collects every child that has ended; called on SIGCHLD.
	void Reap();
};

#endif
