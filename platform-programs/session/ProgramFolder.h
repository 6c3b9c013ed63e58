#ifndef SESSION_PROGRAM_FOLDER_H
#define SESSION_PROGRAM_FOLDER_H

#include <string>
#include <vector>

namespace session {

// Installs Dravell's program folder from the build (`built`, a host path)
// at /boot/apps/Dravell, as installing the program does.
//
// A missing folder is copied whole, sample themes and attributes included.
// Later, the program's own files (everything but the folder Themes: the
// executable, libraries, addon/, logo, star.mid) are replaced where the
// build's differ, and sample themes that are not installed are added. A
// theme folder that is installed is never touched, nor are the attributes
// of the program folder itself (the user's options live there), and no
// installed file is removed.
//
// Once the executable is there, its place is recorded as the application
// hint of Dravell's signature. Returns the problems met.
std::vector<std::string> InstallProgramFolder(const std::string& built);

}	// namespace session

#endif
