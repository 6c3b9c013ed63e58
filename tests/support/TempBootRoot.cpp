/*
 * Gives a test a fresh directory as its boot root by pointing BOOT_ROOT at it, and on destruction
 * deletes it and restores the variable. As the environment belongs to the whole process, nested
 * roots must end in the reverse order of their making.
 */
#include "TempBootRoot.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempBootRoot::TempBootRoot()
{
	const char* previous = getenv("BOOT_ROOT");
	fHadPreviousRoot = previous != NULL;
	if (previous != NULL)
		fPreviousRoot = previous;

	std::string pattern = (fs::temp_directory_path() / "dravell-test-XXXXXX").string();
	// mkdtemp() replaces the X's in place, so pattern then holds the real name.
	if (mkdtemp(pattern.data()) == NULL)
		throw std::runtime_error("cannot make a temporary boot root");
	fHost = pattern;
	setenv("BOOT_ROOT", fHost.c_str(), 1);
}

TempBootRoot::~TempBootRoot()
{
	// Taking an error code keeps a failed removal from throwing out of the destructor.
	std::error_code ignored;
	fs::remove_all(fHost, ignored);
	if (fHadPreviousRoot)
		setenv("BOOT_ROOT", fPreviousRoot.c_str(), 1);
	else
		unsetenv("BOOT_ROOT");
}

std::string
TempBootRoot::HostPath(const std::string& path) const
{
	if (path == "/boot")
		return fHost;
	// Cutting five characters leaves the slash: "/boot/home/a" becomes the root plus "/home/a".
	if (path.rfind("/boot/", 0) == 0)
		return fHost + path.substr(5);
	if (!path.empty() && path[0] == '/')
		return path;
	return fHost + "/" + path;
}

void
TempBootRoot::WriteFile(const std::string& path, const std::string& content) const
{
	fs::path host = HostPath(path);
	fs::create_directories(host.parent_path());
	std::ofstream out(host, std::ios::binary | std::ios::trunc);
	out << content;
}

std::string
TempBootRoot::ReadFile(const std::string& path) const
{
	return ReadHostFile(HostPath(path));
}

bool
TempBootRoot::Exists(const std::string& path) const
{
	std::error_code ignored;
	// The link itself is examined, so a symbolic link whose target is missing still exists.
	return fs::exists(fs::symlink_status(HostPath(path), ignored));
}

std::string
BuildDir()
{
	const char* dir = getenv("DRAVELL_BUILD_DIR");
	return dir != NULL ? dir : "build";
}

std::string
ReadHostFile(const std::string& hostPath)
{
	// A file that cannot be opened reads as an empty string.
	std::ifstream in(hostPath, std::ios::binary);
	std::ostringstream content;
	content << in.rdbuf();
	return content.str();
}
