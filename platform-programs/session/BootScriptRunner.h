#ifndef SESSION_BOOT_SCRIPT_RUNNER_H
#define SESSION_BOOT_SCRIPT_RUNNER_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace session {

class ProcessGroup;

// How the boot script's "/boot" paths reach the boot root.
enum class BootMapping {
	// A private mount namespace in which the boot root is bound on /boot:
	// every path of the script resolves, and /bin/sh runs it as it stands.
	kMountNamespace,
	// Where no namespace can be had: bash runs the script after a prelude
	// that defines, for each command word of the script that starts with
	// "/boot/", a function that runs the same path under $BOOT_ROOT. Only
	// command words are mapped, and only those made of letters, digits and
	// ". _ + - /"; a tool started this way still reads "/boot" paths in its
	// arguments through the storage kit.
	kCommandWords,
	// Neither: /bin/sh runs the script unchanged.
	kNone
};

const char* BootMappingName(BootMapping mapping);

// The prelude of kCommandWords for a script: one function definition a
// line, each word once.
std::string CommandWordPrelude(const std::string& script);

// The command line of kCommandWords: bash, without start-up files, defining
// the prelude and then reading the script at `hostPath`, whose text is
// `script`. The script sees its path as $0, as under sh.
std::vector<std::string> CommandWordShell(const std::string& hostPath,
	const std::string& script);

// Starts /bin/sh on the user boot script of the boot root `bootRoot` (a
// host path) in the session's process group, with the best mapping this
// machine allows. -1 when there is no script or it cannot be started.
pid_t StartBootScript(const std::string& bootRoot, ProcessGroup& group, BootMapping* mapping);

}	// namespace session

#endif
