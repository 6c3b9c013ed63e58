/*
 * Reads, writes, removes, lists and copies a node's attributes, choosing among three places for
 * each value. A write tries a plain extended attribute first, then a reference to a blob, and last
 * an entry in the node's index. A read goes the same way: Lookup prefers the extended attribute
 * and consults the index only if there is none. An extended attribute therefore hides an index
 * entry of the same name, and the order in which writes update the two places relies on this.
 */
#include <AttributeStorage.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <AttributeIndex.h>
#include <BlobStore.h>
#include <ExtendedAttributes.h>
#include <Status.h>
#include <StorageDefs.h>

namespace kit {

const char kReservedPrefix[] = "storage-kit:";

namespace {

// The host's limit on a whole extended attribute name.
const size_t kMaxExtendedNameLength = 255;

// The stored form of an attribute, from its extended attribute or the index.
status_t
Lookup(const AttributeTarget& target, const char* name, StoredValue* stored)
{
	status_t status = CheckAttributeName(name);
	if (status != B_OK)
		return status;
	std::vector<uint8> raw;
	status = GetRaw(target, ExtendedName(name).c_str(), &raw);
	if (status == B_OK)
		return DecodeValue(std::move(raw), stored);
	// Only a missing extended attribute leads on to the index; other errors are returned as they
	// are.
	if (status != B_ENTRY_NOT_FOUND || !HasIndex(target))
		return status;

	AttributeIndex index;
	status = LoadIndex(target, &index);
	if (status != B_OK)
		return status;
	AttributeIndex::iterator entry = FindIndexEntry(index, name);
	if (entry == index.end())
		return B_ENTRY_NOT_FOUND;
	// An index entry looks to callers like a reference, so they fetch its data from the blob store
	// in the same way.
	stored->type = entry->type;
	stored->size = entry->size;
	stored->isReference = true;
	stored->digest = entry->digest;
	return B_OK;
}

}	// namespace

// Both limits apply: the name must be shorter than B_ATTR_NAME_LENGTH, and with its namespace
// prefix it must fit the host's limit.
status_t
CheckAttributeName(const char* name)
{
	if (name == NULL || name[0] == '\0')
		return B_BAD_VALUE;
	size_t length = strlen(name);
	if (length >= B_ATTR_NAME_LENGTH || kUserNamespaceLength + length > kMaxExtendedNameLength)
		return B_NAME_TOO_LONG;
	if (strncmp(name, kReservedPrefix, strlen(kReservedPrefix)) == 0)
		return B_NOT_ALLOWED;
	return B_OK;
}

status_t
ReadAttribute(const AttributeTarget& target, const char* name, AttributeValue* value)
{
	StoredValue stored;
	status_t status = Lookup(target, name, &stored);
	if (status != B_OK)
		return status;
	// The type is set before the blob is read, so a failed read can leave `value` partly filled.
	value->type = stored.type;
	if (!stored.isReference) {
		value->data = std::move(stored.data);
		return B_OK;
	}
	return GetBlob(stored.digest, stored.size, &value->data);
}

// Takes the size from the stored form without opening the blob, so success here does not show that
// the data can be read.
status_t
GetAttributeInfo(const AttributeTarget& target, const char* name, type_code* type,
	uint64* size)
{
	StoredValue stored;
	status_t status = Lookup(target, name, &stored);
	if (status != B_OK)
		return status;
	*type = stored.type;
	*size = stored.size;
	return B_OK;
}

status_t
WriteAttribute(const AttributeTarget& target, const char* name, type_code type,
	const void* data, size_t size)
{
	status_t status = CheckAttributeName(name);
	if (status != B_OK)
		return status;
	// Refusing this type ensures that no plain value written here starts with it. NULL data is
	// allowed for an empty value.
	if (type == kOverflowReferenceType || (data == NULL && size > 0))
		return B_BAD_VALUE;
	if (size > kMaxAttributeSize)
		return B_BUFFER_OVERFLOW;
	std::string extended = ExtendedName(name);
	bool found;

	// The plain form is the type in four bytes followed by the data, so a value of 10 bytes takes
	// 14.
	std::vector<uint8> plain;
	plain.reserve(size + 4);
	Put32(plain, type);
	plain.insert(plain.end(), (const uint8*)data, (const uint8*)data + size);
	// The index entry is dropped only after the new value is set. Should dropping fail, the stale
	// entry stays hidden behind the extended attribute.
	if (HostSet(target, extended.c_str(), plain) == 0)
		return DropFromIndex(target, name, &found);
	// Beyond the host's limit for one value (E2BIG) or for the file (ENOSPC).
	if (errno != ENOSPC && errno != E2BIG)
		return StatusFromErrno(errno);

	BlobDigest digest;
	status = PutBlob(data, size, &digest);
	if (status != B_OK)
		return status;
	if (HostSet(target, extended.c_str(), EncodeReference(type, size, digest)) == 0)
		return DropFromIndex(target, name, &found);
	if (errno != ENOSPC)
		return StatusFromErrno(errno);

	// Not even a reference fits beside the file: the attribute joins the index.
	{
		// The lock spans load, change and store, so that two writers cannot overwrite each other's
		// entries. The block ends it before the old value is removed.
		BlobStoreLock lock;
		if (lock.InitCheck() != B_OK)
			return lock.InitCheck();
		AttributeIndex index;
		status = LoadIndex(target, &index);
		if (status != B_OK)
			return status;
		AttributeIndex::iterator entry = FindIndexEntry(index, name);
		if (entry != index.end())
			*entry = IndexEntry{name, type, size, digest};
		else
			index.push_back(IndexEntry{name, type, size, digest});
		// The index is stored before the old extended attribute is removed, so a failure here does
		// not cost the attribute its old value.
		status = StoreIndex(target, index);
		if (status != B_OK)
			return status;
	}
	// The old value, if any, would hide the new one.
	if (HostRemove(target, extended.c_str()) != 0 && errno != ENODATA)
		return StatusFromErrno(errno);
	return B_OK;
}

status_t
RemoveAttribute(const AttributeTarget& target, const char* name)
{
	status_t status = CheckAttributeName(name);
	if (status != B_OK)
		return status;
	bool removed = HostRemove(target, ExtendedName(name).c_str()) == 0;
	if (!removed && errno != ENODATA)
		return StatusFromErrno(errno);
	// The name may be in both places. Removing just the extended attribute would let a stale index
	// entry show through again.
	bool found;
	status = DropFromIndex(target, name, &found);
	if (status != B_OK)
		return status;
	return removed || found ? B_OK : B_ENTRY_NOT_FOUND;
}

status_t
ListAttributes(const AttributeTarget& target, std::vector<std::string>* names)
{
	std::vector<std::string> raw;
	status_t status = ListRaw(target, &raw);
	if (status != B_OK)
		return status;
	names->clear();
	for (const std::string& name : raw) {
		if (IsOwnAttribute(name))
			names->push_back(name.substr(kUserNamespaceLength));
	}
	if (!HasIndex(target))
		return B_OK;
	AttributeIndex index;
	status = LoadIndex(target, &index);
	if (status != B_OK)
		return status;
	// A name present in both places is listed once.
	for (const IndexEntry& entry : index) {
		if (std::find(names->begin(), names->end(), entry.name) == names->end())
			names->push_back(entry.name);
	}
	return B_OK;
}

// Copies the raw stored bytes, so references and the index reference arrive as they are and share
// the source's blobs, which are found by digest. Attributes that only the destination has are left
// there.
status_t
CopyExtendedAttributes(int fromFd, int toFd)
{
	AttributeTarget from{fromFd, std::string()};
	AttributeTarget to{toFd, std::string()};
	std::vector<std::string> names;
	status_t status = ListRaw(from, &names);
	// A source without extended attributes has nothing to copy, which counts as success.
	if (status == B_UNSUPPORTED)
		return B_OK;
	if (status != B_OK)
		return status;
	for (const std::string& name : names) {
		std::vector<uint8> value;
		status = GetRaw(from, name.c_str(), &value);
		if (status == B_OK && HostSet(to, name.c_str(), value) != 0)
			status = StatusFromErrno(errno);
		// Other namespaces (security labels, access lists) are copied where
		// the host allows it; the user's attributes must all arrive.
		if (status != B_OK && name.compare(0, kUserNamespaceLength, kUserNamespace) == 0)
			return status;
	}
	return B_OK;
}

}	// namespace kit
