// Flattening: the message as bytes for attributes, files and other
// processes, in the form described in MessageFormat.cpp.

#include <Message.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "MessageFormat.h"

using kit::GetLittle32;
using kit::PutLittle32;

namespace {

// A stream is read in growing steps, so that a header that promises more
// than the stream holds costs no more memory than what actually arrived.
const size_t kFirstStreamStep = 64 * 1024;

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

}	// namespace

ssize_t
BMessage::FlattenedSize() const
{
	size_t size = kit::kFlatHeaderSize;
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
	memcpy(out, kit::kFlatMagic, sizeof(kit::kFlatMagic));
	PutLittle32(out + 4, kit::kFlatVersion);
	PutLittle32(out + 8, what);
	PutLittle32(out + 12, (uint32)needed);
	PutLittle32(out + 16, (uint32)fFields.size());
	out += kit::kFlatHeaderSize;
	for (const Field& field : fFields) {
		PutLittle32(out, field.type);
		out[4] = field.fixedSize ? kit::kFlatFixedSizeFlag : 0;
		out[5] = (uint8)field.name.size();
		memcpy(out + 6, field.name.data(), field.name.size());
		out += 6 + field.name.size();
		int32 count = field.Count();
		PutLittle32(out, (uint32)count);
		out += 4;
		if (field.fixedSize) {
			PutLittle32(out, (uint32)field.itemSize);
			memcpy(out + 4, field.data.data(), field.data.size());
			SwapElementOrder(field.type, out + 4, field.data.size());
			out += 4 + field.data.size();
			continue;
		}
		for (int32 i = 0; i < count; i++) {
			size_t itemSize;
			const uint8* item = field.Item(i, &itemSize);
			PutLittle32(out, (uint32)itemSize);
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
	struct Builder : kit::FlatFieldSink {
		std::vector<Field> fields;

		void Reserve(uint32 count) override { fields.reserve(count); }
		bool Take(const kit::FlatField& flat) override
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
				size_t itemSize = GetLittle32(in);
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
		status = kit::ParseFlattened(data, size, depth, &newWhat, &builder);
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
	if (length >= kit::kFlatHeaderSize) {
		size_t total = GetLittle32(data + 12);
		if (total >= kit::kFlatHeaderSize && total < length)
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
	return Unflatten(flatBuffer, (ssize_t)GetLittle32((const uint8*)flatBuffer + 12));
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
		buffer.resize(kit::kFlatHeaderSize);
		status = readFully(buffer.data(), kit::kFlatHeaderSize);
		size_t total = 0;
		if (status == B_OK)
			status = kit::CheckFlatHeader(buffer.data(), &total);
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
