/*
 * Identifies an entry by its folder's device and inode, its name and the folder's path. The ref
 * owns its name as a C string, replaced through set_name(), while get_ref_for_path() fills a ref
 * from a path on disk. Equality and order use the folder path only when the inode is -1, the value
 * for no known folder.
 */
#include <Entry.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include <BootRoot.h>
#include <EntryPaths.h>
#include <Status.h>

entry_ref::entry_ref()
	:
	device(-1),
	directory(-1),
	name(NULL)
{
}

entry_ref::entry_ref(dev_t device, ino_t directory, const char* name)
	:
	device(device),
	directory(directory),
	name(NULL)
{
	// name must already be NULL here, because set_name() frees the old value.
	set_name(name);
}

entry_ref::entry_ref(const entry_ref& other)
	:
	device(other.device),
	directory(other.directory),
	name(NULL),
	fDirectoryPath(other.fDirectoryPath)
{
	set_name(other.name);
}

entry_ref::~entry_ref()
{
	free(name);
}

status_t
entry_ref::set_name(const char* newName)
{
	char* copy = NULL;
	if (newName != NULL) {
		// The copy is made before the old name is freed. That keeps the old name if memory runs
		// out, and allows newName to point at the current one.
		copy = strdup(newName);
		if (copy == NULL)
			return B_NO_MEMORY;
	}
	free(name);
	name = copy;
	return B_OK;
}

void
entry_ref::set_directory_path(const char* path)
{
	fDirectoryPath = path != NULL ? path : "";
}

bool
entry_ref::operator==(const entry_ref& other) const
{
	if (device != other.device || directory != other.directory)
		return false;
	if ((name == NULL) != (other.name == NULL))
		return false;
	if (name != NULL && strcmp(name, other.name) != 0)
		return false;
	// Refs made without a folder on disk can only be told apart by path.
	if (directory == (ino_t)-1)
		return fDirectoryPath == other.fDirectoryPath;
	return true;
}

entry_ref&
entry_ref::operator=(const entry_ref& other)
{
	if (this == &other)
		return *this;
	device = other.device;
	directory = other.directory;
	fDirectoryPath = other.fDirectoryPath;
	set_name(other.name);
	return *this;
}

bool
operator<(const entry_ref& a, const entry_ref& b)
{
	if (a.device != b.device)
		return a.device < b.device;
	if (a.directory != b.directory)
		return a.directory < b.directory;
	// A missing name sorts like an empty one, since strcmp() cannot take NULL.
	int names = strcmp(a.name != NULL ? a.name : "", b.name != NULL ? b.name : "");
	if (names != 0)
		return names < 0;
	return a.directory == (ino_t)-1 && strcmp(a.directory_path(), b.directory_path()) < 0;
}

status_t
get_ref_for_path(const char* path, entry_ref* ref)
{
	if (path == NULL || path[0] == '\0' || ref == NULL)
		return B_BAD_VALUE;
	std::string virtualPath = kit::AbsoluteVirtualPath(path);
	// "/boot/a" splits into the folder "/boot" and the leaf "a".
	std::string folder = kit::ParentPath(virtualPath);
	std::string leaf = kit::LeafName(virtualPath);
	if (folder.empty()) {
		// The root is named as "." in itself.
		folder = "/";
		leaf = ".";
	}

	struct stat st;
	// Only the folder must exist; the leaf is never looked up, so a ref can name an entry yet to
	// be created.
	if (stat(kit::HostPath(folder).c_str(), &st) != 0)
		return kit::StatusFromErrno(errno);
	if (!S_ISDIR(st.st_mode))
		return B_NOT_A_DIRECTORY;

	// This is the last step that can fail, so on an error the ref is still unchanged.
	status_t status = ref->set_name(leaf.c_str());
	if (status != B_OK)
		return status;
	ref->device = st.st_dev;
	ref->directory = st.st_ino;
	ref->set_directory_path(folder.c_str());
	return B_OK;
}
