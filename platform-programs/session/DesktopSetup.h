#ifndef SESSION_DESKTOP_SETUP_H
#define SESSION_DESKTOP_SETUP_H

#include <GraphicsDefs.h>

#include <string>
#include <vector>

namespace session {

// A picture for the desktop of a new system: a host path and the name its
// copies take.
struct SamplePicture {
	std::string path;
	std::string name;
};

// The first background picture among the sample themes of the program
// folder (a host path), by theme name, named after its theme; an empty
// path when there is none.
SamplePicture SampleBackground(const std::string& programFolder);

// The desktop folder of a new system, made when it is missing: Home (a
// link to the home folder), the Trash, a few documents of different types,
// and a background attribute that shows the picture (copied into the
// backgrounds folder) scaled on workspace 0. The folder is filled under a
// temporary name and then renamed into place. Returns the problems met;
// `created` tells whether it was made now.
std::vector<std::string> InstallDesktopFolder(const SamplePicture& picture, bool* created);

// The user boot script, made empty when it is missing.
std::vector<std::string> InstallBootScript();

// The desktop colours a new system gives its first workspaces.
std::vector<rgb_color> DefaultWorkspaceColors();

}	// namespace session

#endif
