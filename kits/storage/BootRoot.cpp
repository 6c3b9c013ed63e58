/*
 * Translates between virtual paths under "/boot" and the host folder that stands for it. BootRoot
 * picks that folder from the environment, HostPath maps a virtual path to it and VirtualPath maps
 * back. The environment is read anew on each call, so a change to BOOT_ROOT takes effect at once.
 * Paths outside the boot volume pass through unchanged, except that HostPath makes relative ones
 * absolute.
 */
#include <BootRoot.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace kit {

namespace {

const char kBootVolume[] = "/boot";

std::string
CurrentFolder()
{
	std::vector<char> buffer(PATH_MAX);
	// ERANGE means the buffer is too small, so it doubles and tries again; any other failure falls
	// back to the root folder.
	while (getcwd(buffer.data(), buffer.size()) == NULL) {
		if (errno != ERANGE)
			return "/";
		buffer.resize(buffer.size() * 2);
	}
	return buffer.data();
}

// A lone "/" is kept, since stripping it would leave an empty path.
std::string
WithoutTrailingSlashes(std::string path)
{
	while (path.size() > 1 && path.back() == '/')
		path.pop_back();
	return path;
}

// `path` is `prefix` or lies below it; the rest (empty or "/...") goes to `rest`.
bool
StripPrefix(const std::string& path, const std::string& prefix, std::string* rest)
{
	if (prefix.empty() || path.compare(0, prefix.size(), prefix) != 0)
		return false;
	if (path.size() == prefix.size()) {
		rest->clear();
		return true;
	}
	if (prefix == "/") {
		*rest = path.substr(1);
		return true;
	}
	// The prefix must end at a path separator: "/boot/var" lies below "/boot", but "/bootstrap"
	// does not.
	if (path[prefix.size()] != '/')
		return false;
	*rest = path.substr(prefix.size());
	return true;
}

}	// namespace


std::string
DefaultBootRoot()
{
	const char* data = getenv("XDG_DATA_HOME");
	// The XDG rules ignore a relative data folder.
	if (data != NULL && data[0] == '/')
		return WithoutTrailingSlashes(data) + "/dravell-desktop/boot";

	std::string home;
	const char* homeVariable = getenv("HOME");
	if (homeVariable != NULL && homeVariable[0] != '\0')
		home = homeVariable;
	else {
		// Without a usable HOME, the home folder comes from the user database, and "/" is the last
		// resort.
		struct passwd* entry = getpwuid(getuid());
		home = entry != NULL && entry->pw_dir != NULL ? entry->pw_dir : "/";
	}
	return WithoutTrailingSlashes(home) + "/.local/share/dravell-desktop/boot";
}

std::string
BootRoot()
{
	const char* root = getenv("BOOT_ROOT");
	if (root == NULL || root[0] == '\0')
		return DefaultBootRoot();
	std::string path = root;
	// A relative root is taken from the current folder: "../root/" in "/home/user" becomes
	// "/home/root".
	if (path[0] != '/')
		path = CurrentFolder() + "/" + path;
	return WithoutTrailingSlashes(NormalizePath(path));
}

std::string
HostPath(const std::string& path)
{
	if (path.empty())
		return path;
	if (path[0] != '/')
		return CurrentFolder() + "/" + path;
	std::string rest;
	// With the root at "/srv/b", "/boot/var/x" becomes "/srv/b/var/x".
	if (StripPrefix(path, kBootVolume, &rest))
		return BootRoot() + rest;
	return path;
}

std::string
VirtualPath(const std::string& hostPath)
{
	std::string root = BootRoot();
	std::string rest;
	if (StripPrefix(hostPath, root, &rest))
		return kBootVolume + rest;

	// A host path may also reach the boot root through its resolved form
	// (a path read back from /proc, or a root given through a link).
	char resolved[PATH_MAX];
	// realpath fails if the root does not exist yet, and the host path is then returned as it is.
	if (realpath(root.c_str(), resolved) != NULL && root != resolved
		&& StripPrefix(hostPath, resolved, &rest))
		return kBootVolume + rest;
	return hostPath;
}

// Works on the text alone and does not consult the file system, so "link/.." vanishes even where
// `link` is a symbolic link. For example, "/a/./b//../c" becomes "/a/c".
std::string
NormalizePath(const std::string& path)
{
	bool absolute = !path.empty() && path[0] == '/';
	std::vector<std::string> parts;
	size_t start = 0;
	while (start <= path.size()) {
		size_t end = path.find('/', start);
		if (end == std::string::npos)
			end = path.size();
		std::string part = path.substr(start, end - start);
		if (part == "..") {
			// A ".." removes the part before it. With nothing to remove, it is dropped in an
			// absolute path ("/.." is "/") but kept in a relative one, where "../../x" must stay
			// as it is.
			if (!parts.empty() && parts.back() != "..")
				parts.pop_back();
			else if (!absolute)
				parts.push_back(part);
		} else if (!part.empty() && part != ".")
			parts.push_back(part);
		start = end + 1;
	}

	std::string result = absolute ? "/" : "";
	for (size_t i = 0; i < parts.size(); i++) {
		if (i > 0)
			result += '/';
		result += parts[i];
	}
	// An empty path, or a relative one that cancels out such as "a/..", becomes ".".
	if (result.empty())
		result = ".";
	return result;
}

std::string
AbsoluteVirtualPath(const std::string& path)
{
	std::string absolute = path;
	// An empty path stands for the current folder; NormalizePath removes the slash this leaves at
	// the end.
	if (absolute.empty() || absolute[0] != '/')
		absolute = CurrentFolder() + "/" + absolute;
	return VirtualPath(NormalizePath(absolute));
}

}	// namespace kit
