#ifndef KIT_ROSTER_CLIENT_H
#define KIT_ROSTER_CLIENT_H

#include <string>
#include <vector>

#include <OS.h>

namespace kit {

// A running application as the roster knows it.
struct AppRecord {
	team_id team = -1;
	std::string signature;
	std::string path;	// host path of the executable
	uint32 flags = 0;
};

// The roster requests of the desktop server, and what stands in for them in
// a process without a server: then the only application known is this
// process's own.

// Registers this process's application. B_ALREADY_RUNNING with the
// running team when its launch flags forbid a second instance; B_NO_INIT
// without a server (the application is then known locally only).
status_t RegisterApp(const char* signature, const std::string& hostPath, uint32 flags,
	team_id* runningTeam);
void UnregisterApp();

// All applications (no signature, team -1), those of a signature, or that
// of a team, in registration order.
status_t ListApps(const char* signature, team_id team, std::vector<AppRecord>* apps);

// Starts a program through the server, which becomes its parent:
// `arguments` come after argv[0]. B_NO_INIT without a server.
status_t LaunchProgram(const std::string& hostPath, const std::vector<std::string>& arguments,
	team_id* team);

}	// namespace kit

#endif
