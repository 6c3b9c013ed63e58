/*
 * Keeps attributes that no longer fit among a node's extended attributes in an index, which is
 * itself a blob. The node carries only a small reference to that blob, under kIndexName. LoadIndex
 * follows the reference and parses the blob into a vector of entries; StoreIndex serializes the
 * vector, writes a new blob and then points the reference at it. If even that reference does not
 * fit, MakeRoom shrinks or moves other values until it does. StoreIndex takes no lock itself, so a
 * caller that loads, changes and stores must hold one BlobStoreLock throughout, as DropFromIndex
 * does.
 */
#include <AttributeIndex.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <AttributeStorage.h>
#include <Status.h>

namespace kit {

namespace {

// CheckAttributeName refuses names that begin with kReservedPrefix, the part after "user." here,
// so no caller can write an attribute under this name.
const char kIndexName[] = "user.storage-kit:index";
const uint32 kIndexVersion = 1;

// The layout is a 12-byte header (type, version, count), then for each entry a two-byte name
// length, the name, type, size and digest. The length has its high byte first: 300 is written as
// 1, 44. ParseIndex must change together with this.
std::vector<uint8>
SerializeIndex(const AttributeIndex& index)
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
ParseIndex(const std::vector<uint8>& in, AttributeIndex* index)
{
	const size_t kFixed = 2 + 4 + 8 + 32;
	if (in.size() < 12 || Get32(in.data()) != kIndexType || Get32(in.data() + 4) != kIndexVersion)
		return B_BAD_DATA;
	uint32 count = Get32(in.data() + 8);
	// Bounds the count by the bytes present before looping: an entry takes at least 47 bytes, so a
	// blob of 106 bytes can hold (106 - 12) / 47 = 2 entries.
	if (count > (in.size() - 12) / (kFixed + 1))
		return B_BAD_DATA;
	index->clear();
	size_t at = 12;
	for (uint32 i = 0; i < count; i++) {
		if (in.size() - at < kFixed)
			return B_BAD_DATA;
		size_t length = ((size_t)in[at] << 8) | in[at + 1];
		// The check above guarantees at least kFixed bytes after `at`, so this subtraction cannot
		// wrap around.
		if (length == 0 || length > in.size() - at - kFixed)
			return B_BAD_DATA;
		IndexEntry entry;
		entry.name.assign((const char*)in.data() + at + 2, length);
		if (entry.name.find('\0') != std::string::npos
			|| CheckAttributeName(entry.name.c_str()) != B_OK)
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
	// Bytes left over after the last entry make the index invalid. On failure `index` may hold the
	// entries parsed so far, so callers must look at the status first.
	return at == in.size() ? B_OK : B_BAD_DATA;
}

// Frees room among the node's extended attributes for its index. A plain
// value larger than a reference becomes a reference in place, which loses
// nothing. Failing that, the largest value moves into `index` (and into
// `moved`, to be put back should the index not be written after all); a
// crash before the index is written would lose that one value.
status_t
MakeRoom(const AttributeTarget& target, AttributeIndex* index,
	std::vector<std::pair<std::string, std::vector<uint8>>>* moved)
{
	std::vector<std::string> names;
	status_t status = ListRaw(target, &names);
	if (status != B_OK)
		return status;

	std::string largest;
	std::vector<uint8> largestRaw;
	for (const std::string& name : names) {
		std::vector<uint8> raw;
		if (IsOwnAttribute(name) && GetRaw(target, name.c_str(), &raw) == B_OK
			&& (largest.empty() || raw.size() > largestRaw.size())) {
			largest = name;
			largestRaw = std::move(raw);
		}
	}
	if (largest.empty())
		return B_DEVICE_FULL;

	// DecodeValue consumes largestRaw, while the raw bytes are still needed for the size test
	// below and for putting the value back.
	std::vector<uint8> original = largestRaw;
	StoredValue stored;
	status = DecodeValue(std::move(largestRaw), &stored);
	// The blob is stored before anything on the node refers to it. A value that is already a
	// reference has its blob and only lends its digest.
	if (status == B_OK && !stored.isReference)
		status = PutBlob(stored.data.data(), stored.data.size(), &stored.digest);
	if (status != B_OK)
		return status;

	// References are exactly kReferenceSize bytes: anything larger is plain.
	if (original.size() > kReferenceSize) {
		if (HostSet(target, largest.c_str(),
				EncodeReference(stored.type, stored.size, stored.digest)) != 0)
			return StatusFromErrno(errno);
		return B_OK;
	}

	// Index entries carry the name without the namespace prefix, while `moved` keeps the full name
	// that HostSet needs.
	std::string name = largest.substr(kUserNamespaceLength);
	IndexEntry entry{name, stored.type, stored.size, stored.digest};
	AttributeIndex::iterator existing = FindIndexEntry(*index, name.c_str());
	if (existing != index->end())
		*existing = entry;
	else
		index->push_back(entry);
	if (HostRemove(target, largest.c_str()) != 0)
		return StatusFromErrno(errno);
	moved->emplace_back(largest, std::move(original));
	return B_OK;
}

}	// namespace


AttributeIndex::iterator
FindIndexEntry(AttributeIndex& index, const char* name)
{
	return std::find_if(index.begin(), index.end(),
		[name](const IndexEntry& entry) { return entry.name == name; });
}

// Any failure to read the index attribute counts as no index, not just its absence.
bool
HasIndex(const AttributeTarget& target)
{
	return HostGet(target, kIndexName, NULL, 0) >= 0;
}

status_t
LoadIndex(const AttributeTarget& target, AttributeIndex* index)
{
	// A node without an index yields an empty one and B_OK, so callers can add a first entry
	// without a special case.
	index->clear();
	std::vector<uint8> raw;
	status_t status = GetRaw(target, kIndexName, &raw);
	if (status == B_ENTRY_NOT_FOUND)
		return B_OK;
	StoredValue stored;
	if (status == B_OK)
		status = DecodeValue(std::move(raw), &stored);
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

status_t
StoreIndex(const AttributeTarget& target, AttributeIndex& index)
{
	// An empty index is not stored; its reference is removed, and one that was already gone is no
	// error.
	if (index.empty()) {
		if (HostRemove(target, kIndexName) != 0 && errno != ENODATA)
			return StatusFromErrno(errno);
		return B_OK;
	}

	std::vector<std::pair<std::string, std::vector<uint8>>> moved;
	status_t status = B_OK;
	// Serialized anew in each pass, because MakeRoom may have added entries. The loop ends because
	// each successful MakeRoom turns a larger plain value into a reference or takes an attribute
	// off the node; with none left it returns B_DEVICE_FULL.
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
	// The index was not written, so the values that were moved into it go back to the node. Those
	// turned into references in place stay so, as they need no index.
	for (const auto& [name, raw] : moved)
		HostSet(target, name.c_str(), raw);
	return status;
}

status_t
DropFromIndex(const AttributeTarget& target, const char* name, bool* found)
{
	*found = false;
	// Checked before locking, so that nodes without an index never touch the lock file. LoadIndex
	// reads the index again under the lock, and finds it empty if it vanished in between.
	if (!HasIndex(target))
		return B_OK;
	BlobStoreLock lock;
	if (lock.InitCheck() != B_OK)
		return lock.InitCheck();
	AttributeIndex index;
	status_t status = LoadIndex(target, &index);
	if (status != B_OK)
		return status;
	AttributeIndex::iterator entry = FindIndexEntry(index, name);
	if (entry == index.end())
		return B_OK;
	*found = true;
	index.erase(entry);
	return StoreIndex(target, index);
}

}	// namespace kit
