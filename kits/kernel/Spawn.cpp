/*
 * Builds a child program's environment, starts the child with posix_spawn and turns its wait
 * status into a status code. ProgramEnvironment() yields a vector in the form SpawnProgram()
 * takes, and the status waitpid() reports for the returned pid goes through ProgramResult(). No
 * state is kept between calls.
 */
#include <Spawn.h>

#include <BootRoot.h>
#include <Status.h>

#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>

extern char** environ;

namespace kit {

namespace {

// "FOO=bar" gives 3; an entry without '=' counts as all name.
size_t
NameLength(const std::string& entry)
{
	size_t equal = entry.find('=');
	return equal == std::string::npos ? entry.size() : equal;
}

void
SetEntry(std::vector<std::string>& environment, const std::string& entry)
{
	size_t length = NameLength(entry);
	for (std::string& existing : environment) {
		// The length test keeps "FOO=1" from replacing "FOOBAR=1", whose name has 6 characters
		// rather than 3.
		if (NameLength(existing) == length && existing.compare(0, length, entry, 0, length) == 0) {
			existing = entry;
			return;
		}
	}
	environment.push_back(entry);
}

// The pointers lead into `strings`, which must stay alive and unchanged while they are used. The
// closing NULL marks the end for posix_spawn().
std::vector<char*>
Pointers(const std::vector<std::string>& strings)
{
	std::vector<char*> pointers;
	for (const std::string& string : strings)
		pointers.push_back(const_cast<char*>(string.c_str()));
	pointers.push_back(NULL);
	return pointers;
}

}	// namespace

std::vector<std::string>
ProgramEnvironment(const char* const* base, const std::vector<std::string>& extra)
{
	std::vector<std::string> environment;
	bool hasRoot = false;
	for (const char* const* entry = base != NULL ? base : environ; *entry != NULL; entry++) {
		environment.push_back(*entry);
		if (strncmp(*entry, "BOOT_ROOT=", 10) == 0)
			hasRoot = true;
	}
	// Added before `extra` is applied, so a BOOT_ROOT entry there still replaces this one.
	if (!hasRoot)
		environment.push_back("BOOT_ROOT=" + BootRoot());
	for (const std::string& entry : extra)
		SetEntry(environment, entry);
	return environment;
}

status_t
SpawnProgram(const std::string& hostPath, const std::vector<std::string>& arguments,
	const std::vector<std::string>& environment, pid_t* pid)
{
	posix_spawnattr_t attributes;
	posix_spawnattr_init(&attributes);
	sigset_t all;
	sigset_t none;
	sigfillset(&all);
	sigemptyset(&none);
	posix_spawnattr_setsigdefault(&attributes, &all);
	posix_spawnattr_setsigmask(&attributes, &none);
	// Without these flags posix_spawn() would ignore both signal sets.
	posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

	std::vector<char*> argv = Pointers(arguments);
	std::vector<char*> envp = Pointers(environment);
	int error = posix_spawn(pid, hostPath.c_str(), NULL, &attributes, argv.data(), envp.data());
	posix_spawnattr_destroy(&attributes);
	// posix_spawn() returns the error number itself, so errno is not consulted.
	return error == 0 ? B_OK : StatusFromErrno(error);
}

status_t
ProgramResult(int waitStatus)
{
	if (WIFEXITED(waitStatus))
		return WEXITSTATUS(waitStatus);
	return B_INTERRUPTED;
}

}	// namespace kit
