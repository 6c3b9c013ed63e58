/*
 * Opens a file from an open mode and reads, writes, seeks and resizes it through the node's
 * descriptor. The forms of SetTo() lead to _Open(), which translates the mode into host flags and
 * records it in fMode. Reading and writing check that mode before the host call and return a
 * negative status on failure. fReplaceable marks a file that was asked for read and write but is
 * open for reading only, so IsWritable() denies it.
 */
#include <File.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


#include <BootRoot.h>
#include <EntryPaths.h>
#include <NamedPath.h>
#include <Status.h>

namespace {

// The access mode sits in the low two bits. The fourth combination, 3, is no access mode, and
// _Open() rejects it.
const uint32 kAccessMask = 0x3;

// Must wrap the system call directly, as errno still has to be the one that call set.
ssize_t
Result(ssize_t result)
{
	return result < 0 ? (ssize_t)kit::StatusFromErrno(errno) : result;
}

}	// namespace


BFile::BFile()
	:
	fMode(0),
	fReplaceable(false)
{
}

BFile::BFile(const BFile& file)
	:
	BNode(file),
	BPositionIO(),
	fMode(file.fMode),
	fReplaceable(file.fReplaceable)
{
}

BFile::BFile(const entry_ref* ref, uint32 openMode)
	:
	BFile()
{
	SetTo(ref, openMode);
}

BFile::BFile(const BEntry* entry, uint32 openMode)
	:
	BFile()
{
	SetTo(entry, openMode);
}

BFile::BFile(const char* path, uint32 openMode)
	:
	BFile()
{
	SetTo(path, openMode);
}

BFile::BFile(const BDirectory* dir, const char* path, uint32 openMode)
	:
	BFile()
{
	SetTo(dir, path, openMode);
}

BFile::~BFile()
{
}

status_t
BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
	return SetTo(kit::NamedPath(ref).c_str(), openMode);
}

status_t
BFile::SetTo(const BEntry* entry, uint32 openMode)
{
	return SetTo(kit::NamedPath(entry).c_str(), openMode);
}

status_t
BFile::SetTo(const char* path, uint32 openMode)
{
	if (path == NULL || path[0] == '\0') {
		Unset();
		// Set after Unset(), so that InitCheck() reports the bad path.
		_SetStatus(B_BAD_VALUE);
		return B_BAD_VALUE;
	}
	return _Open(kit::AbsoluteVirtualPath(path), openMode);
}

status_t
BFile::SetTo(const BDirectory* dir, const char* path, uint32 openMode)
{
	return SetTo(kit::NamedPath(dir, path).c_str(), openMode);
}

void
BFile::Unset()
{
	BNode::Unset();
	fMode = 0;
	fReplaceable = false;
}

bool
BFile::IsReadable() const
{
	return InitCheck() == B_OK && (fReplaceable || (fMode & kAccessMask) != B_WRITE_ONLY);
}

bool
BFile::IsWritable() const
{
	return InitCheck() == B_OK && !fReplaceable && (fMode & kAccessMask) != B_READ_ONLY;
}

ssize_t
BFile::Read(void* buffer, size_t size)
{
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	if (!IsReadable())
		return B_NOT_ALLOWED;
	return Result(read(_Descriptor(), buffer, size));
}

ssize_t
BFile::ReadAt(off_t location, void* buffer, size_t size)
{
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	if (!IsReadable())
		return B_NOT_ALLOWED;
	if (location < 0)
		return B_BAD_VALUE;
	// pread() leaves the file position alone, so this does not disturb Read() and Seek().
	return Result(pread(_Descriptor(), buffer, size, location));
}

ssize_t
BFile::Write(const void* buffer, size_t size)
{
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	if (!IsWritable())
		return B_NOT_ALLOWED;
	return Result(write(_Descriptor(), buffer, size));
}

ssize_t
BFile::WriteAt(off_t location, const void* buffer, size_t size)
{
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	if (!IsWritable())
		return B_NOT_ALLOWED;
	if (location < 0)
		return B_BAD_VALUE;
	return Result(pwrite(_Descriptor(), buffer, size, location));
}

off_t
BFile::Seek(off_t offset, uint32 seekMode)
{
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
		return B_BAD_VALUE;
	// A position past the end is allowed and does not change the file's size by itself.
	off_t result = lseek(_Descriptor(), offset, (int)seekMode);
	return result < 0 ? (off_t)kit::StatusFromErrno(errno) : result;
}

off_t
BFile::Position() const
{
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	off_t result = lseek(_Descriptor(), 0, SEEK_CUR);
	return result < 0 ? (off_t)kit::StatusFromErrno(errno) : result;
}

status_t
BFile::SetSize(off_t size)
{
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	if (size < 0)
		return B_BAD_VALUE;
	if (!IsWritable())
		return B_NOT_ALLOWED;
	// Growing fills the new part with zeros. The file position stays where it was, even when the
	// file becomes shorter than that.
	if (ftruncate(_Descriptor(), size) != 0)
		return kit::StatusFromErrno(errno);
	return B_OK;
}

status_t
BFile::GetSize(off_t* size) const
{
	// Names the base class because an unqualified call would come straight back here.
	return BStatable::GetSize(size);
}

BFile&
BFile::operator=(const BFile& file)
{
	if (this == &file)
		return *this;
	BNode::operator=(file);
	// The mode goes with the node, since the access checks rely on it.
	fMode = file.fMode;
	fReplaceable = file.fReplaceable;
	return *this;
}

status_t
BFile::_Open(const std::string& virtualPath, uint32 openMode)
{
	Unset();
	uint32 access = openMode & kAccessMask;
	if (access == kAccessMask) {
		_SetStatus(B_BAD_VALUE);
		return B_BAD_VALUE;
	}

	int flags = access == B_READ_ONLY ? O_RDONLY : access == B_WRITE_ONLY ? O_WRONLY : O_RDWR;
	// B_FAIL_IF_EXISTS creates the file even without B_CREATE_FILE.
	if ((openMode & B_FAIL_IF_EXISTS) != 0)
		flags |= O_CREAT | O_EXCL;
	else if ((openMode & B_CREATE_FILE) != 0)
		flags |= O_CREAT;
	// An erase request is ignored on a read-only open, so the contents stay.
	if ((openMode & B_ERASE_FILE) != 0 && access != B_READ_ONLY)
		flags |= O_TRUNC;
	if ((openMode & B_OPEN_AT_END) != 0)
		flags |= O_APPEND;

	std::string path = virtualPath;
	// O_EXCL must see the link itself: an existing link is an existing entry.
	if ((flags & O_EXCL) == 0) {
		// Also finds the target of a dangling link, so B_CREATE_FILE creates the file the link
		// points to.
		status_t status = kit::FollowLinks(&path);
		if (status != B_OK) {
			_SetStatus(status);
			return status;
		}
	}

	// The next test reads the errno this call leaves behind, so nothing may be put between them.
	status_t status = _SetToHostPath(path, flags, false);
	// A running executable opens for reading only; it can still be replaced
	// as a whole. Not when it was to be emptied: that would go unnoticed.
	if (status != B_OK && errno == ETXTBSY && access == B_READ_WRITE
		&& (openMode & B_ERASE_FILE) == 0) {
		status = _SetToHostPath(path, O_RDONLY, false);
		fReplaceable = status == B_OK;
	}
	if (status != B_OK)
		return status;

	struct stat st;
	// The host lets a folder be opened for reading, so this can only be caught after the open.
	if (fstat(_Descriptor(), &st) == 0 && S_ISDIR(st.st_mode)) {
		Unset();
		_SetStatus(B_IS_A_DIRECTORY);
		return B_IS_A_DIRECTORY;
	}
	// Records the requested mode, even when the descriptor is read-only because the file was busy;
	// fReplaceable tells the two cases apart.
	fMode = openMode;
	return B_OK;
}
