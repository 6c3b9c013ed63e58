// The rules of the flattened message form, and the parser that checks data
// against them.
//
// The flattened form, version 1. Every number is little-endian whatever the
// host; nothing is padded.
//
//   header, 20 bytes
//     4  magic: the bytes 'D' 'M' 'S' 'G'
//     4  uint32 version: 1
//     4  uint32 what
//     4  uint32 size of the whole flattened message, header included
//     4  uint32 number of fields
//   each field, in the message's order
//     4  uint32 type code
//     1  flags: bit 0 set for a fixed-size field, the other bits 0
//     1  uint8 length n of the name (0 to 255)
//     n  the name, without NUL (it contains none)
//     4  uint32 number of elements, at least 1
//     fixed-size field:    4 uint32 element size s (at least 1), then
//                          count * s bytes
//     variable-size field: count times (4 uint32 element size, then the
//                          element's bytes)
//
// Elements of the types the message reads itself:
//   int8 .. uint64, float, double  their width, little-endian
//   bool       1 byte, 0 or 1
//   point      2 floats: x, y
//   rect       4 floats: left, top, right, bottom
//   rgb_color  4 bytes: red, green, blue, alpha
//   pointer    8 bytes (meaningful only in the process that added it)
//   string     its bytes and one NUL, no NUL before
//   entry_ref  uint64 device, uint64 folder, name and NUL, folder path and NUL
//   message    a whole flattened message, nested at most kMaxNesting deep
// Elements of other types are opaque bytes. Field names are unique.
//
// Data is read back only when it follows these rules exactly, so a message
// has one flattened form: what reads back flattens to the same bytes.

#include "MessageFormat.h"

#include <algorithm>
#include <cstring>

#include <Message.h>

namespace {

using kit::FlatField;

// The smallest field: type, flags, name length, count and one element size.
const size_t kMinFieldSize = 4 + 1 + 1 + 4 + 4;

uint64
GetLittle64(const uint8* p)
{
	return (uint64)kit::GetLittle32(p) | (uint64)kit::GetLittle32(p + 4) << 32;
}

void
PutLittle64(uint8* p, uint64 value)
{
	kit::PutLittle32(p, (uint32)value);
	kit::PutLittle32(p + 4, (uint32)(value >> 32));
}

class Reader {
public:
	Reader(const uint8* data, size_t size) : fData(data), fSize(size), fPosition(0) {}

	size_t Remaining() const { return fSize - fPosition; }
	const uint8* Position() const { return fData + fPosition; }

	bool Get32(uint32* value)
	{
		const uint8* bytes;
		if (!Take(4, &bytes))
			return false;
		*value = kit::GetLittle32(bytes);
		return true;
	}

	bool Get8(uint8* value)
	{
		const uint8* bytes;
		if (!Take(1, &bytes))
			return false;
		*value = *bytes;
		return true;
	}

	bool Take(size_t size, const uint8** bytes)
	{
		if (size > Remaining())
			return false;
		*bytes = fData + fPosition;
		fPosition += size;
		return true;
	}

private:
	const uint8* fData;
	size_t fSize;
	size_t fPosition;
};

status_t
CheckFixedElements(const FlatField& field, int32 depth)
{
	size_t expected = kit::MessageElementSize(field.type);
	if (expected != 0) {
		if (field.itemSize != expected)
			return B_BAD_DATA;
		if (field.type != B_BOOL_TYPE)
			return B_OK;
	}
	for (uint32 i = 0; i < field.count; i++) {
		const uint8* element = field.elements + (size_t)i * field.itemSize;
		if (kit::CheckMessageElement(field.type, element, field.itemSize, depth) != B_OK)
			return B_BAD_DATA;
	}
	return B_OK;
}

status_t
ReadField(Reader& reader, int32 depth, FlatField* field)
{
	uint8 flags, nameLength;
	const uint8* name;
	if (!reader.Get32(&field->type) || !reader.Get8(&flags) || !reader.Get8(&nameLength)
		|| !reader.Take(nameLength, &name) || !reader.Get32(&field->count))
		return B_BAD_DATA;
	if ((flags & ~kit::kFlatFixedSizeFlag) != 0 || memchr(name, '\0', nameLength) != NULL
		|| field->count == 0)
		return B_BAD_DATA;
	field->name = std::string_view((const char*)name, nameLength);
	field->fixedSize = (flags & kit::kFlatFixedSizeFlag) != 0;

	if (field->fixedSize) {
		if (!reader.Get32(&field->itemSize) || field->itemSize == 0)
			return B_BAD_DATA;
		uint64 length = (uint64)field->count * field->itemSize;
		if (length > reader.Remaining())
			return B_BAD_DATA;
		field->length = (size_t)length;
		reader.Take(field->length, &field->elements);
		return CheckFixedElements(*field, depth);
	}

	field->itemSize = 0;
	field->elements = reader.Position();
	// A count that the data cannot back runs out of sizes to read.
	for (uint32 i = 0; i < field->count; i++) {
		uint32 size;
		const uint8* element;
		if (!reader.Get32(&size) || !reader.Take(size, &element)
			|| kit::CheckMessageElement(field->type, element, size, depth) != B_OK)
			return B_BAD_DATA;
	}
	field->length = (size_t)(reader.Position() - field->elements);
	return B_OK;
}

}	// namespace

namespace kit {

const uint8 kFlatMagic[4] = { 'D', 'M', 'S', 'G' };

status_t
CheckFlatHeader(const uint8* header, size_t* size)
{
	if (memcmp(header, kFlatMagic, sizeof(kFlatMagic)) != 0
		|| GetLittle32(header + 4) != kFlatVersion)
		return B_BAD_DATA;
	size_t total = GetLittle32(header + 12);
	if (total < kFlatHeaderSize || total > (size_t)BMessage::kMaxFlattenedSize)
		return B_BAD_DATA;
	*size = total;
	return B_OK;
}

status_t
ParseFlattened(const uint8* data, size_t size, int32 depth, uint32* what, FlatFieldSink* sink)
{
	if (depth > BMessage::kMaxNesting || size < kFlatHeaderSize)
		return B_BAD_DATA;
	size_t total;
	if (CheckFlatHeader(data, &total) != B_OK || total != size)
		return B_BAD_DATA;
	*what = GetLittle32(data + 8);
	uint32 fieldCount = GetLittle32(data + 16);
	Reader reader(data + kFlatHeaderSize, size - kFlatHeaderSize);
	if (fieldCount > reader.Remaining() / kMinFieldSize)
		return B_BAD_DATA;

	std::vector<std::string_view> names;
	names.reserve(fieldCount);
	if (sink != NULL)
		sink->Reserve(fieldCount);
	for (uint32 i = 0; i < fieldCount; i++) {
		FlatField field;
		status_t status = ReadField(reader, depth, &field);
		if (status != B_OK)
			return status;
		names.push_back(field.name);
		if (sink != NULL && !sink->Take(field))
			return B_OK;
	}
	if (reader.Remaining() != 0)
		return B_BAD_DATA;
	std::sort(names.begin(), names.end());
	if (std::adjacent_find(names.begin(), names.end()) != names.end())
		return B_BAD_DATA;
	return B_OK;
}

size_t
MessageElementSize(type_code type)
{
	switch (type) {
		case B_INT8_TYPE:
		case B_UINT8_TYPE:
		case B_BOOL_TYPE:
			return 1;
		case B_INT16_TYPE:
		case B_UINT16_TYPE:
			return 2;
		case B_INT32_TYPE:
		case B_UINT32_TYPE:
		case B_FLOAT_TYPE:
		case B_RGB_COLOR_TYPE:
			return 4;
		case B_INT64_TYPE:
		case B_UINT64_TYPE:
		case B_DOUBLE_TYPE:
		case B_POINT_TYPE:
		case B_POINTER_TYPE:
			return 8;
		case B_RECT_TYPE:
			return 16;
		default:
			return 0;
	}
}

status_t
CheckMessageElement(type_code type, const uint8* data, size_t size, int32 depth)
{
	size_t expected = MessageElementSize(type);
	if (expected != 0) {
		if (size != expected || (type == B_BOOL_TYPE && data[0] > 1))
			return B_BAD_DATA;
		return B_OK;
	}
	switch (type) {
		case B_STRING_TYPE:
			if (size == 0 || memchr(data, '\0', size) != data + size - 1)
				return B_BAD_DATA;
			return B_OK;
		case B_REF_TYPE:
		{
			FlatRef ref;
			return DecodeRef(data, size, &ref) ? B_OK : B_BAD_DATA;
		}
		case B_MESSAGE_TYPE:
		{
			uint32 what;
			return ParseFlattened(data, size, depth + 1, &what, NULL);
		}
		default:
			return B_OK;
	}
}

std::vector<uint8>
EncodeRef(const FlatRef& ref)
{
	const char* name = ref.name != NULL ? ref.name : "";
	const char* path = ref.directoryPath != NULL ? ref.directoryPath : "";
	size_t nameSize = strlen(name) + 1;
	size_t pathSize = strlen(path) + 1;
	std::vector<uint8> bytes(16 + nameSize + pathSize);
	PutLittle64(bytes.data(), ref.device);
	PutLittle64(bytes.data() + 8, ref.directory);
	memcpy(bytes.data() + 16, name, nameSize);
	memcpy(bytes.data() + 16 + nameSize, path, pathSize);
	return bytes;
}

bool
DecodeRef(const uint8* data, size_t size, FlatRef* ref)
{
	if (size < 18 || data[size - 1] != '\0')
		return false;
	const uint8* name = data + 16;
	const uint8* nameEnd = (const uint8*)memchr(name, '\0', size - 16);
	// The path follows the name's NUL and holds the only other NUL.
	if (nameEnd == data + size - 1
		|| memchr(nameEnd + 1, '\0', (size_t)(data + size - 1 - (nameEnd + 1))) != NULL)
		return false;
	ref->device = GetLittle64(data);
	ref->directory = GetLittle64(data + 8);
	ref->name = (const char*)name;
	ref->directoryPath = (const char*)nameEnd + 1;
	return true;
}

const char*
FindFlattenedString(const uint8* data, size_t size, const char* name)
{
	class Finder : public FlatFieldSink {
	public:
		Finder(const char* name) : fName(name), fFound(NULL) {}

		void Reserve(uint32) override {}
		bool Take(const FlatField& field) override
		{
			if (field.name != fName)
				return true;
			if (field.type == B_STRING_TYPE)
				fFound = (const char*)field.elements + (field.fixedSize ? 0 : 4);
			return false;
		}

		const char* Found() const { return fFound; }

	private:
		const char* fName;
		const char* fFound;
	} finder(name);
	uint32 what;
	if (ParseFlattened(data, size, 0, &what, &finder) != B_OK)
		return NULL;
	return finder.Found();
}

}	// namespace kit

