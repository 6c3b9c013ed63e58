/*
 * Starts the user's boot script so that its /boot paths lead to the boot root, trying the most
 * complete way first. StartBootScript first forks a child that binds the boot root on /boot in its
 * own mount namespace; if that fails, it has bash define functions for the script's /boot
 * commands, and without bash it runs the script plainly. Whichever way is taken, the process joins
 * the caller's process group and the mapping used is reported back.
 */
#include "BootScriptRunner.h"

#include "ProcessGroup.h"

#include <BootScript.h>

#include <errno.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

extern char** environ;

namespace session {

namespace {

const char* const kShell = "/bin/sh";
const char* const kBash = "/bin/bash";
const char* const kBootVolume = "/boot";

bool
IsWordCharacter(char c)
{
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
		|| c == '.' || c == '_' || c == '+' || c == '-' || c == '/';
}

// Where a command word may begin and end: the script's start and end, white
// space and the shell's command separators.
bool
IsBoundary(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == ';' || c == '&' || c == '|' || c == '('
		|| c == ')';
}

// Writes in one call and counts a short write as failure, since the kernel accepts an id map only
// as a single write.
bool
WriteAll(int fd, const char* text)
{
	size_t length = strlen(text);
	return write(fd, text, length) == (ssize_t)length;
}

// In the forked child, before it runs the shell: only system calls from
// here on. Returns false when the namespace cannot be had.
bool
EnterBootNamespace(const char* bootRoot, const char* uidMap, const char* gidMap)
{
	// A mount namespace alone needs privilege. Without it, a new user namespace is made as well,
	// which grants the right to mount inside it.
	if (unshare(CLONE_NEWNS) != 0) {
		if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
			return false;
		// The kernel refuses an unprivileged gid_map until setgroups is denied, so this comes
		// first. Its result is not checked: the gid_map write shows whether it worked.
		int fd = open("/proc/self/setgroups", O_WRONLY | O_CLOEXEC);
		if (fd >= 0) {
			WriteAll(fd, "deny");
			close(fd);
		}
		fd = open("/proc/self/uid_map", O_WRONLY | O_CLOEXEC);
		bool mapped = fd >= 0 && WriteAll(fd, uidMap);
		if (fd >= 0)
			close(fd);
		fd = open("/proc/self/gid_map", O_WRONLY | O_CLOEXEC);
		mapped = mapped && fd >= 0 && WriteAll(fd, gidMap);
		if (fd >= 0)
			close(fd);
		if (!mapped)
			return false;
	}
	// Nothing done here may reach the namespace the session lives in.
	if (mount(NULL, "/", NULL, MS_REC | MS_PRIVATE, NULL) != 0)
		return false;
	return mount(bootRoot, kBootVolume, NULL, MS_BIND | MS_REC, NULL) == 0;
}

pid_t
StartInNamespace(const std::string& bootRoot, ProcessGroup& group)
{
	struct stat st;
	// A bind mount needs an existing folder to land on, so without /boot there is no point in
	// forking.
	if (stat(kBootVolume, &st) != 0 || !S_ISDIR(st.st_mode))
		return -1;
	// Everything the child needs is made before the fork.
	std::string uidMap = std::to_string(getuid()) + " " + std::to_string(getuid()) + " 1\n";
	// Maps the id to itself, for one id: group 1000 gives "1000 1000 1".
	std::string gidMap = std::to_string(getgid()) + " " + std::to_string(getgid()) + " 1\n";
	const char* argv[] = { "sh", kUserBootScriptPath, NULL };
	sigset_t none;
	sigemptyset(&none);
	int report[2];
	// Both ends close on exec. A successful execve therefore shows up in the parent as end of
	// file, a failure as one byte.
	if (pipe2(report, O_CLOEXEC) != 0)
		return -1;
	pid_t pid = fork();
	if (pid == 0) {
		close(report[0]);
		setpgid(0, group.Group());
		// Ignored signals and the signal mask survive execve, so both are reset or the script
		// would inherit the session's.
		for (int signal : { SIGINT, SIGTERM, SIGCHLD, SIGPIPE, SIGHUP })
			::signal(signal, SIG_DFL);
		sigprocmask(SIG_SETMASK, &none, NULL);
		if (EnterBootNamespace(bootRoot.c_str(), uidMap.c_str(), gidMap.c_str()))
			execve(kShell, const_cast<char**>(argv), environ);
		// Tells the parent that the script did not start.
		char failed = 1;
		ssize_t ignored = write(report[1], &failed, 1);
		(void)ignored;
		// _exit skips the exit handlers and stdio buffers copied from the parent.
		_exit(127);
	}
	// Must be closed before reading: while the parent held a write end, end of file would never
	// come.
	close(report[1]);
	if (pid < 0) {
		close(report[0]);
		return -1;
	}
	char failed;
	ssize_t got;
	do
		got = read(report[0], &failed, 1);
	while (got < 0 && errno == EINTR);
	close(report[0]);
	// The child is reaped here, so the caller can try another way without leaving a zombie.
	if (got != 0) {
		int status;
		while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
		}
		return -1;
	}
	group.Adopt(pid);
	return pid;
}

}	// namespace

const char*
BootMappingName(BootMapping mapping)
{
	switch (mapping) {
		case BootMapping::kMountNamespace:
			return "a mount namespace with the boot root on /boot";
		case BootMapping::kCommandWords:
			return "bash with /boot command words mapped to the boot root";
		case BootMapping::kNone:
			break;
	}
	return "no mapping of /boot";
}

std::string
CommandWordPrelude(const std::string& script)
{
	const std::string prefix = "/boot/";
	std::set<std::string> words;
	std::string prelude;
	// For "/boot/bin/sync &" this adds: function /boot/bin/sync { "$BOOT_ROOT"/bin/sync "$@"; }.
	// BOOT_ROOT is read when the function runs, so it must be in the script's environment.
	for (size_t at = script.find(prefix); at != std::string::npos;
			at = script.find(prefix, at + 1)) {
		// Skips a match inside a longer path, such as /mnt/boot/bin/sync.
		if (at > 0 && !IsBoundary(script[at - 1]))
			continue;
		size_t end = at + prefix.size();
		while (end < script.size() && IsWordCharacter(script[end]))
			end++;
		// The word ran into something else, such as a quote or $, so its full name is not known
		// and it is left alone.
		if (end < script.size() && !IsBoundary(script[end]))
			continue;
		std::string word = script.substr(at, end - at);
		// Skips a bare "/boot/" and words already defined.
		if (word.size() == prefix.size() || !words.insert(word).second)
			continue;
		prelude += "function " + word + " { \"$BOOT_ROOT\"" + word.substr(prefix.size() - 1)
			+ " \"$@\"; }\n";
	}
	return prelude;
}

std::vector<std::string>
CommandWordShell(const std::string& hostPath, const std::string& script)
{
	// Bash takes the argument after the -c text as $0, so the closing line sources the script in
	// the shell that holds the functions.
	return { kBash, "--norc", "--noprofile", "-c", CommandWordPrelude(script) + ". \"$0\"\n",
		hostPath };
}

pid_t
StartBootScript(const std::string& bootRoot, ProcessGroup& group, BootMapping* mapping)
{
	// Drops the leading "/boot" of the script's path, which must therefore start with it, and puts
	// the boot root in its place.
	std::string script = bootRoot + (kUserBootScriptPath + strlen(kBootVolume));
	// Without a readable script, *mapping is left unset.
	if (access(script.c_str(), R_OK) != 0)
		return -1;

	pid_t pid = StartInNamespace(bootRoot, group);
	if (pid >= 0) {
		*mapping = BootMapping::kMountNamespace;
		return pid;
	}
	if (access(kBash, X_OK) == 0) {
		std::ifstream in(script, std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		*mapping = BootMapping::kCommandWords;
		return group.Spawn(CommandWordShell(script, text.str()));
	}
	*mapping = BootMapping::kNone;
	return group.Spawn({ kShell, script });
}

}	// namespace session
