#ifndef SESSION_BUILD_TREE_H
#define SESSION_BUILD_TREE_H

#include <string>

namespace session {

// Where the session finds what it installs and starts: the build folder
// that holds its own executable in bin/. All host paths.
struct BuildTree {
	std::string folder;
	std::string server;			// bin/desktop_server
	std::string tracker;		// bin/Tracker, carrying its resources
	std::string deskbar;		// bin/Deskbar, once it is built
	std::string linkLog;		// bin/LinkLog, the program for web addresses
	std::string programFolder;	// Dravell/
	std::string icons;			// share/icons/default: NAME-32.png, NAME-16.png
};

// The tree of the build folder `folder`.
BuildTree BuildTreeAt(const std::string& folder);

// The tree of the build this executable belongs to (its folder's parent).
BuildTree OwnBuildTree();

}	// namespace session

#endif
