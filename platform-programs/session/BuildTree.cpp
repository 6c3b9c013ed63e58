/*
 * Derives the paths of the programs, icons and program folder from one build folder, without
 * checking that they exist.
 */
#include "BuildTree.h"

#include <Executable.h>

namespace session {

BuildTree
BuildTreeAt(const std::string& folder)
{
	BuildTree tree;
	tree.folder = folder;
	tree.server = folder + "/bin/desktop_server";
	tree.tracker = folder + "/bin/Tracker";
	tree.deskbar = folder + "/bin/Deskbar";
	tree.linkLog = folder + "/bin/LinkLog";
	tree.programFolder = folder + "/Dravell";
	tree.icons = folder + "/share/icons/default";
	return tree;
}

BuildTree
OwnBuildTree()
{
	std::string executable = kit::OwnExecutable();
	// Cuts two path parts: /build/bin/session becomes /build/bin, then /build.
	std::string bin = executable.substr(0, executable.rfind('/'));
	return BuildTreeAt(bin.substr(0, bin.rfind('/')));
}

}	// namespace session
