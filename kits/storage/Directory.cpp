/*
 * Opens a folder by its virtual path, then walks, searches, counts and fills it. The forms of
 * SetTo() all end in the one that takes a path: it resolves links, opens the node and puts a DIR
 * stream on a duplicate descriptor. GetNextEntry(), GetNextRef() and GetNextDirents() advance that
 * one stream, so mixed calls continue a single walk until Rewind(). The methods that create
 * entries first turn their path into an absolute virtual one, which also serves to open the new
 * object.
 */
#include <Directory.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Entry.h>
#include <File.h>
#include <Path.h>
#include <SymLink.h>

#include <BootRoot.h>
#include <EntryPaths.h>
#include <NamedPath.h>
#include <Status.h>

namespace {

// Compares whole names, so ".profile" or "..." still counts as an ordinary entry.
bool
IsDotEntry(const char* name)
{
	return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

bool
MatchesFlavor(const struct stat& st, int32 nodeFlags)
{
	if (S_ISLNK(st.st_mode))
		return (nodeFlags & B_SYMLINK_NODE) != 0;
	if (S_ISDIR(st.st_mode))
		return (nodeFlags & B_DIRECTORY_NODE) != 0;
	// What is neither a link nor a folder counts as a file, so a socket or a pipe matches
	// B_FILE_NODE too.
	return (nodeFlags & B_FILE_NODE) != 0;
}

}	// namespace


BDirectory::BDirectory()
	:
	fDir(NULL)
{
}

// Opens the folder anew through the assignment, so the copy walks from the first entry. fDir must
// be NULL before that, because the assignment reaches Unset(), which closes any stream it finds.
BDirectory::BDirectory(const BDirectory& dir)
	:
	BNode(),
	fDir(NULL)
{
	*this = dir;
}

BDirectory::BDirectory(const entry_ref* ref)
	:
	fDir(NULL)
{
	SetTo(ref);
}

BDirectory::BDirectory(const node_ref* nref)
	:
	fDir(NULL)
{
	// A folder cannot be opened by its inode on this host.
	_SetStatus(nref == NULL ? B_BAD_VALUE : B_NOT_SUPPORTED);
}

BDirectory::BDirectory(const BEntry* entry)
	:
	fDir(NULL)
{
	SetTo(entry);
}

BDirectory::BDirectory(const char* path)
	:
	fDir(NULL)
{
	SetTo(path);
}

BDirectory::BDirectory(const BDirectory* dir, const char* path)
	:
	fDir(NULL)
{
	SetTo(dir, path);
}

BDirectory::~BDirectory()
{
	Unset();
}

status_t
BDirectory::SetTo(const entry_ref* ref)
{
	// The temporary lives until the full expression ends, so it outlasts the nested SetTo().
	return SetTo(kit::NamedPath(ref).c_str());
}

status_t
BDirectory::SetTo(const BEntry* entry)
{
	return SetTo(kit::NamedPath(entry).c_str());
}

status_t
BDirectory::SetTo(const char* path)
{
	// The old folder is given up first, so a failed SetTo() never leaves it open.
	Unset();
	if (path == NULL || path[0] == '\0') {
		_SetStatus(B_BAD_VALUE);
		return B_BAD_VALUE;
	}
	std::string virtualPath = kit::AbsoluteVirtualPath(path);
	// Links are resolved in virtual terms, so that a link text starting with "/" goes through
	// AbsoluteVirtualPath() and is not read as a plain host path.
	status_t status = kit::FollowLinks(&virtualPath);
	if (status == B_OK)
		status = _SetToHostPath(virtualPath, O_RDONLY | O_DIRECTORY, false);
	if (status == B_OK) {
		// fdopendir() takes over the descriptor it gets and closedir() closes it, so the stream
		// needs one apart from the node's own.
		int fd = Dup();
		fDir = fd >= 0 ? fdopendir(fd) : NULL;
		if (fDir == NULL) {
			// errno is translated before close() can change it. A descriptor that fdopendir() did
			// not accept still belongs to this method.
			status = kit::StatusFromErrno(errno);
			if (fd >= 0)
				close(fd);
		}
	}
	if (status != B_OK) {
		Unset();
		_SetStatus(status);
	}
	return status;
}

status_t
BDirectory::SetTo(const BDirectory* dir, const char* path)
{
	return SetTo(kit::NamedPath(dir, path).c_str());
}

void
BDirectory::Unset()
{
	// Clearing fDir right after closing makes a second Unset() harmless, as closing a stream twice
	// is undefined.
	if (fDir != NULL)
		closedir(fDir);
	fDir = NULL;
	BNode::Unset();
}

status_t
BDirectory::GetEntry(BEntry* entry) const
{
	if (entry == NULL)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	return entry->SetTo(_VirtualPath().c_str());
}

bool
BDirectory::IsRootDirectory() const
{
	// The boot volume's top folder counts as a root just like "/" itself.
	return InitCheck() == B_OK && (_VirtualPath() == "/" || _VirtualPath() == "/boot");
}

status_t
BDirectory::FindEntry(const char* path, BEntry* entry, bool traverse) const
{
	if (path == NULL || entry == NULL)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	// BEntry::SetTo() accepts a missing name as long as its parent folder exists, so existence
	// needs a test of its own. A link whose target is gone still counts as existing.
	status_t status = entry->SetTo(this, path, traverse);
	if (status == B_OK && !entry->Exists())
		status = B_ENTRY_NOT_FOUND;
	if (status != B_OK)
		entry->Unset();
	return status;
}

bool
BDirectory::Contains(const char* path, int32 nodeFlags) const
{
	if (path == NULL || InitCheck() != B_OK)
		return false;
	// Links are not followed, so a link is tested against nodeFlags as a link, whatever it points
	// to.
	BEntry entry(this, path);
	struct stat st;
	if (entry.GetStat(&st) != B_OK)
		return false;
	BPath own(_VirtualPath().c_str());
	BPath found(&entry);
	// The closing slash keeps siblings apart: "/boot/home" becomes "/boot/home/", which
	// "/boot/home2/x" does not start with. The root already ends in one, and "//" would match
	// nothing. Entries at any depth below match, the folder itself does not.
	std::string prefix = own.Path();
	if (prefix != "/")
		prefix += "/";
	return strncmp(found.Path(), prefix.c_str(), prefix.size()) == 0
		&& MatchesFlavor(st, nodeFlags);
}

bool
BDirectory::Contains(const BEntry* entry, int32 nodeFlags) const
{
	BPath path;
	if (entry == NULL || entry->GetPath(&path) != B_OK)
		return false;
	// The path is absolute, so the lookup does not depend on this folder and the prefix test alone
	// decides whether the entry lies inside.
	return Contains(path.Path(), nodeFlags);
}

status_t
BDirectory::GetNextEntry(BEntry* entry, bool traverse)
{
	if (entry == NULL)
		return B_BAD_VALUE;
	if (fDir == NULL)
		return B_ENTRY_NOT_FOUND;
	for (;;) {
		// readdir() returns NULL both at the end and on an error. Only errno tells them apart, so
		// it must be zero before each call.
		errno = 0;
		struct dirent* item = readdir(fDir);
		if (item == NULL) {
			entry->Unset();
			return errno != 0 ? kit::StatusFromErrno(errno) : B_ENTRY_NOT_FOUND;
		}
		if (IsDotEntry(item->d_name))
			continue;
		// The stream has already moved on, so if this fails, for example on a link loop with
		// traverse set, the next call continues with the following entry.
		return entry->SetTo(kit::JoinPath(_VirtualPath(), item->d_name).c_str(), traverse);
	}
}

status_t
BDirectory::GetNextRef(entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	if (fDir == NULL)
		return B_ENTRY_NOT_FOUND;
	struct stat st;
	// A ref holds the device and inode of the folder, not of the entry, so both come from this
	// node.
	if (GetStat(&st) != B_OK)
		return B_ENTRY_NOT_FOUND;
	for (;;) {
		errno = 0;
		struct dirent* item = readdir(fDir);
		if (item == NULL)
			return errno != 0 ? kit::StatusFromErrno(errno) : B_ENTRY_NOT_FOUND;
		if (IsDotEntry(item->d_name))
			continue;
		// The name goes first because copying it can fail; the other fields are then still
		// untouched.
		status_t status = ref->set_name(item->d_name);
		if (status != B_OK)
			return status;
		ref->device = st.st_dev;
		ref->directory = st.st_ino;
		ref->set_directory_path(_VirtualPath().c_str());
		return B_OK;
	}
}

int32
BDirectory::GetNextDirents(struct dirent* buffer, size_t bufferSize, int32 count)
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	if (fDir == NULL)
		return B_NO_INIT;
	// Records are whole dirent structures, each d_reclen bytes long.
	int32 done = 0;
	// Rounds down to whole records: if one took 280 bytes, a buffer of 1000 would hold 3.
	size_t room = bufferSize / sizeof(struct dirent);
	while (done < count && (size_t)done < room) {
		errno = 0;
		struct dirent* item = readdir(fDir);
		if (item == NULL) {
			// An error after the first record ends the batch, and the records already copied are
			// returned. Zero means the end of the folder, or no room or count for a record.
			if (errno != 0 && done == 0)
				return kit::StatusFromErrno(errno);
			break;
		}
		if (IsDotEntry(item->d_name))
			continue;
		buffer[done] = *item;
		// The host's record length may be shorter than the structure. With the full size, a caller
		// that steps by d_reclen lands on the next array element.
		buffer[done].d_reclen = sizeof(struct dirent);
		done++;
	}
	return done;
}

status_t
BDirectory::Rewind()
{
	if (fDir == NULL)
		return B_NO_INIT;
	rewinddir(fDir);
	return B_OK;
}

int32
BDirectory::CountEntries()
{
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	// A stream of its own, so that a walk in progress keeps its place.
	int fd = openat(_Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	// openat() gave a fresh open file with its own offset; a duplicate descriptor would share the
	// offset of the walk.
	DIR* dir = fd >= 0 ? fdopendir(fd) : NULL;
	if (dir == NULL) {
		status_t status = kit::StatusFromErrno(errno);
		if (fd >= 0)
			close(fd);
		return status;
	}
	int32 count = 0;
	while (struct dirent* item = readdir(dir)) {
		if (!IsDotEntry(item->d_name))
			count++;
	}
	closedir(dir);
	return count;
}

status_t
BDirectory::CreateDirectory(const char* path, BDirectory* dir)
{
	if (path == NULL || path[0] == '\0')
		return B_BAD_VALUE;
	std::string target;
	status_t status = _TargetPath(path, &target);
	if (status != B_OK)
		return status;
	// Makes one level only, with the mode reduced by the process umask. An existing entry of any
	// kind is an error.
	if (mkdir(kit::HostPath(target).c_str(), 0777) != 0)
		return kit::StatusFromErrno(errno);
	// The folder stays on disk even if opening it here fails.
	return dir != NULL ? dir->SetTo(target.c_str()) : B_OK;
}

status_t
BDirectory::CreateFile(const char* path, BFile* file, bool failIfExists)
{
	if (path == NULL || path[0] == '\0')
		return B_BAD_VALUE;
	std::string target;
	status_t status = _TargetPath(path, &target);
	if (status != B_OK)
		return status;
	// Without failIfExists an existing file is emptied, not kept.
	uint32 mode = B_READ_WRITE | B_CREATE_FILE | (failIfExists ? B_FAIL_IF_EXISTS : B_ERASE_FILE);
	BFile local;
	// Creation is a side effect of opening, so without a caller's object a local one opens the
	// file and closes it on return.
	BFile* opened = file != NULL ? file : &local;
	return opened->SetTo(target.c_str(), mode);
}

status_t
BDirectory::CreateSymLink(const char* path, const char* linkToPath, BSymLink* link)
{
	if (path == NULL || path[0] == '\0' || linkToPath == NULL)
		return B_BAD_VALUE;
	std::string target;
	status_t status = _TargetPath(path, &target);
	if (status != B_OK)
		return status;
	// The link text is kept as given; the kit reads "/boot/..." in it as a
	// path of the boot volume.
	if (symlink(linkToPath, kit::HostPath(target).c_str()) != 0)
		return kit::StatusFromErrno(errno);
	return link != NULL ? link->SetTo(target.c_str()) : B_OK;
}

// Where a new entry goes: an absolute path anywhere (this object need not
// be set up for that), a relative one inside this folder.
status_t
BDirectory::_TargetPath(const char* path, std::string* target) const
{
	// Callers have already rejected a null or empty path.
	if (path[0] == '/') {
		*target = kit::AbsoluteVirtualPath(path);
		return B_OK;
	}
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	*target = kit::AbsoluteVirtualPath(kit::JoinPath(_VirtualPath(), path));
	return B_OK;
}

BDirectory&
BDirectory::operator=(const BDirectory& dir)
{
	if (this == &dir)
		return *this;
	if (dir.InitCheck() != B_OK) {
		Unset();
		// A failed source hands on its own error, so both objects report the same InitCheck().
		_SetStatus(dir.InitCheck());
		return *this;
	}
	// Only the path is carried over. The folder is opened again, and the new stream starts at the
	// first entry whatever the source's position.
	std::string path = dir._VirtualPath();
	SetTo(path.c_str());
	return *this;
}

status_t
create_directory(const char* path, mode_t mode)
{
	if (path == NULL || path[0] == '\0')
		return B_BAD_VALUE;
	std::string host = kit::HostPath(kit::AbsoluteVirtualPath(path));
	// Starting at 1 skips the leading slash, which would give an empty first part. For "/a/b" the
	// slash at 2 gives "/a", then the search from 3 finds none and the whole path is made.
	size_t position = 1;
	for (;;) {
		size_t slash = host.find('/', position);
		std::string part = host.substr(0, slash);
		// Levels that exist are passed over. If one of them is a file, the next mkdir() fails; for
		// the last level the check after the loop decides.
		if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
			return kit::StatusFromErrno(errno);
		if (slash == std::string::npos)
			break;
		position = slash + 1;
	}
	struct stat st;
	// stat() follows links, so a link to a folder is accepted as the last level.
	if (stat(host.c_str(), &st) != 0)
		return kit::StatusFromErrno(errno);
	return S_ISDIR(st.st_mode) ? B_OK : B_NOT_A_DIRECTORY;
}
