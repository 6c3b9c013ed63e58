/*
 * Opens a symbolic link as a node of its own and reads its text. The other SetTo() forms and the
 * constructors all end in SetTo(const char*), which makes the path absolute and checks the node's
 * kind.
 */
#include <SymLink.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Entry.h>

#include <BootRoot.h>
#include <EntryPaths.h>
#include <NamedPath.h>
#include <Status.h>

BSymLink::BSymLink()
{
}

BSymLink::BSymLink(const entry_ref* ref)
{
	SetTo(ref);
}

BSymLink::BSymLink(const BEntry* entry)
{
	SetTo(entry);
}

BSymLink::BSymLink(const char* path)
{
	SetTo(path);
}

BSymLink::BSymLink(const BDirectory* dir, const char* path)
{
	SetTo(dir, path);
}

BSymLink::~BSymLink()
{
}

status_t
BSymLink::SetTo(const entry_ref* ref)
{
	return SetTo(kit::NamedPath(ref).c_str());
}

status_t
BSymLink::SetTo(const BEntry* entry)
{
	return SetTo(kit::NamedPath(entry).c_str());
}

status_t
BSymLink::SetTo(const char* path)
{
	if (path == NULL || path[0] == '\0') {
		Unset();
		_SetStatus(B_BAD_VALUE);
		return B_BAD_VALUE;
	}
	// O_NOFOLLOW with O_PATH yields a descriptor for the link itself; the open also succeeds on
	// other kinds of node, hence the check that follows.
	status_t status = _SetToHostPath(kit::AbsoluteVirtualPath(path), O_PATH | O_NOFOLLOW, true);
	if (status == B_OK && !IsSymLink()) {
		Unset();
		status = B_BAD_VALUE;
		_SetStatus(status);
	}
	return status;
}

status_t
BSymLink::SetTo(const BDirectory* dir, const char* path)
{
	BEntry entry(dir, path);
	return SetTo(&entry);
}

ssize_t
BSymLink::ReadLink(char* buffer, size_t size)
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return B_NO_INIT;
	// The empty path makes readlinkat() read the link the descriptor stands for.
	ssize_t length = readlinkat(_Descriptor(), "", buffer, size);
	if (length < 0)
		return kit::StatusFromErrno(errno);
	// A text that fills the buffer gets no NUL and may be cut short.
	if ((size_t)length < size)
		buffer[length] = '\0';
	return length;
}

bool
BSymLink::IsAbsolute()
{
	char first[2];
	return ReadLink(first, sizeof(first)) > 0 && first[0] == '/';
}
