#ifndef KIT_BLOB_STORE_H
#define KIT_BLOB_STORE_H

#include <string>
#include <vector>

#include <SupportDefs.h>

namespace kit {

// A content-addressed store of immutable byte strings under the boot root
// (/boot/var/attribute-store): each blob is a read-only file named by the
// SHA-256 of its bytes. It holds attribute values that do not fit beside
// their file. Copies of a file that refer to the same blob therefore share
// it safely: a change writes a new blob and never touches the old one.
//
// Blobs are never deleted. A file's attributes can be copied (cp -a, tar
// --xattrs) without the kit knowing, so no reference count can be kept;
// values that are replaced or removed leave their blob behind. A collector
// would have to scan every file that might refer to the store.
struct BlobDigest {
	uint8 bytes[32];

	bool operator==(const BlobDigest& other) const;
	std::string Hex() const;
};

BlobDigest DigestOf(const void* data, size_t size);

// The host folder of the store.
std::string BlobStoreFolder();

status_t PutBlob(const void* data, size_t size, BlobDigest* digest);
// Reads a blob back; B_BAD_DATA when its size or content does not match.
status_t GetBlob(const BlobDigest& digest, uint64 size, std::vector<uint8>* data);

// Held while a node's attribute index is read, changed and written back, so
// that two writers do not lose each other's change.
class BlobStoreLock {
public:
	BlobStoreLock();
	~BlobStoreLock();

	BlobStoreLock(const BlobStoreLock&) = delete;
	BlobStoreLock& operator=(const BlobStoreLock&) = delete;

	status_t InitCheck() const { return fStatus; }

private:
	int fFd;
	status_t fStatus;
};

}	// namespace kit

#endif
