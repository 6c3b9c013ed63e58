#ifndef SESSION_SYSTEM_SETUP_H
#define SESSION_SYSTEM_SETUP_H

#include "BuildTree.h"

#include <string>
#include <vector>

namespace session {

struct SetupResult {
	// The desktop folder was made now: the system is new, and its
	// workspaces are to be given their colours once the server runs.
	bool newDesktop = false;
	std::vector<std::string> problems;
};

// Makes what the boot root ($BOOT_ROOT) lacks of the default system and
// brings the installed programs up to the build: the file-type database's
// theme types with their icons, Tracker (and the Deskbar and the link log,
// where the build has them) in the system folder with their application
// hints, a preferred application for web pages, the desktop folder with
// its background, the user boot script, and Dravell's program folder.
SetupResult SetUpSystem(const BuildTree& build);

}	// namespace session

#endif
