// Flattening: the message as bytes for attributes, files and other processes.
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

#include <Message.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <string_view>

#include "MessageFormat.h"

namespace {

const uint8 kMagic[4] = { 'D', 'M', 'S', 'G' };
const uint32 kVersion = 1;
const size_t kHeaderSize = 20;
const uint8 kFixedSizeFlag = 0x01;
// The smallest field: type, flags, name length, count and one element size.
const size_t kMinFieldSize = 4 + 1 + 1 + 4 + 4;
// A stream is read in growing steps, so that a header that promises more
// than the stream holds costs no more memory than what actually arrived.
const size_t kFirstStreamStep = 64 * 1024;

uint32
Get32(const uint8* p)
{
	return (uint32)p[0] | (uint32)p[1] << 8 | (uint32)p[2] << 16 | (uint32)p[3] << 24;
}

void
Put32(uint8* p, uint32 value)
{
	p[0] = (uint8)value;
	p[1] = (uint8)(value >> 8);
	p[2] = (uint8)(value >> 16);
	p[3] = (uint8)(value >> 24);
}

uint64
Get64(const uint8* p)
{
	return (uint64)Get32(p) | (uint64)Get32(p + 4) << 32;
}

void
Put64(uint8* p, uint64 value)
{
	Put32(p, (uint32)value);
	Put32(p + 4, (uint32)(value >> 32));
}

// Numbers are kept in host order in memory and little-endian when flat;
// the same swap converts either way.
void
SwapElementOrder(type_code type, uint8* data, size_t size)
{
	if constexpr (std::endian::native == std::endian::little)
		return;
	size_t unit = 0;
	switch (type) {
		case B_INT16_TYPE:
		case B_UINT16_TYPE:
			unit = 2;
			break;
		case B_INT32_TYPE:
		case B_UINT32_TYPE:
		case B_FLOAT_TYPE:
		case B_POINT_TYPE:
		case B_RECT_TYPE:
			unit = 4;
			break;
		case B_INT64_TYPE:
		case B_UINT64_TYPE:
		case B_DOUBLE_TYPE:
		case B_POINTER_TYPE:
			unit = 8;
			break;
		default:
			return;
	}
	for (size_t offset = 0; offset + unit <= size; offset += unit)
		std::reverse(data + offset, data + offset + unit);
}

// Reads the header's fixed part; B_BAD_DATA unless it is a flattened
// message of this version whose size is possible.
status_t
ReadHeader(const uint8* data, uint32* what, size_t* size, uint32* fieldCount)
{
	if (memcmp(data, kMagic, sizeof(kMagic)) != 0 || Get32(data + 4) != kVersion)
		return B_BAD_DATA;
	size_t total = Get32(data + 12);
	if (total < kHeaderSize || total > (size_t)BMessage::kMaxFlattenedSize)
		return B_BAD_DATA;
	*what = Get32(data + 8);
	*size = total;
	*fieldCount = Get32(data + 16);
	return B_OK;
}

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
		*value = ::Get32(bytes);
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
	if ((flags & ~kFixedSizeFlag) != 0 || memchr(name, '\0', nameLength) != NULL
		|| field->count == 0)
		return B_BAD_DATA;
	field->name = std::string_view((const char*)name, nameLength);
	field->fixedSize = (flags & kFixedSizeFlag) != 0;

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
	if (field->count > reader.Remaining() / 4)
		return B_BAD_DATA;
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

// Checks a whole flattened message of exactly `size` bytes and hands each of
// its fields, in order, to the sink; B_BAD_DATA for anything that breaks the
// rules above.
template<typename Sink>
status_t
ParseFlattened(const uint8* data, size_t size, int32 depth, uint32* what, Sink& sink)
{
	if (depth > BMessage::kMaxNesting || size < kHeaderSize)
		return B_BAD_DATA;
	size_t total;
	uint32 fieldCount;
	if (ReadHeader(data, what, &total, &fieldCount) != B_OK || total != size)
		return B_BAD_DATA;
	Reader reader(data + kHeaderSize, size - kHeaderSize);
	if (fieldCount > reader.Remaining() / kMinFieldSize)
		return B_BAD_DATA;

	std::vector<std::string_view> names;
	names.reserve(fieldCount);
	sink.Reserve(fieldCount);
	for (uint32 i = 0; i < fieldCount; i++) {
		FlatField field;
		status_t status = ReadField(reader, depth, &field);
		if (status != B_OK)
			return status;
		names.push_back(field.name);
		if (!sink.Take(field))
			return B_OK;
	}
	if (reader.Remaining() != 0)
		return B_BAD_DATA;
	std::sort(names.begin(), names.end());
	if (std::adjacent_find(names.begin(), names.end()) != names.end())
		return B_BAD_DATA;
	return B_OK;
}

// A sink that only lets the data be checked.
struct CheckingSink {
	void Reserve(uint32) {}
	bool Take(const FlatField&) { return true; }
};

}	// namespace

namespace kit {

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
			CheckingSink sink;
			return ParseFlattened(data, size, depth + 1, &what, sink);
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
	Put64(bytes.data(), ref.device);
	Put64(bytes.data() + 8, ref.directory);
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
	ref->device = Get64(data);
	ref->directory = Get64(data + 8);
	ref->name = (const char*)name;
	ref->directoryPath = (const char*)nameEnd + 1;
	return true;
}

const char*
FindFlattenedString(const uint8* data, size_t size, const char* name)
{
	struct Finder {
		const char* name;
		const char* found;

		void Reserve(uint32) {}
		bool Take(const FlatField& field)
		{
			if (field.name != name)
				return true;
			if (field.type == B_STRING_TYPE)
				found = (const char*)field.elements + (field.fixedSize ? 0 : 4);
			return false;
		}
	} finder = { name, NULL };
	uint32 what;
	if (ParseFlattened(data, size, 0, &what, finder) != B_OK)
		return NULL;
	return finder.found;
}

}	// namespace kit

ssize_t
BMessage::FlattenedSize() const
{
	size_t size = kHeaderSize;
	for (const Field& field : fFields) {
		size += 4 + 1 + 1 + field.name.size() + 4 + field.data.size();
		size += field.fixedSize ? 4 : 4 * field.ends.size();
	}
	return (ssize_t)size;
}

status_t
BMessage::Flatten(char* buffer, ssize_t size) const
{
	if (buffer == NULL || size < 0)
		return B_BAD_VALUE;
	ssize_t needed = FlattenedSize();
	// Larger data would not read back.
	if (needed > kMaxFlattenedSize)
		return B_NOT_ALLOWED;
	if (size < needed)
		return B_BUFFER_OVERFLOW;

	uint8* out = (uint8*)buffer;
	memcpy(out, kMagic, sizeof(kMagic));
	Put32(out + 4, kVersion);
	Put32(out + 8, what);
	Put32(out + 12, (uint32)needed);
	Put32(out + 16, (uint32)fFields.size());
	out += kHeaderSize;
	for (const Field& field : fFields) {
		Put32(out, field.type);
		out[4] = field.fixedSize ? kFixedSizeFlag : 0;
		out[5] = (uint8)field.name.size();
		memcpy(out + 6, field.name.data(), field.name.size());
		out += 6 + field.name.size();
		int32 count = field.Count();
		Put32(out, (uint32)count);
		out += 4;
		if (field.fixedSize) {
			Put32(out, (uint32)field.itemSize);
			memcpy(out + 4, field.data.data(), field.data.size());
			SwapElementOrder(field.type, out + 4, field.data.size());
			out += 4 + field.data.size();
			continue;
		}
		for (int32 i = 0; i < count; i++) {
			size_t itemSize;
			const uint8* item = field.Item(i, &itemSize);
			Put32(out, (uint32)itemSize);
			memcpy(out + 4, item, itemSize);
			SwapElementOrder(field.type, out + 4, itemSize);
			out += 4 + itemSize;
		}
	}
	return B_OK;
}

status_t
BMessage::Flatten(BDataIO* stream, ssize_t* size) const
{
	if (stream == NULL)
		return B_BAD_VALUE;
	std::vector<char> buffer;
	try {
		buffer.resize((size_t)FlattenedSize());
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	status_t status = Flatten(buffer.data(), (ssize_t)buffer.size());
	if (status != B_OK)
		return status;
	size_t written = 0;
	status = stream->WriteExactly(buffer.data(), buffer.size(), &written);
	if (size != NULL)
		*size = (ssize_t)written;
	return status;
}

status_t
BMessage::_Unflatten(const uint8* data, size_t size, int32 depth)
{
	// Builds the fields aside, so that a refusal leaves nothing half read.
	struct Builder {
		std::vector<Field> fields;

		void Reserve(uint32 count) { fields.reserve(count); }
		bool Take(const FlatField& flat)
		{
			Field& field = fields.emplace_back();
			field.name.assign(flat.name);
			field.type = flat.type;
			field.fixedSize = flat.fixedSize;
			field.itemSize = flat.itemSize;
			if (flat.fixedSize) {
				field.data.assign(flat.elements, flat.elements + flat.length);
				SwapElementOrder(field.type, field.data.data(), field.data.size());
				return true;
			}
			field.data.resize(flat.length - 4 * (size_t)flat.count);
			field.ends.resize(flat.count);
			const uint8* in = flat.elements;
			size_t end = 0;
			for (uint32 i = 0; i < flat.count; i++) {
				size_t itemSize = Get32(in);
				memcpy(field.data.data() + end, in + 4, itemSize);
				SwapElementOrder(field.type, field.data.data() + end, itemSize);
				in += 4 + itemSize;
				end += itemSize;
				field.ends[i] = end;
			}
			return true;
		}
	} builder;

	// The data may be this message's own (a nested message found in it), so
	// the old fields go only after the parse.
	uint32 newWhat;
	status_t status;
	try {
		status = ParseFlattened(data, size, depth, &newWhat, builder);
	} catch (const std::bad_alloc&) {
		status = B_NO_MEMORY;
	}
	_Clear();
	if (status != B_OK)
		return status;
	fFields.swap(builder.fields);
	what = newWhat;
	return B_OK;
}

status_t
BMessage::Unflatten(const char* flatBuffer, ssize_t size)
{
	if (flatBuffer == NULL || size < 0)
		return B_BAD_VALUE;
	const uint8* data = (const uint8*)flatBuffer;
	// The buffer may hold more than the message; what follows is not read.
	// A size that the header cannot have makes the whole buffer the message,
	// which the parser then refuses.
	size_t length = (size_t)size;
	if (length >= kHeaderSize) {
		size_t total = Get32(data + 12);
		if (total >= kHeaderSize && total < length)
			length = total;
	}
	return _Unflatten(data, length, 0);
}

status_t
BMessage::Unflatten(const char* flatBuffer)
{
	if (flatBuffer == NULL)
		return B_BAD_VALUE;
	// Trusts the header: its size is taken to be the buffer's.
	return Unflatten(flatBuffer, (ssize_t)Get32((const uint8*)flatBuffer + 12));
}

status_t
BMessage::Unflatten(BDataIO* stream)
{
	if (stream == NULL)
		return B_BAD_VALUE;
	auto readFully = [stream](uint8* buffer, size_t size) -> status_t {
		while (size > 0) {
			ssize_t got = stream->Read(buffer, size);
			if (got < 0)
				return (status_t)got;
			if (got == 0)
				return B_BAD_DATA;
			buffer += got;
			size -= (size_t)got;
		}
		return B_OK;
	};

	std::vector<uint8> buffer;
	status_t status;
	try {
		buffer.resize(kHeaderSize);
		status = readFully(buffer.data(), kHeaderSize);
		uint32 headerWhat, fieldCount;
		size_t total = 0;
		if (status == B_OK)
			status = ReadHeader(buffer.data(), &headerWhat, &total, &fieldCount);
		while (status == B_OK && buffer.size() < total) {
			size_t have = buffer.size();
			size_t step = std::min(total - have, std::max(have, kFirstStreamStep));
			buffer.resize(have + step);
			status = readFully(buffer.data() + have, step);
		}
	} catch (const std::bad_alloc&) {
		status = B_NO_MEMORY;
	}
	if (status != B_OK) {
		_Clear();
		return status;
	}
	return _Unflatten(buffer.data(), buffer.size(), 0);
}
