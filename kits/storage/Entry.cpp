/*
 * Holds a location as an absolute virtual path and acts on whatever is there at the time of each
 * call. The forms of SetTo() end in the one that takes a path, which stores fPath only once its
 * parent folder is known to exist; fPath has meaning only while fStatus is B_OK. Host calls get a
 * path freshly derived from fPath and do not follow a final link, so a link is examined, renamed
 * or removed itself.
 */
#include <Entry.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <Directory.h>
#include <Path.h>

#include <BootRoot.h>
#include <EntryPaths.h>
#include <NamedPath.h>
#include <Status.h>

namespace {

// Renames without replacing an existing entry. The fallback for file
// systems without RENAME_NOREPLACE can race with another process.
int
RenameNoReplace(const char* from, const char* to)
{
	if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
		return 0;
	// These two errors say that the call or its flag is not supported. Any other, such as EEXIST,
	// is the real answer and must not reach the fallback.
	if (errno != EINVAL && errno != ENOSYS)
		return -1;
	struct stat st;
	// lstat() also finds a link whose target is missing, which rename() would replace.
	if (lstat(to, &st) == 0) {
		errno = EEXIST;
		return -1;
	}
	return rename(from, to);
}

}	// namespace


BEntry::BEntry()
	:
	fStatus(B_NO_INIT)
{
}

BEntry::BEntry(const BDirectory* dir, const char* path, bool traverse)
	:
	fStatus(B_NO_INIT)
{
	SetTo(dir, path, traverse);
}

BEntry::BEntry(const entry_ref* ref, bool traverse)
	:
	fStatus(B_NO_INIT)
{
	SetTo(ref, traverse);
}

BEntry::BEntry(const char* path, bool traverse)
	:
	fStatus(B_NO_INIT)
{
	SetTo(path, traverse);
}

BEntry::BEntry(const BEntry& entry)
	:
	BStatable(),
	fPath(entry.fPath),
	fStatus(entry.fStatus)
{
}

BEntry::~BEntry()
{
}

status_t
BEntry::InitCheck() const
{
	return fStatus;
}

bool
BEntry::Exists() const
{
	struct stat st;
	// A dangling link exists, since the link itself is examined.
	return fStatus == B_OK && lstat(_HostPath(), &st) == 0;
}

status_t
BEntry::GetStat(struct stat* st) const
{
	if (st == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (lstat(_HostPath(), st) != 0)
		return kit::StatusFromErrno(errno);
	return B_OK;
}

status_t
BEntry::SetTo(const BDirectory* dir, const char* path, bool traverse)
{
	// An absolute path does not need the folder.
	if (path != NULL && path[0] == '/')
		return SetTo(path, traverse);
	if (dir == NULL || dir->InitCheck() != B_OK) {
		Unset();
		return fStatus = B_BAD_VALUE;
	}
	BEntry folder;
	status_t status = dir->GetEntry(&folder);
	if (status != B_OK) {
		Unset();
		return fStatus = status;
	}
	// A null path names the folder itself.
	std::string full = path == NULL ? folder.fPath : kit::JoinPath(folder.fPath, path);
	return SetTo(full.c_str(), traverse);
}

status_t
BEntry::SetTo(const entry_ref* ref, bool traverse)
{
	return SetTo(kit::NamedPath(ref).c_str(), traverse);
}

status_t
BEntry::SetTo(const char* path, bool traverse)
{
	// Copied before Unset(), because path may point into this object's own strings, which Unset()
	// clears.
	std::string text = path != NULL ? path : "";
	Unset();
	if (text.empty())
		return fStatus = B_BAD_VALUE;

	std::string virtualPath = kit::AbsoluteVirtualPath(text);
	if (traverse) {
		status_t status = kit::FollowLinks(&virtualPath);
		if (status != B_OK)
			return fStatus = status;
	}
	// An entry need not exist, but the folder that would hold it must.
	if (!kit::ParentExists(virtualPath))
		return fStatus = B_ENTRY_NOT_FOUND;
	// Stored last, so each failure above leaves the path empty along with its error status.
	fPath = virtualPath;
	return fStatus = B_OK;
}

void
BEntry::Unset()
{
	fPath.clear();
	fHostPath.clear();
	fStatus = B_NO_INIT;
}

status_t
BEntry::GetRef(entry_ref* ref) const
{
	if (ref == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	return get_ref_for_path(fPath.c_str(), ref);
}

status_t
BEntry::GetPath(BPath* path) const
{
	if (path == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	return path->SetTo(fPath.c_str());
}

status_t
BEntry::GetParent(BEntry* entry) const
{
	if (entry == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	std::string parent = kit::ParentPath(fPath);
	// The root has no parent.
	if (parent.empty())
		return B_ENTRY_NOT_FOUND;
	return entry->SetTo(parent.c_str());
}

status_t
BEntry::GetParent(BDirectory* dir) const
{
	if (dir == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	std::string parent = kit::ParentPath(fPath);
	if (parent.empty())
		return B_ENTRY_NOT_FOUND;
	return dir->SetTo(parent.c_str());
}

status_t
BEntry::GetName(char* buffer) const
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	std::string leaf = kit::LeafName(fPath);
	// The caller's buffer must hold B_FILE_NAME_LENGTH bytes, the closing NUL included, so the
	// longest name that fits is one shorter. The root gives an empty name.
	if (leaf.size() >= B_FILE_NAME_LENGTH)
		return B_NAME_TOO_LONG;
	memcpy(buffer, leaf.c_str(), leaf.size() + 1);
	return B_OK;
}

status_t
BEntry::Rename(const char* path, bool clobber)
{
	if (path == NULL || path[0] == '\0')
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	// A relative name stays in the entry's folder: "/boot/a/x" renamed to "y" becomes "/boot/a/y".
	std::string target = path[0] == '/' ? kit::AbsoluteVirtualPath(path)
		: kit::AbsoluteVirtualPath(kit::JoinPath(kit::ParentPath(fPath), path));
	// Without this, a rename to the same place with clobber off would find the entry itself and
	// fail as already existing.
	if (target == fPath)
		return B_OK;

	std::string from = kit::HostPath(fPath);
	std::string to = kit::HostPath(target);
	int result = clobber ? rename(from.c_str(), to.c_str())
		: RenameNoReplace(from.c_str(), to.c_str());
	if (result != 0)
		return kit::StatusFromErrno(errno);
	// Updated only after the host call succeeds, so a failed rename leaves the object at its old
	// location.
	fPath = target;
	return B_OK;
}

status_t
BEntry::MoveTo(BDirectory* dir, const char* path, bool clobber)
{
	if (dir == NULL || dir->InitCheck() != B_OK)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	BEntry folder;
	status_t status = dir->GetEntry(&folder);
	if (status != B_OK)
		return status;
	// Without a path the entry keeps its name in the new folder.
	std::string leaf = path != NULL ? path : kit::LeafName(fPath);
	// The result is absolute, so Rename() does not take it relative to the old folder.
	std::string target = leaf[0] == '/' ? leaf : kit::JoinPath(folder.fPath, leaf);
	return Rename(target.c_str(), clobber);
}

status_t
BEntry::Remove()
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	struct stat st;
	const char* host = _HostPath();
	if (lstat(host, &st) != 0)
		return kit::StatusFromErrno(errno);
	// rmdir() removes only an empty folder. After success the object still names the location, and
	// Exists() turns false.
	int result = S_ISDIR(st.st_mode) ? rmdir(host) : unlink(host);
	if (result != 0)
		return kit::StatusFromErrno(errno);
	return B_OK;
}

bool
BEntry::operator==(const BEntry& item) const
{
	// Two entries that are not set up are equal, whatever their errors; one that is set up never
	// equals one that is not.
	if (fStatus != B_OK || item.fStatus != B_OK)
		return fStatus != B_OK && item.fStatus != B_OK;
	return fPath == item.fPath;
}

BEntry&
BEntry::operator=(const BEntry& item)
{
	// fHostPath is left out because _HostPath() rebuilds it before use.
	fPath = item.fPath;
	fStatus = item.fStatus;
	return *this;
}

const char*
BEntry::_HostPath() const
{
	// The returned pointer is good only until the next call on this object or a change to it.
	fHostPath = fStatus == B_OK ? kit::HostPath(fPath) : std::string();
	return fHostPath.c_str();
}

bool
BEntry::_IsLinkItself() const
{
	return true;
}
