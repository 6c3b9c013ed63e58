#ifndef SESSION_SYSTEM_PROGRAMS_H
#define SESSION_SYSTEM_PROGRAMS_H

#include <SupportDefs.h>

#include <string>

namespace session {

// Installs the executable `built` (a host path) at `installed` (a "/boot"
// path) and records it as the application hint of `signature`. An
// installed executable whose program differs from the build's is replaced
// by the build's, with the installed one's resources merged over it: the
// look a theme gave Tracker survives a new build, and resources new in the
// build are added. B_ENTRY_NOT_FOUND when the build has no such program.
status_t InstallSystemProgram(const std::string& built, const char* installed,
	const char* signature);

// Whether the two executables differ in anything but their resources.
bool ProgramsDiffer(const std::string& firstHostPath, const std::string& secondHostPath);

// Records the executable at `path` as where `signature`'s program lives.
status_t RecordAppHint(const char* signature, const char* path);

}	// namespace session

#endif
