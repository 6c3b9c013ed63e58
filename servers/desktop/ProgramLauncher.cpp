/*
 * Spawns programs with their path as argv[0] and collects ended children.
 */
#include "ProgramLauncher.h"

#include <BootRoot.h>
#include <Spawn.h>

#include <sys/wait.h>

status_t
ProgramLauncher::Launch(const std::string& path, const std::vector<std::string>& arguments,
	const std::vector<std::string>& environment, pid_t* pid)
{
	if (path.empty())
		return B_BAD_VALUE;
	std::vector<std::string> argv;
	argv.push_back(path);
	argv.insert(argv.end(), arguments.begin(), arguments.end());
	return kit::SpawnProgram(kit::HostPath(path), argv, kit::ProgramEnvironment(NULL, environment),
		pid);
}

void
ProgramLauncher::Reap()
{
	// Several exits can merge into one SIGCHLD, so this loops until no ended child is left.
	while (waitpid(-1, NULL, WNOHANG) > 0)
		;
}
