#ifndef KIT_MESSAGE_FORMAT_H
#define KIT_MESSAGE_FORMAT_H

#include <string_view>
#include <vector>

#include <SupportDefs.h>

// The rules of the flattened message form (described in MessageFormat.cpp),
// shared by the code that adds fields and the code that reads and writes
// flattened data: a value the message accepts is exactly a value that reads
// back.
namespace kit {

extern const uint8 kFlatMagic[4];
const uint32 kFlatVersion = 1;
const size_t kFlatHeaderSize = 20;
const uint8 kFlatFixedSizeFlag = 0x01;

inline uint32
GetLittle32(const uint8* p)
{
	return (uint32)p[0] | (uint32)p[1] << 8 | (uint32)p[2] << 16 | (uint32)p[3] << 24;
}

inline void
PutLittle32(uint8* p, uint32 value)
{
	p[0] = (uint8)value;
	p[1] = (uint8)(value >> 8);
	p[2] = (uint8)(value >> 16);
	p[3] = (uint8)(value >> 24);
}

// The total size a flattened message's header gives; B_BAD_DATA unless the
// header is one of this version with a size that is possible.
status_t CheckFlatHeader(const uint8* header, size_t* size);

// A field as it lies in flattened data, already checked.
struct FlatField {
	std::string_view name;
	type_code type;
	bool fixedSize;
	uint32 count;
	uint32 itemSize;		// fixed-size fields only
	const uint8* elements;	// fixed: count * itemSize bytes;
	size_t length;			// variable: count times (size, bytes)
};

// Receives the fields of a flattened message in order.
class FlatFieldSink {
public:
	virtual ~FlatFieldSink() = default;
	virtual void Reserve(uint32 count) = 0;
	// False stops the parse there (with B_OK).
	virtual bool Take(const FlatField& field) = 0;
};

// Checks a whole flattened message of exactly `size` bytes and hands each of
// its fields to the sink (none to a NULL sink); B_BAD_DATA for anything that
// breaks the rules. `depth` is the message's nesting (0 at the top).
status_t ParseFlattened(const uint8* data, size_t size, int32 depth, uint32* what,
	FlatFieldSink* sink);

// The size every element of a type has, or 0 for a type whose elements may
// differ in size.
size_t MessageElementSize(type_code type);

// B_OK when the bytes are a well-formed element of the type, B_BAD_DATA
// otherwise. `depth` is the nesting of the message that holds the element.
status_t CheckMessageElement(type_code type, const uint8* data, size_t size, int32 depth);

// An entry ref as a message element: device and folder as little-endian
// 64-bit numbers, then the name and the folder's path, each with its NUL.
// A ref without a name (NULL) has an empty one.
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
