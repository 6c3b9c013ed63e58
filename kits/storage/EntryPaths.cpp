/*
 * Joins and splits virtual paths as plain text, and follows links on disk one step at a time. Only
 * FollowLinks() and ParentExists() touch the file system, through HostPath().
 */
#include <EntryPaths.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <BootRoot.h>
#include <Status.h>
#include <StorageDefs.h>

namespace kit {

std::string
JoinPath(const std::string& folder, const std::string& leaf)
{
	if (leaf.empty())
		return folder;
	if (folder.empty() || folder.back() == '/')
		return folder + leaf;
	return folder + "/" + leaf;
}

std::string
ParentPath(const std::string& path)
{
	if (path.empty() || path == "/")
		return std::string();
	size_t slash = path.rfind('/');
	if (slash == std::string::npos)
		return std::string();
	// Keeps the slash for a first-level path: "/boot" has the parent "/", not an empty string.
	if (slash == 0)
		return "/";
	return path.substr(0, slash);
}

std::string
LeafName(const std::string& path)
{
	size_t slash = path.rfind('/');
	if (slash == std::string::npos)
		return path;
	return path.substr(slash + 1);
}

status_t
FollowLinks(std::string* virtualPath)
{
	// One pass more than the limit, so that after B_MAX_SYMLINKS links the last pass can still
	// find a real target.
	for (int i = 0; i <= B_MAX_SYMLINKS; i++) {
		std::string host = HostPath(*virtualPath);
		struct stat st;
		// A path with nothing behind it is a success, which lets callers create a file through a
		// dangling link.
		if (lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
			return B_OK;

		// readlink() cuts off silently, so the buffer has a spare byte and a full one means the
		// text may be incomplete. The minimum size covers links that report a length of zero.
		std::vector<char> target((size_t)st.st_size + 1 > B_PATH_NAME_LENGTH
			? (size_t)st.st_size + 1 : B_PATH_NAME_LENGTH);
		ssize_t length = readlink(host.c_str(), target.data(), target.size());
		if (length < 0)
			return StatusFromErrno(errno);
		if ((size_t)length >= target.size())
			return B_NAME_TOO_LONG;
		std::string text(target.data(), (size_t)length);
		if (text.empty())
			return B_ENTRY_NOT_FOUND;
		if (text[0] == '/')
			*virtualPath = AbsoluteVirtualPath(text);
		else
			*virtualPath = AbsoluteVirtualPath(JoinPath(ParentPath(*virtualPath), text));
	}
	return B_LINK_LIMIT;
}

bool
ParentExists(const std::string& virtualPath)
{
	std::string parent = ParentPath(virtualPath);
	// The root needs no parent.
	if (parent.empty())
		return true;
	struct stat st;
	return stat(HostPath(parent).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}	// namespace kit
