// BMessage::PrintToStream: the message as readable lines on the standard
// output, nested messages indented, for debugging.

#include <Message.h>

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "MessageFormat.h"

namespace {

// A type or message code as its four characters when they are printable.
void
PrintCode(uint32 code)
{
	// The high byte comes first, so 0x41424344 prints as 'ABCD'. One unprintable byte, as in
	// 0x00000001, turns the whole code into hex.
	char text[4] = { (char)(code >> 24), (char)(code >> 16), (char)(code >> 8), (char)code };
	for (char c : text) {
		if (!isprint((uint8)c)) {
			printf("0x%08" PRIx32, code);
			return;
		}
	}
	printf("'%.4s'", text);
}

// Copies the value out because an element in packed field data need not be aligned for T. No size
// is checked here, so data must hold at least sizeof(T) bytes.
template<typename T>
T
Element(const void* data)
{
	T value;
	memcpy(&value, data, sizeof(value));
	return value;
}

// Declared ahead because PrintElement and PrintMessage call each other for nested messages.
void PrintMessage(const BMessage& message, int indent);

// Finishes the line that PrintMessage began with the field's name. Only refs, nested messages and
// types without a case of their own use size; the others go by the type alone.
void
PrintElement(type_code type, const void* data, ssize_t size, int indent)
{
	switch (type) {
		case B_INT8_TYPE:
			printf("int8 %d\n", Element<int8>(data));
			break;
		case B_UINT8_TYPE:
			printf("uint8 %u\n", Element<uint8>(data));
			break;
		case B_INT16_TYPE:
			printf("int16 %d\n", Element<int16>(data));
			break;
		case B_UINT16_TYPE:
			printf("uint16 %u\n", Element<uint16>(data));
			break;
		case B_INT32_TYPE:
			printf("int32 %" PRId32 "\n", Element<int32>(data));
			break;
		case B_UINT32_TYPE:
			printf("uint32 %" PRIu32 "\n", Element<uint32>(data));
			break;
		case B_INT64_TYPE:
			printf("int64 %" PRId64 "\n", Element<int64>(data));
			break;
		case B_UINT64_TYPE:
			printf("uint64 %" PRIu64 "\n", Element<uint64>(data));
			break;
		case B_BOOL_TYPE:
			// Read as a byte, so that a value other than 0 or 1 is still well defined and prints
			// as true.
			printf("bool %s\n", Element<uint8>(data) != 0 ? "true" : "false");
			break;
		case B_FLOAT_TYPE:
			printf("float %g\n", Element<float>(data));
			break;
		case B_DOUBLE_TYPE:
			printf("double %g\n", Element<double>(data));
			break;
		case B_POINTER_TYPE:
			printf("pointer 0x%" PRIx64 "\n", Element<uint64>(data));
			break;
		case B_POINT_TYPE:
		{
			BPoint point = Element<BPoint>(data);
			printf("point (%g, %g)\n", point.x, point.y);
			break;
		}
		case B_RECT_TYPE:
		{
			BRect rect = Element<BRect>(data);
			printf("rect (%g, %g, %g, %g)\n", rect.left, rect.top, rect.right, rect.bottom);
			break;
		}
		case B_RGB_COLOR_TYPE:
		{
			rgb_color color = Element<rgb_color>(data);
			printf("rgb_color (%u, %u, %u, %u)\n", color.red, color.green, color.blue,
				color.alpha);
			break;
		}
		case B_STRING_TYPE:
			// Printing stops at the NUL stored with the string.
			printf("string \"%s\"\n", (const char*)data);
			break;
		case B_REF_TYPE:
		{
			// The decoded name and path point into data, so there is nothing to free.
			kit::FlatRef ref;
			kit::DecodeRef((const uint8*)data, (size_t)size, &ref);
			printf("entry_ref (device %" PRIu64 ", directory %" PRIu64 ", \"%s\" in \"%s\")\n",
				ref.device, ref.directory, ref.name, ref.directoryPath);
			break;
		}
		case B_MESSAGE_TYPE:
		{
			BMessage nested;
			nested.Unflatten((const char*)data, size);
			// The indent is already that of the enclosing field: at 4, the nested fields start at
			// column 8 and the closing brace at 4, under the field's name.
			PrintMessage(nested, indent);
			break;
		}
		default:
			PrintCode(type);
			printf(", %zd bytes\n", size);
			break;
	}
}

void
PrintMessage(const BMessage& message, int indent)
{
	// Not indented, since a nested message opens on its field's own line, after the equals sign.
	printf("BMessage(");
	PrintCode(message.what);
	printf(") {\n");
	char* name;
	type_code type;
	int32 count;
	// With B_ANY_TYPE the index runs over the fields of every type, and the first index past the
	// last field ends the loop.
	for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		for (int32 j = 0; j < count; j++) {
			const void* data;
			ssize_t size;
			message.FindData(name, type, j, &data, &size);
			printf("%*s%s[%" PRId32 "] = ", indent + 4, "", name, j);
			PrintElement(type, data, size, indent + 4);
		}
	}
	printf("%*s}\n", indent, "");
}

}	// namespace

void
BMessage::PrintToStream() const
{
	PrintMessage(*this, 0);
}
