/*
 * Keeps a file-system node open by descriptor and gives access to its stat data, lock and
 * attributes. The SetTo() variants reduce their argument to a path, follow links in it and end in
 * _SetToHostPath(), which opens the node and fills the fields. fStatus tells whether fFd may be
 * used; without a node most calls return B_NO_INIT. The attribute methods hand _AttributeTarget()
 * to the storage functions. GetNextAttrName() and RewindAttrs() share fAttrCookie and fAttrNames
 * for a walk over the names.
 */
#include <Node.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <String.h>
#include <TypeConstants.h>

#include <AttributeStorage.h>
#include <BootRoot.h>
#include <EntryPaths.h>
#include <NamedPath.h>
#include <Status.h>

BNode::BNode()
	:
	fFd(-1),
	fIsLink(false),
	fStatus(B_NO_INIT),
	fAttrCookie(0)
{
}

// The delegated constructor sets fFd to -1 first, as SetTo() leads to Unset(), which closes a
// descriptor that is not negative.
BNode::BNode(const entry_ref* ref)
	:
	BNode()
{
	SetTo(ref);
}

BNode::BNode(const BEntry* entry)
	:
	BNode()
{
	SetTo(entry);
}

BNode::BNode(const char* path)
	:
	BNode()
{
	SetTo(path);
}

BNode::BNode(const BDirectory* dir, const char* path)
	:
	BNode()
{
	SetTo(dir, path);
}

BNode::BNode(const BNode& node)
	:
	BStatable(),
	fFd(-1),
	fIsLink(false),
	fStatus(B_NO_INIT),
	fAttrCookie(0)
{
	*this = node;
}

BNode::~BNode()
{
	Unset();
}

status_t
BNode::InitCheck() const
{
	return fStatus;
}

status_t
BNode::GetStat(struct stat* st) const
{
	if (st == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (fstat(fFd, st) != 0)
		return kit::StatusFromErrno(errno);
	return B_OK;
}

// NamedPath() answers failure with an empty string, which the path variant turns into B_BAD_VALUE.
status_t
BNode::SetTo(const entry_ref* ref)
{
	return SetTo(kit::NamedPath(ref).c_str());
}

status_t
BNode::SetTo(const BEntry* entry)
{
	return SetTo(kit::NamedPath(entry).c_str());
}

status_t
BNode::SetTo(const char* path)
{
	if (path == NULL || path[0] == '\0') {
		Unset();
		return fStatus = B_BAD_VALUE;
	}
	std::string virtualPath = kit::AbsoluteVirtualPath(path);
	// Links are resolved here, so the node is the target and fIsLink stays false.
	status_t status = kit::FollowLinks(&virtualPath);
	if (status != B_OK) {
		Unset();
		return fStatus = status;
	}
	// Non-blocking, so that a node on a pipe opens without a writer.
	return _SetToHostPath(virtualPath, O_RDONLY | O_NONBLOCK, false);
}

status_t
BNode::SetTo(const BDirectory* dir, const char* path)
{
	return SetTo(kit::NamedPath(dir, path).c_str());
}

void
BNode::Unset()
{
	if (fFd >= 0)
		close(fFd);
	fFd = -1;
	fPath.clear();
	fHostPath.clear();
	fIsLink = false;
	fStatus = B_NO_INIT;
	RewindAttrs();
}

status_t
BNode::Lock()
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	// LOCK_NB makes a lock held elsewhere return B_BUSY at once instead of waiting. Copies of this
	// node share the open file description, so the lock does not keep them out, and Unlock() on a
	// copy releases it.
	if (flock(fFd, LOCK_EX | LOCK_NB) != 0)
		return errno == EWOULDBLOCK ? B_BUSY : kit::StatusFromErrno(errno);
	return B_OK;
}

status_t
BNode::Unlock()
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (flock(fFd, LOCK_UN) != 0)
		return kit::StatusFromErrno(errno);
	return B_OK;
}

status_t
BNode::Sync()
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (fsync(fFd) != 0)
		return kit::StatusFromErrno(errno);
	return B_OK;
}

ssize_t
BNode::WriteAttr(const char* name, type_code type, off_t offset, const void* buffer,
	size_t size)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (offset < 0 || (buffer == NULL && size > 0))
		return B_BAD_VALUE;
	// The offset is tested first so that the subtraction cannot wrap.
	if ((uint64)offset > kit::kMaxAttributeSize || size > kit::kMaxAttributeSize - (uint64)offset)
		return B_BUFFER_OVERFLOW;
	kit::AttributeTarget target = _AttributeTarget();
	status_t status;
	if (offset == 0)
		status = kit::WriteAttribute(target, name, type, buffer, size);
	else {
		// A write ends the value: the bytes before the offset stay (when the
		// type is the same), those after the written range go.
		kit::AttributeValue value;
		status = kit::ReadAttribute(target, name, &value);
		if (status == B_ENTRY_NOT_FOUND || (status == B_OK && value.type != type)) {
			value.data.clear();
			status = B_OK;
		}
		if (status != B_OK)
			return status;
		// Cuts the value or pads it with zeros: writing 3 bytes at offset 4 into a value of 10
		// leaves 4 + 3 = 7 bytes, while a value of 2 first gets 2 zero bytes.
		value.data.resize((size_t)offset);
		value.data.insert(value.data.end(), (const uint8*)buffer, (const uint8*)buffer + size);
		status = kit::WriteAttribute(target, name, type, value.data.data(), value.data.size());
	}
	return status == B_OK ? (ssize_t)size : status;
}

ssize_t
BNode::ReadAttr(const char* name, type_code type, off_t offset, void* buffer, size_t size) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (offset < 0 || (buffer == NULL && size > 0))
		return B_BAD_VALUE;
	kit::AttributeValue value;
	status_t status = kit::ReadAttribute(_AttributeTarget(), name, &value);
	if (status != B_OK)
		return status;
	if (type != B_ANY_TYPE && type != value.type)
		return B_BAD_TYPE;
	if ((uint64)offset >= value.data.size())
		return 0;
	// With 10 bytes stored, offset 4 and size 100, 6 bytes are returned.
	size_t count = value.data.size() - (size_t)offset;
	if (count > size)
		count = size;
	if (count > 0)
		memcpy(buffer, value.data.data() + offset, count);
	return (ssize_t)count;
}

status_t
BNode::RemoveAttr(const char* name)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	return kit::RemoveAttribute(_AttributeTarget(), name);
}

status_t
BNode::RenameAttr(const char* oldName, const char* newName)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	status_t status = kit::CheckAttributeName(newName);
	if (status != B_OK)
		return status;
	kit::AttributeTarget target = _AttributeTarget();
	kit::AttributeValue value;
	status = kit::ReadAttribute(target, oldName, &value);
	// Renaming to the same name stops here; going on would write the value and then remove it.
	if (status != B_OK || strcmp(oldName, newName) == 0)
		return status;
	// Written under the new name before the old one goes, so a failure in between does not lose
	// the value.
	status = kit::WriteAttribute(target, newName, value.type, value.data.data(),
		value.data.size());
	if (status != B_OK)
		return status;
	return kit::RemoveAttribute(target, oldName);
}

status_t
BNode::GetAttrInfo(const char* name, attr_info* info) const
{
	if (info == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	type_code type;
	uint64 size;
	status_t status = kit::GetAttributeInfo(_AttributeTarget(), name, &type, &size);
	if (status == B_OK) {
		info->type = type;
		info->size = (off_t)size;
	}
	return status;
}

status_t
BNode::GetNextAttrName(char* buffer)
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	// The names are taken once per pass, so that changes made while
	// walking them neither skip nor repeat a name.
	if (fAttrCookie == 0) {
		status_t status = kit::ListAttributes(_AttributeTarget(), &fAttrNames);
		if (status != B_OK)
			return status;
	}
	// After the last name the cookie stays put, so the end is reported again until RewindAttrs()
	// starts a new pass.
	if ((size_t)fAttrCookie >= fAttrNames.size())
		return B_ENTRY_NOT_FOUND;
	// No length is passed in, so the buffer must have room for the longest name and its NUL.
	const std::string& name = fAttrNames[(size_t)fAttrCookie++];
	memcpy(buffer, name.c_str(), name.size() + 1);
	return B_OK;
}

status_t
BNode::RewindAttrs()
{
	fAttrCookie = 0;
	fAttrNames.clear();
	return fStatus == B_OK ? B_OK : B_NO_INIT;
}

status_t
BNode::WriteAttrString(const char* name, const BString* data)
{
	if (data == NULL)
		return B_BAD_VALUE;
	ssize_t written = WriteAttr(name, B_STRING_TYPE, 0, data->String(),
		(size_t)data->Length() + 1);
	return written < 0 ? (status_t)written : B_OK;
}

status_t
BNode::ReadAttrString(const char* name, BString* result) const
{
	if (result == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	kit::AttributeValue value;
	status_t status = kit::ReadAttribute(_AttributeTarget(), name, &value);
	if (status != B_OK)
		return status;
	// Stops at the first NUL or at the end of the value, so text stored without a NUL is read
	// whole. The attribute's type is not checked.
	size_t length = strnlen((const char*)value.data.data(), value.data.size());
	result->SetTo((const char*)value.data.data(), (int32)length);
	return B_OK;
}

BNode&
BNode::operator=(const BNode& node)
{
	if (this == &node)
		return *this;
	Unset();
	if (node.fStatus != B_OK) {
		fStatus = node.fStatus;
		return *this;
	}
	// Each object closes its own descriptor, hence the duplicate. The walk over attribute names is
	// not copied and starts anew.
	fFd = fcntl(node.fFd, F_DUPFD_CLOEXEC, 0);
	if (fFd < 0) {
		fStatus = kit::StatusFromErrno(errno);
		return *this;
	}
	fPath = node.fPath;
	fHostPath = node.fHostPath;
	fIsLink = node.fIsLink;
	fStatus = B_OK;
	return *this;
}

// Compares node references, not paths, so two paths to the same node are equal; two objects
// without a node are equal too.
bool
BNode::operator==(const BNode& node) const
{
	if (fStatus != B_OK || node.fStatus != B_OK)
		return fStatus != B_OK && node.fStatus != B_OK;
	node_ref a, b;
	return GetNodeRef(&a) == B_OK && node.GetNodeRef(&b) == B_OK && a == b;
}

// The caller owns the returned descriptor and has to close it.
int
BNode::Dup()
{
	if (fStatus != B_OK)
		return -1;
	return fcntl(fFd, F_DUPFD_CLOEXEC, 0);
}

const char*
BNode::_HostPath() const
{
	return fHostPath.c_str();
}

bool
BNode::_IsLinkItself() const
{
	return fIsLink;
}

status_t
BNode::_SetToHostPath(const std::string& virtualPath, int openFlags, bool isLink)
{
	Unset();
	std::string host = kit::HostPath(virtualPath);
	// The mode counts only when openFlags asks for the file to be created.
	int fd = open(host.c_str(), openFlags | O_CLOEXEC, 0666);
	if (fd < 0)
		return fStatus = kit::StatusFromErrno(errno);
	fFd = fd;
	fPath = virtualPath;
	fHostPath = host;
	fIsLink = isLink;
	return fStatus = B_OK;
}

// The host path is filled in only when the node is a link itself; otherwise the target has just
// the descriptor and an empty path.
kit::AttributeTarget
BNode::_AttributeTarget() const
{
	return kit::AttributeTarget{fFd, fIsLink ? fHostPath : std::string()};
}
