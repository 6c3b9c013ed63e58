#ifndef KIT_MESSAGE_FORMAT_H
#define KIT_MESSAGE_FORMAT_H

#include <vector>

#include <SupportDefs.h>

// The element rules of the flattened message form, shared by the code that
// adds fields and the code that reads flattened data: a value the message
// accepts is exactly a value that reads back.
namespace kit {

// The size every element of a type has, or 0 for a type whose elements may
// differ in size.
size_t MessageElementSize(type_code type);

// B_OK when the bytes are a well-formed element of the type, B_BAD_DATA
// otherwise. `depth` is the nesting of the message that holds the element
// (0 for a message that is not nested).
status_t CheckMessageElement(type_code type, const uint8* data, size_t size, int32 depth);

// An entry ref as a message element: device and folder as little-endian
// 64-bit numbers, then the name and the folder's path, each with its NUL.
struct FlatRef {
	uint64 device;
	uint64 directory;
	const char* name;
	const char* directoryPath;
};

std::vector<uint8> EncodeRef(const FlatRef& ref);
// The strings point into `data`.
bool DecodeRef(const uint8* data, size_t size, FlatRef* ref);

// The first string of the named string field of a flattened message, or
// NULL; the result points into `data`.
const char* FindFlattenedString(const uint8* data, size_t size, const char* name);

}	// namespace kit

#endif
