#ifndef _NODE_H
#define _NODE_H

#include <string>
#include <vector>

#include <Statable.h>
#include <StorageDefs.h>

class BDirectory;
class BEntry;
struct entry_ref;

namespace kit {
struct AttributeTarget;
}

struct attr_info {
	uint32 type;
	off_t size;
};

// A file, folder or link, with its attributes. Attributes are typed byte
// arrays kept as user extended attributes of the host file; a value too
// large for the host's attribute space is kept in an overflow store that the
// attribute refers to, never dropped.
class BNode : public BStatable {
public:
	BNode();
	BNode(const entry_ref* ref);
	BNode(const BEntry* entry);
	BNode(const char* path);
	BNode(const BDirectory* dir, const char* path);
	BNode(const BNode& node);
	virtual ~BNode();

	status_t InitCheck() const;
	virtual status_t GetStat(struct stat* stat) const;

	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const char* path);
	status_t SetTo(const BDirectory* dir, const char* path);
	void Unset();

	status_t Lock();
	status_t Unlock();
	status_t Sync();

	// Writes `size` bytes at `offset` of the attribute, creating it or
	// giving it the new type; returns the bytes written or an error. The
	// write ends the value: bytes before `offset` are kept (zeros where
	// there were none, or where the old value had another type), bytes
	// after the written range are dropped, so offset 0 replaces the value.
	ssize_t WriteAttr(const char* name, type_code type, off_t offset, const void* buffer,
		size_t size);
	// Reads up to `size` bytes from `offset`; the type must match unless
	// B_ANY_TYPE is asked for. Returns the bytes read or an error.
	ssize_t ReadAttr(const char* name, type_code type, off_t offset, void* buffer,
		size_t size) const;
	status_t RemoveAttr(const char* name);
	// Replaces an attribute of the new name, if there is one.
	status_t RenameAttr(const char* oldName, const char* newName);
	status_t GetAttrInfo(const char* name, attr_info* info) const;
	// Attribute names one by one; B_ENTRY_NOT_FOUND after the last.
	status_t GetNextAttrName(char* buffer);
	status_t RewindAttrs();
	// A string attribute: B_STRING_TYPE, the text and its terminating NUL.
	status_t WriteAttrString(const char* name, const class BString* data);
	status_t ReadAttrString(const char* name, class BString* result) const;

	BNode& operator=(const BNode& node);
	bool operator==(const BNode& node) const;
	bool operator!=(const BNode& node) const { return !(*this == node); }

	// A new descriptor on the node, which the caller closes; -1 on failure.
	int Dup();

protected:
	virtual const char* _HostPath() const;
	virtual bool _IsLinkItself() const;
	status_t _SetToHostPath(const std::string& virtualPath, int openFlags, bool isLink);
	int _Descriptor() const { return fFd; }
	const std::string& _VirtualPath() const { return fPath; }
	void _SetStatus(status_t status) { fStatus = status; }
	kit::AttributeTarget _AttributeTarget() const;

	friend class BResources;
	friend class BNodeInfo;

private:
	std::string fPath;		// virtual path
	std::string fHostPath;
	int fFd;
	bool fIsLink;
	status_t fStatus;
	int32 fAttrCookie;
	std::vector<std::string> fAttrNames;	// the names of one pass
};

#endif
