/*
 * Reads, writes and lists host extended attributes, and converts between their raw bytes and typed
 * values. Every host call goes to the link's path if the target has one, else to its descriptor. A
 * raw value starts with a four-byte type code; one special code marks a reference, which holds the
 * real type, size and digest in place of the data.
 */
#include <ExtendedAttributes.h>

#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

#include <AttributeStorage.h>
#include <Status.h>

namespace kit {

const char kUserNamespace[] = "user.";
// Leaves out the closing NUL, which gives 5 for "user.".
const size_t kUserNamespaceLength = sizeof(kUserNamespace) - 1;

namespace {

const uint8 kReferenceVersion = 1;

ssize_t
HostList(const AttributeTarget& target, char* buffer, size_t size)
{
	// The calls with an "l" prefix work on the link itself and do not follow it.
	if (!target.linkPath.empty())
		return llistxattr(target.linkPath.c_str(), buffer, size);
	return flistxattr(target.fd, buffer, size);
}

}	// namespace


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
	// Flags of 0 create the attribute or replace an existing one.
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


// A whole extended attribute; B_ENTRY_NOT_FOUND when there is none.
status_t
GetRaw(const AttributeTarget& target, const char* name, std::vector<uint8>* value)
{
	for (;;) {
		// A size of 0 asks only for the length, so one call sizes the buffer and a second fills
		// it.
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
	// The host returns the names one after another, each ended by a NUL: in "user.a\0user.b\0" the
	// first ends at 6 and the next starts at 7. Empty pieces are dropped.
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
	// The first test also guarantees that the name is long enough for the second, which starts
	// behind the namespace and would throw on a shorter string.
	return extendedName.compare(0, kUserNamespaceLength, kUserNamespace) == 0
		&& extendedName.compare(kUserNamespaceLength, strlen(kReservedPrefix),
			kReservedPrefix) != 0;
}

std::vector<uint8>
EncodeReference(type_code type, uint64 size, const BlobDigest& digest)
{
	std::vector<uint8> out;
	out.reserve(kReferenceSize);
	// The layout is fixed and DecodeValue() reads it by offset: marker at 0, version at 4, three
	// zero bytes at 5, type at 8, size at 12 and digest at 20. A change here must be made there
	// too.
	Put32(out, kOverflowReferenceType);
	out.push_back(kReferenceVersion);
	out.insert(out.end(), 3, 0);
	Put32(out, type);
	Put64(out, size);
	out.insert(out.end(), digest.bytes, digest.bytes + sizeof(digest.bytes));
	return out;
}

status_t
DecodeValue(std::vector<uint8>&& raw, StoredValue* stored)
{
	if (raw.size() < 4)
		return B_BAD_DATA;
	type_code code = Get32(raw.data());
	// An ordinary value: the rest after the code is the data, so 10 raw bytes give 6 of data.
	// Exactly 4 bytes is a valid empty value.
	if (code != kOverflowReferenceType) {
		stored->type = code;
		stored->isReference = false;
		stored->data.assign(raw.begin() + 4, raw.end());
		stored->size = stored->data.size();
		return B_OK;
	}
	// The exact length is checked first, which keeps all the fixed offsets read here inside the
	// buffer. An unknown version or a nonzero filler byte is refused.
	if (raw.size() != kReferenceSize || raw[4] != kReferenceVersion || raw[5] != 0
		|| raw[6] != 0 || raw[7] != 0)
		return B_BAD_DATA;
	stored->isReference = true;
	stored->type = Get32(raw.data() + 8);
	stored->size = Get64(raw.data() + 12);
	// By now some fields are already written, so the result may be used only after B_OK.
	if (stored->size > kMaxAttributeSize)
		return B_BAD_DATA;
	memcpy(stored->digest.bytes, raw.data() + 20, sizeof(stored->digest.bytes));
	stored->data.clear();
	return B_OK;
}

}	// namespace kit
