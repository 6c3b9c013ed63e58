#include <AttributeStorage.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

#include <BlobStore.h>
#include <Status.h>
#include <StorageDefs.h>

namespace kit {

const char kReservedPrefix[] = "storage-kit:";

namespace {

const char kUserNamespace[] = "user.";
const size_t kUserNamespaceLength = sizeof(kUserNamespace) - 1;
const char kIndexName[] = "user.storage-kit:index";
const size_t kReferenceSize = 52;
const uint8 kReferenceVersion = 1;
const uint32 kIndexVersion = 1;
// The host's limit on a whole extended attribute name.
const size_t kMaxExtendedNameLength = 255;


void
Put32(std::vector<uint8>& out, uint32 value)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		out.push_back((uint8)(value >> shift));
}

void
Put64(std::vector<uint8>& out, uint64 value)
{
	for (int shift = 56; shift >= 0; shift -= 8)
		out.push_back((uint8)(value >> shift));
}

uint32
Get32(const uint8* in)
{
	return ((uint32)in[0] << 24) | ((uint32)in[1] << 16) | ((uint32)in[2] << 8) | in[3];
}

uint64
Get64(const uint8* in)
{
	return ((uint64)Get32(in) << 32) | Get32(in + 4);
}


// The host calls, on a descriptor or on a link's path.
ssize_t
HostGet(const AttributeTarget& target, const char* name, void* buffer, size_t size)
{
	if (!target.linkPath.empty())
		return lgetxattr(target.linkPath.c_str(), name, buffer, size);
	return fgetxattr(target.fd, name, buffer, size);
}

int
HostSet(const AttributeTarget& target, const char* name, const std::vector<uint8>& value)
{
	if (!target.linkPath.empty())
		return lsetxattr(target.linkPath.c_str(), name, value.data(), value.size(), 0);
	return fsetxattr(target.fd, name, value.data(), value.size(), 0);
}

int
HostRemove(const AttributeTarget& target, const char* name)
{
	if (!target.linkPath.empty())
		return lremovexattr(target.linkPath.c_str(), name);
	return fremovexattr(target.fd, name);
}

ssize_t
HostList(const AttributeTarget& target, char* buffer, size_t size)
{
	if (!target.linkPath.empty())
		return llistxattr(target.linkPath.c_str(), buffer, size);
	return flistxattr(target.fd, buffer, size);
}

// A whole extended attribute; B_ENTRY_NOT_FOUND when there is none.
status_t
GetRaw(const AttributeTarget& target, const char* name, std::vector<uint8>* value)
{
	for (;;) {
		ssize_t size = HostGet(target, name, NULL, 0);
		if (size < 0)
			return StatusFromErrno(errno);
		value->resize((size_t)size);
		ssize_t read = HostGet(target, name, value->data(), value->size());
		if (read >= 0) {
			value->resize((size_t)read);
			return B_OK;
		}
		// Grown between the two calls: ask again.
		if (errno != ERANGE)
			return StatusFromErrno(errno);
	}
}

status_t
ListRaw(const AttributeTarget& target, std::vector<std::string>* names)
{
	std::vector<char> buffer;
	for (;;) {
		ssize_t size = HostList(target, NULL, 0);
		if (size < 0)
			return StatusFromErrno(errno);
		buffer.resize((size_t)size);
		ssize_t read = HostList(target, buffer.data(), buffer.size());
		if (read >= 0) {
			buffer.resize((size_t)read);
			break;
		}
		if (errno != ERANGE)
			return StatusFromErrno(errno);
	}
	names->clear();
	size_t start = 0;
	while (start < buffer.size()) {
		size_t end = start;
		while (end < buffer.size() && buffer[end] != '\0')
			end++;
		if (end > start)
			names->emplace_back(buffer.data() + start, end - start);
		start = end + 1;
	}
	return B_OK;
}

std::string
ExtendedName(const char* name)
{
	return std::string(kUserNamespace) + name;
}

bool
IsOwnAttribute(const std::string& extendedName)
{
	return extendedName.compare(0, kUserNamespaceLength, kUserNamespace) == 0
		&& extendedName.compare(kUserNamespaceLength, strlen(kReservedPrefix),
			kReservedPrefix) != 0;
}


// What an extended attribute's value says.
struct Stored {
	type_code type;
	uint64 size;
	bool isReference;
	BlobDigest digest;
	std::vector<uint8> data;	// for a plain value
};

std::vector<uint8>
EncodeReference(type_code type, uint64 size, const BlobDigest& digest)
{
	std::vector<uint8> out;
	out.reserve(kReferenceSize);
	Put32(out, kOverflowReferenceType);
	out.push_back(kReferenceVersion);
	out.insert(out.end(), 3, 0);
	Put32(out, type);
	Put64(out, size);
	out.insert(out.end(), digest.bytes, digest.bytes + sizeof(digest.bytes));
	return out;
}

status_t
Decode(std::vector<uint8>&& raw, Stored* stored)
{
	if (raw.size() < 4)
		return B_BAD_DATA;
	type_code code = Get32(raw.data());
	if (code != kOverflowReferenceType) {
		stored->type = code;
		stored->isReference = false;
		stored->data.assign(raw.begin() + 4, raw.end());
		stored->size = stored->data.size();
		return B_OK;
	}
	if (raw.size() != kReferenceSize || raw[4] != kReferenceVersion || raw[5] != 0
		|| raw[6] != 0 || raw[7] != 0)
		return B_BAD_DATA;
	stored->isReference = true;
	stored->type = Get32(raw.data() + 8);
	stored->size = Get64(raw.data() + 12);
	if (stored->size > kMaxAttributeSize)
		return B_BAD_DATA;
	memcpy(stored->digest.bytes, raw.data() + 20, sizeof(stored->digest.bytes));
	stored->data.clear();
	return B_OK;
}


struct IndexEntry {
	std::string name;
	type_code type;
	uint64 size;
	BlobDigest digest;
};

typedef std::vector<IndexEntry> Index;

Index::iterator
FindEntry(Index& index, const char* name)
{
	return std::find_if(index.begin(), index.end(),
		[name](const IndexEntry& entry) { return entry.name == name; });
}

std::vector<uint8>
SerializeIndex(const Index& index)
{
	std::vector<uint8> out;
	Put32(out, kIndexType);
	Put32(out, kIndexVersion);
	Put32(out, (uint32)index.size());
	for (const IndexEntry& entry : index) {
		out.push_back((uint8)(entry.name.size() >> 8));
		out.push_back((uint8)entry.name.size());
		out.insert(out.end(), entry.name.begin(), entry.name.end());
		Put32(out, entry.type);
		Put64(out, entry.size);
		out.insert(out.end(), entry.digest.bytes, entry.digest.bytes + 32);
	}
	return out;
}

status_t
ParseIndex(const std::vector<uint8>& in, Index* index)
{
	const size_t kFixed = 2 + 4 + 8 + 32;
	if (in.size() < 12 || Get32(in.data()) != kIndexType || Get32(in.data() + 4) != kIndexVersion)
		return B_BAD_DATA;
	uint32 count = Get32(in.data() + 8);
	if (count > (in.size() - 12) / (kFixed + 1))
		return B_BAD_DATA;
	index->clear();
	size_t at = 12;
	for (uint32 i = 0; i < count; i++) {
		if (in.size() - at < kFixed)
			return B_BAD_DATA;
		size_t length = ((size_t)in[at] << 8) | in[at + 1];
		if (length == 0 || length > in.size() - at - kFixed)
			return B_BAD_DATA;
		IndexEntry entry;
		entry.name.assign((const char*)in.data() + at + 2, length);
		if (entry.name.find('\0') != std::string::npos)
			return B_BAD_DATA;
		at += 2 + length;
		entry.type = Get32(in.data() + at);
		entry.size = Get64(in.data() + at + 4);
		if (entry.size > kMaxAttributeSize)
			return B_BAD_DATA;
		memcpy(entry.digest.bytes, in.data() + at + 12, 32);
		at += 44;
		index->push_back(std::move(entry));
	}
	return at == in.size() ? B_OK : B_BAD_DATA;
}

bool
HasIndex(const AttributeTarget& target)
{
	return HostGet(target, kIndexName, NULL, 0) >= 0;
}

status_t
LoadIndex(const AttributeTarget& target, Index* index)
{
	index->clear();
	std::vector<uint8> raw;
	status_t status = GetRaw(target, kIndexName, &raw);
	if (status == B_ENTRY_NOT_FOUND)
		return B_OK;
	Stored stored;
	if (status == B_OK)
		status = Decode(std::move(raw), &stored);
	if (status != B_OK)
		return status;
	if (!stored.isReference || stored.type != kIndexType)
		return B_BAD_DATA;
	std::vector<uint8> blob;
	status = GetBlob(stored.digest, stored.size, &blob);
	if (status != B_OK)
		return status;
	return ParseIndex(blob, index);
}

// Frees room among the node's extended attributes for its index: the
// largest plain value becomes a reference in place, which loses nothing;
// when only references are left, the largest one moves into `index` (and
// into `moved`, to be put back if the index cannot be written after all).
status_t
MakeRoom(const AttributeTarget& target, Index* index,
	std::vector<std::pair<std::string, std::vector<uint8>>>* moved)
{
	std::vector<std::string> names;
	status_t status = ListRaw(target, &names);
	if (status != B_OK)
		return status;

	std::string largestPlain;
	size_t largestSize = kReferenceSize;
	std::string reference;
	for (const std::string& name : names) {
		std::vector<uint8> raw;
		Stored stored;
		if (!IsOwnAttribute(name) || GetRaw(target, name.c_str(), &raw) != B_OK)
			continue;
		size_t size = raw.size();
		if (Decode(std::move(raw), &stored) != B_OK)
			continue;
		if (stored.isReference)
			reference = name;
		else if (size > largestSize) {
			largestSize = size;
			largestPlain = name;
		}
	}

	if (!largestPlain.empty()) {
		std::vector<uint8> raw;
		Stored stored;
		status = GetRaw(target, largestPlain.c_str(), &raw);
		if (status == B_OK)
			status = Decode(std::move(raw), &stored);
		if (status == B_OK)
			status = PutBlob(stored.data.data(), stored.data.size(), &stored.digest);
		if (status == B_OK && HostSet(target, largestPlain.c_str(),
				EncodeReference(stored.type, stored.size, stored.digest)) != 0)
			status = StatusFromErrno(errno);
		return status;
	}
	if (reference.empty())
		return B_DEVICE_FULL;

	std::vector<uint8> raw;
	status = GetRaw(target, reference.c_str(), &raw);
	if (status != B_OK)
		return status;
	std::vector<uint8> original = raw;
	Stored stored;
	status = Decode(std::move(raw), &stored);
	if (status != B_OK)
		return status;
	std::string name = reference.substr(kUserNamespaceLength);
	IndexEntry entry{name, stored.type, stored.size, stored.digest};
	Index::iterator existing = FindEntry(*index, name.c_str());
	if (existing != index->end())
		*existing = entry;
	else
		index->push_back(entry);
	if (HostRemove(target, reference.c_str()) != 0)
		return StatusFromErrno(errno);
	moved->emplace_back(reference, std::move(original));
	return B_OK;
}

// Writes the index back (removes it when empty). Call with the store's lock held.
status_t
StoreIndex(const AttributeTarget& target, Index& index)
{
	if (index.empty()) {
		if (HostRemove(target, kIndexName) != 0 && errno != ENODATA)
			return StatusFromErrno(errno);
		return B_OK;
	}

	std::vector<std::pair<std::string, std::vector<uint8>>> moved;
	status_t status = B_OK;
	for (;;) {
		std::vector<uint8> blob = SerializeIndex(index);
		BlobDigest digest;
		status = PutBlob(blob.data(), blob.size(), &digest);
		if (status != B_OK)
			break;
		if (HostSet(target, kIndexName, EncodeReference(kIndexType, blob.size(), digest)) == 0)
			return B_OK;
		if (errno != ENOSPC) {
			status = StatusFromErrno(errno);
			break;
		}
		status = MakeRoom(target, &index, &moved);
		if (status != B_OK)
			break;
	}
	for (const auto& [name, raw] : moved)
		HostSet(target, name.c_str(), raw);
	return status;
}

status_t
DropFromIndex(const AttributeTarget& target, const char* name, bool* found)
{
	*found = false;
	if (!HasIndex(target))
		return B_OK;
	BlobStoreLock lock;
	if (lock.InitCheck() != B_OK)
		return lock.InitCheck();
	Index index;
	status_t status = LoadIndex(target, &index);
	if (status != B_OK)
		return status;
	Index::iterator entry = FindEntry(index, name);
	if (entry == index.end())
		return B_OK;
	*found = true;
	index.erase(entry);
	return StoreIndex(target, index);
}

// The stored form of an attribute, from its extended attribute or the index.
status_t
Lookup(const AttributeTarget& target, const char* name, Stored* stored)
{
	status_t status = CheckAttributeName(name);
	if (status != B_OK)
		return status;
	std::vector<uint8> raw;
	status = GetRaw(target, ExtendedName(name).c_str(), &raw);
	if (status == B_OK)
		return Decode(std::move(raw), stored);
	if (status != B_ENTRY_NOT_FOUND || !HasIndex(target))
		return status;

	Index index;
	status = LoadIndex(target, &index);
	if (status != B_OK)
		return status;
	Index::iterator entry = FindEntry(index, name);
	if (entry == index.end())
		return B_ENTRY_NOT_FOUND;
	stored->type = entry->type;
	stored->size = entry->size;
	stored->isReference = true;
	stored->digest = entry->digest;
	return B_OK;
}

}	// namespace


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
	Stored stored;
	status_t status = Lookup(target, name, &stored);
	if (status != B_OK)
		return status;
	value->type = stored.type;
	if (!stored.isReference) {
		value->data = std::move(stored.data);
		return B_OK;
	}
	return GetBlob(stored.digest, stored.size, &value->data);
}

status_t
GetAttributeInfo(const AttributeTarget& target, const char* name, type_code* type,
	uint64* size)
{
	Stored stored;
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
	if (type == kOverflowReferenceType || (data == NULL && size > 0))
		return B_BAD_VALUE;
	if (size > kMaxAttributeSize)
		return B_BUFFER_OVERFLOW;
	std::string extended = ExtendedName(name);
	bool found;

	std::vector<uint8> plain;
	plain.reserve(size + 4);
	Put32(plain, type);
	plain.insert(plain.end(), (const uint8*)data, (const uint8*)data + size);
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
		BlobStoreLock lock;
		if (lock.InitCheck() != B_OK)
			return lock.InitCheck();
		Index index;
		status = LoadIndex(target, &index);
		if (status != B_OK)
			return status;
		Index::iterator entry = FindEntry(index, name);
		if (entry != index.end())
			*entry = IndexEntry{name, type, size, digest};
		else
			index.push_back(IndexEntry{name, type, size, digest});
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
	Index index;
	status = LoadIndex(target, &index);
	if (status != B_OK)
		return status;
	for (const IndexEntry& entry : index) {
		if (std::find(names->begin(), names->end(), entry.name) == names->end())
			names->push_back(entry.name);
	}
	return B_OK;
}

status_t
CopyExtendedAttributes(int fromFd, int toFd)
{
	AttributeTarget from{fromFd, std::string()};
	AttributeTarget to{toFd, std::string()};
	std::vector<std::string> names;
	status_t status = ListRaw(from, &names);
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
