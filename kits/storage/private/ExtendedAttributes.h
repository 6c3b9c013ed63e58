#ifndef KIT_EXTENDED_ATTRIBUTES_H
#define KIT_EXTENDED_ATTRIBUTES_H

#include <string>
#include <vector>

#include <BlobStore.h>
#include <SupportDefs.h>

namespace kit {

// The host's extended attributes of one node and the two forms of a value
// in them (AttributeStorage.h describes them).

// Where a node's attributes are read and written: its descriptor, or the
// host path of a symbolic link, which cannot be opened for that.
struct AttributeTarget {
	int fd;
	std::string linkPath;
};

extern const char kUserNamespace[];		// "user."
extern const size_t kUserNamespaceLength;
const size_t kReferenceSize = 52;

// The host calls; they set errno as the host does.
ssize_t HostGet(const AttributeTarget& target, const char* name, void* buffer, size_t size);
int HostSet(const AttributeTarget& target, const char* name, const std::vector<uint8>& value);
int HostRemove(const AttributeTarget& target, const char* name);

// A whole extended attribute; B_ENTRY_NOT_FOUND when there is none.
status_t GetRaw(const AttributeTarget& target, const char* name, std::vector<uint8>* value);
// Every extended attribute name of the node, of all namespaces.
status_t ListRaw(const AttributeTarget& target, std::vector<std::string>* names);

std::string ExtendedName(const char* name);
// A name in the user namespace that is not the kit's own.
bool IsOwnAttribute(const std::string& extendedName);

// What an extended attribute's value says.
struct StoredValue {
	type_code type;
	uint64 size;
	bool isReference;
	BlobDigest digest;			// for a reference
	std::vector<uint8> data;	// for a plain value
};

std::vector<uint8> EncodeReference(type_code type, uint64 size, const BlobDigest& digest);
// B_BAD_DATA for a value that is neither a plain value nor a sound reference.
status_t DecodeValue(std::vector<uint8>&& raw, StoredValue* stored);

// Big-endian numbers, as the stored forms have them.
inline void
Put32(std::vector<uint8>& out, uint32 value)
{
	for (int shift = 24; shift >= 0; shift -= 8)
		out.push_back((uint8)(value >> shift));
}

inline void
Put64(std::vector<uint8>& out, uint64 value)
{
	Put32(out, (uint32)(value >> 32));
	Put32(out, (uint32)value);
}

inline uint32
Get32(const uint8* in)
{
	return ((uint32)in[0] << 24) | ((uint32)in[1] << 16) | ((uint32)in[2] << 8) | in[3];
}

inline uint64
Get64(const uint8* in)
{
	return ((uint64)Get32(in) << 32) | Get32(in + 4);
}

}	// namespace kit

#endif
