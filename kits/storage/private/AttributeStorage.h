#ifndef KIT_ATTRIBUTE_STORAGE_H
#define KIT_ATTRIBUTE_STORAGE_H

#include <string>
#include <vector>

#include <ExtendedAttributes.h>
#include <SupportDefs.h>

namespace kit {

// Typed attributes kept in the host's user extended attributes.
//
// An attribute "name" is the extended attribute "user.name". Its value is
// the type code (4 bytes, big-endian) followed by the data: a plain value.
//
// A value that the host will not keep there (larger than its per-value
// limit, or beyond the space left for the file's attributes) goes to the
// blob store (BlobStore.h), and the extended attribute holds a reference
// instead, 52 bytes:
//   0  4  kOverflowReferenceType, big-endian (a code no writer may use)
//   4  1  version, 1
//   5  3  zero
//   8  4  the value's type code, big-endian
//  12  8  the data's size, big-endian
//  20 32  SHA-256 of the data (the blob's name)
// The leading code tells a reference from a plain value without doubt:
// writing an attribute of that type is refused.
//
// When the file has no room even for a reference, the attribute moves into
// the file's index: the hidden extended attribute "user.storage-kit:index"
// holds a reference (of type kIndexType) to a blob that lists such
// attributes with the references of their data:
//   "AIDX", version (4 bytes), count (4 bytes), then per attribute: name
//   length (2 bytes), name, type (4), size (8), SHA-256 (32); big-endian.
// An extended attribute of a name takes precedence over an index entry of
// the same name. Attribute names that begin with kReservedPrefix are the
// kit's own and are neither listed nor accepted from callers.
const type_code kOverflowReferenceType = 0x00524546;	// "\0REF"
const type_code kIndexType = 'AIDX';
extern const char kReservedPrefix[];
// The largest attribute value kept, in bytes.
const uint64 kMaxAttributeSize = 64 * 1024 * 1024;

struct AttributeValue {
	type_code type;
	std::vector<uint8> data;
};

status_t CheckAttributeName(const char* name);

status_t ReadAttribute(const AttributeTarget& target, const char* name, AttributeValue* value);
status_t GetAttributeInfo(const AttributeTarget& target, const char* name, type_code* type,
	uint64* size);
status_t WriteAttribute(const AttributeTarget& target, const char* name, type_code type,
	const void* data, size_t size);
status_t RemoveAttribute(const AttributeTarget& target, const char* name);
// The names of the node's attributes, the kit's own left out.
status_t ListAttributes(const AttributeTarget& target, std::vector<std::string>* names);

// Copies every extended attribute of one file to another as it stands,
// references included; for a file that replaces another.
status_t CopyExtendedAttributes(int fromFd, int toFd);

}	// namespace kit

#endif
