// The typed accessors of BMessage: each one names its type code and its
// element layout and leaves the work to AddData, FindData and ReplaceData.

#include <Message.h>

#include <cstring>
#include <new>

namespace {

// Converts C++ values to and from the raw bytes a message field holds. Small templates do the work
// for plain values, and a macro stamps out the public methods on top of them; pointers, strings
// and nested messages have their own code because their stored form differs from the value passed
// in. The Find calls report a status, the Get calls turn a failure into a default, and the Set
// calls replace the first element or create the field. The sizes asserted here matter because
// these types are copied byte for byte into the elements.
static_assert(sizeof(BPoint) == 8 && sizeof(BRect) == 16 && sizeof(rgb_color) == 4
		&& sizeof(float) == 4 && sizeof(double) == 8,
	"message elements are laid out as these types are");

// How a value is stored as an element: as itself, except bools, which are
// one byte 0 or 1.
template<typename T>
struct Stored {
	// To and From must undo each other, and sizeof(Type) is the element size handed to AddData and
	// ReplaceData.
	typedef T Type;
	static Type To(T value) { return value; }
	static T From(Type stored) { return stored; }
};

// Fixes the stored size at one byte whatever sizeof(bool) is, and writes only the two values that
// AddData accepts for a bool.
template<>
struct Stored<bool> {
	typedef uint8 Type;
	static Type To(bool value) { return value ? 1 : 0; }
	static bool From(Type stored) { return stored != 0; }
};

// The element size follows from T, so an int16 is added as 2 bytes and a bool as 1. The type code
// has to be one whose elements have that size.
template<typename T>
status_t
AddValue(BMessage* message, const char* name, type_code type, T value)
{
	typename Stored<T>::Type stored = Stored<T>::To(value);
	return message->AddData(name, type, &stored, sizeof(stored), true);
}

// Leaves the caller's value alone unless the element is found.
template<typename T>
status_t
FindValue(const BMessage* message, const char* name, type_code type, int32 index, T* value)
{
	if (value == NULL)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = message->FindData(name, type, index, &data, &size);
	if (status != B_OK)
		return status;
	// The message holds only elements of the type's size.
	typename Stored<T>::Type stored;
	// Copied rather than read through a cast pointer, since the element lies in a byte array that
	// promises no alignment for T.
	memcpy(&stored, data, sizeof(stored));
	*value = Stored<T>::From(stored);
	return B_OK;
}

// Passes on the status of ReplaceData; unlike SetValue, it does not create a missing field.
template<typename T>
status_t
ReplaceValue(BMessage* message, const char* name, type_code type, int32 index, T value)
{
	typename Stored<T>::Type stored = Stored<T>::To(value);
	return message->ReplaceData(name, type, index, &stored, sizeof(stored));
}

template<typename T>
T
GetValue(const BMessage* message, const char* name, type_code type, int32 index, T defaultValue)
{
	// Left uninitialised on purpose: it is read only after FindValue returned B_OK. A missing
	// field, another type and a bad index all give the default, so callers cannot tell them apart.
	T value;
	return FindValue(message, name, type, index, &value) == B_OK ? value : defaultValue;
}

// Replaces the first element, or adds the field when there is none.
status_t
SetData(BMessage* message, const char* name, type_code type, const void* data, size_t size,
	bool fixedSize)
{
	// Only a missing field leads to an add. Other errors, such as B_BAD_TYPE, go back to the
	// caller, so a field keeps its type. Elements after the first stay: setting 9 on a field
	// holding 1, 2, 3 gives 9, 2, 3.
	status_t status = message->ReplaceData(name, type, 0, data, (ssize_t)size);
	if (status == B_NAME_NOT_FOUND)
		status = message->AddData(name, type, data, (ssize_t)size, fixedSize);
	return status;
}

template<typename T>
status_t
SetValue(BMessage* message, const char* name, type_code type, T value)
{
	typename Stored<T>::Type stored = Stored<T>::To(value);
	return SetData(message, name, type, &stored, sizeof(stored), true);
}

// Pointers are kept as 64-bit numbers, whatever the host's pointer size.
uint64
PointerValue(const void* pointer)
{
	// The step through uintptr_t widens a 32-bit address with zeros: 0xF0000000 becomes
	// 0x00000000F0000000 and is not sign-extended.
	return (uint64)(uintptr_t)pointer;
}

// Sizes the buffer first and then fills it exactly. The status of Flatten is passed on, for
// example B_NOT_ALLOWED for a message over the size limit, and the buffer should be used only
// after B_OK.
status_t
Flattened(const BMessage* message, std::vector<char>* flat)
{
	try {
		flat->resize((size_t)message->FlattenedSize());
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	return message->Flatten(flat->data(), (ssize_t)flat->size());
}

}	// namespace

// Defines six members for one value type; the forms without an index work on element 0. The class
// must declare all six with matching signatures, so a new type needs its declarations as well as a
// line below.
#define DEFINE_VALUE_ACCESSORS(Name, Type, typeCode) \
	status_t BMessage::Add##Name(const char* name, Type value) \
	{ \
		return AddValue<Type>(this, name, typeCode, value); \
	} \
	status_t BMessage::Find##Name(const char* name, Type* value) const \
	{ \
		return FindValue<Type>(this, name, typeCode, 0, value); \
	} \
	status_t BMessage::Find##Name(const char* name, int32 index, Type* value) const \
	{ \
		return FindValue<Type>(this, name, typeCode, index, value); \
	} \
	status_t BMessage::Replace##Name(const char* name, Type value) \
	{ \
		return ReplaceValue<Type>(this, name, typeCode, 0, value); \
	} \
	status_t BMessage::Replace##Name(const char* name, int32 index, Type value) \
	{ \
		return ReplaceValue<Type>(this, name, typeCode, index, value); \
	} \
	bool BMessage::Has##Name(const char* name, int32 index) const \
	{ \
		return HasData(name, typeCode, index); \
	}

// The type code and the C++ type on a line must agree in size, as FindValue copies sizeof the
// stored type without checking the size it was given.
DEFINE_VALUE_ACCESSORS(Int8, int8, B_INT8_TYPE)
DEFINE_VALUE_ACCESSORS(UInt8, uint8, B_UINT8_TYPE)
DEFINE_VALUE_ACCESSORS(Int16, int16, B_INT16_TYPE)
DEFINE_VALUE_ACCESSORS(UInt16, uint16, B_UINT16_TYPE)
DEFINE_VALUE_ACCESSORS(Int32, int32, B_INT32_TYPE)
DEFINE_VALUE_ACCESSORS(UInt32, uint32, B_UINT32_TYPE)
DEFINE_VALUE_ACCESSORS(Int64, int64, B_INT64_TYPE)
DEFINE_VALUE_ACCESSORS(UInt64, uint64, B_UINT64_TYPE)
DEFINE_VALUE_ACCESSORS(Bool, bool, B_BOOL_TYPE)
DEFINE_VALUE_ACCESSORS(Float, float, B_FLOAT_TYPE)
DEFINE_VALUE_ACCESSORS(Double, double, B_DOUBLE_TYPE)
DEFINE_VALUE_ACCESSORS(Color, rgb_color, B_RGB_COLOR_TYPE)
DEFINE_VALUE_ACCESSORS(Point, BPoint, B_POINT_TYPE)
DEFINE_VALUE_ACCESSORS(Rect, BRect, B_RECT_TYPE)

#undef DEFINE_VALUE_ACCESSORS

// Pointers

status_t
BMessage::AddPointer(const char* name, const void* pointer)
{
	// Has the same eight bytes as a uint64 but its own type code, so FindUInt64 on this field
	// fails with B_BAD_TYPE.
	return AddValue<uint64>(this, name, B_POINTER_TYPE, PointerValue(pointer));
}

status_t
BMessage::FindPointer(const char* name, void** pointer) const
{
	return FindPointer(name, 0, pointer);
}

status_t
BMessage::FindPointer(const char* name, int32 index, void** pointer) const
{
	if (pointer == NULL)
		return B_BAD_VALUE;
	// Read into a local first, so the caller's pointer changes only on success.
	uint64 value;
	status_t status = FindValue<uint64>(this, name, B_POINTER_TYPE, index, &value);
	if (status == B_OK)
		*pointer = (void*)(uintptr_t)value;
	return status;
}

status_t
BMessage::ReplacePointer(const char* name, const void* pointer)
{
	return ReplacePointer(name, 0, pointer);
}

status_t
BMessage::ReplacePointer(const char* name, int32 index, const void* pointer)
{
	return ReplaceValue<uint64>(this, name, B_POINTER_TYPE, index, PointerValue(pointer));
}

bool
BMessage::HasPointer(const char* name, int32 index) const
{
	return HasData(name, B_POINTER_TYPE, index);
}

// Strings, kept with their NUL

status_t
BMessage::AddString(const char* name, const char* string)
{
	if (string == NULL)
		return B_BAD_VALUE;
	// The NUL counts as part of the element: "abc" takes 4 bytes and an empty string 1. The field
	// is added as variable-size because strings differ in length.
	return AddData(name, B_STRING_TYPE, string, (ssize_t)strlen(string) + 1, false);
}

status_t
BMessage::AddString(const char* name, const BString& string)
{
	// The length is measured with strlen, so the stored text ends at the first NUL.
	return AddString(name, string.String());
}

status_t
BMessage::FindString(const char* name, const char** string) const
{
	return FindString(name, 0, string);
}

status_t
BMessage::FindString(const char* name, int32 index, const char** string) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_STRING_TYPE, index, &data, &size);
	// Hands out the message's own bytes, which the stored NUL makes a valid C string. The caller
	// must not free it.
	if (status == B_OK)
		*string = (const char*)data;
	return status;
}

status_t
BMessage::FindString(const char* name, BString* string) const
{
	return FindString(name, 0, string);
}

status_t
BMessage::FindString(const char* name, int32 index, BString* string) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	// The BString is touched only after the look-up succeeded.
	const char* text;
	status_t status = FindString(name, index, &text);
	if (status == B_OK)
		string->SetTo(text);
	return status;
}

status_t
BMessage::ReplaceString(const char* name, const char* string)
{
	return ReplaceString(name, 0, string);
}

status_t
BMessage::ReplaceString(const char* name, int32 index, const char* string)
{
	if (string == NULL)
		return B_BAD_VALUE;
	// The new string may be longer or shorter than the old one, since string fields record where
	// each element ends.
	return ReplaceData(name, B_STRING_TYPE, index, string, (ssize_t)strlen(string) + 1);
}

status_t
BMessage::ReplaceString(const char* name, const BString& string)
{
	return ReplaceString(name, 0, string.String());
}

status_t
BMessage::ReplaceString(const char* name, int32 index, const BString& string)
{
	return ReplaceString(name, index, string.String());
}

bool
BMessage::HasString(const char* name, int32 index) const
{
	return HasData(name, B_STRING_TYPE, index);
}

// Nested messages, kept flattened

status_t
BMessage::AddMessage(const char* name, const BMessage* message)
{
	if (message == NULL)
		return B_BAD_VALUE;
	// The field receives a snapshot, so later changes to `message` do not reach it. Flattening
	// first also means that a message can be added to itself.
	std::vector<char> flat;
	status_t status = Flattened(message, &flat);
	if (status != B_OK)
		return status;
	return AddData(name, B_MESSAGE_TYPE, flat.data(), (ssize_t)flat.size(), false);
}

status_t
BMessage::FindMessage(const char* name, BMessage* message) const
{
	return FindMessage(name, 0, message);
}

status_t
BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
	if (message == NULL)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_MESSAGE_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	// If the look-up fails, the caller's message is untouched; if unflattening fails, it is left
	// empty. On success its former contents are gone.
	return message->Unflatten((const char*)data, size);
}

status_t
BMessage::ReplaceMessage(const char* name, const BMessage* message)
{
	return ReplaceMessage(name, 0, message);
}

status_t
BMessage::ReplaceMessage(const char* name, int32 index, const BMessage* message)
{
	if (message == NULL)
		return B_BAD_VALUE;
	// The new bytes are complete before the old element is touched, so a failed flatten leaves the
	// field as it was.
	std::vector<char> flat;
	status_t status = Flattened(message, &flat);
	if (status != B_OK)
		return status;
	return ReplaceData(name, B_MESSAGE_TYPE, index, flat.data(), (ssize_t)flat.size());
}

bool
BMessage::HasMessage(const char* name, int32 index) const
{
	return HasData(name, B_MESSAGE_TYPE, index);
}

// Look-ups with a default

bool
BMessage::GetBool(const char* name, bool defaultValue) const
{
	return GetValue<bool>(this, name, B_BOOL_TYPE, 0, defaultValue);
}

// The index form needs all three arguments. GetBool(name, 2) picks the form above and reads
// element 0 with a default of true.
bool
BMessage::GetBool(const char* name, int32 index, bool defaultValue) const
{
	return GetValue<bool>(this, name, B_BOOL_TYPE, index, defaultValue);
}

int8
BMessage::GetInt8(const char* name, int8 defaultValue) const
{
	return GetValue<int8>(this, name, B_INT8_TYPE, 0, defaultValue);
}

int16
BMessage::GetInt16(const char* name, int16 defaultValue) const
{
	return GetValue<int16>(this, name, B_INT16_TYPE, 0, defaultValue);
}

// No conversion between number types takes place: a field of B_INT64_TYPE gives the default here,
// even if its value would fit.
int32
BMessage::GetInt32(const char* name, int32 defaultValue) const
{
	return GetValue<int32>(this, name, B_INT32_TYPE, 0, defaultValue);
}

int32
BMessage::GetInt32(const char* name, int32 index, int32 defaultValue) const
{
	return GetValue<int32>(this, name, B_INT32_TYPE, index, defaultValue);
}

uint32
BMessage::GetUInt32(const char* name, uint32 defaultValue) const
{
	return GetValue<uint32>(this, name, B_UINT32_TYPE, 0, defaultValue);
}

int64
BMessage::GetInt64(const char* name, int64 defaultValue) const
{
	return GetValue<int64>(this, name, B_INT64_TYPE, 0, defaultValue);
}

uint64
BMessage::GetUInt64(const char* name, uint64 defaultValue) const
{
	return GetValue<uint64>(this, name, B_UINT64_TYPE, 0, defaultValue);
}

float
BMessage::GetFloat(const char* name, float defaultValue) const
{
	return GetValue<float>(this, name, B_FLOAT_TYPE, 0, defaultValue);
}

double
BMessage::GetDouble(const char* name, double defaultValue) const
{
	return GetValue<double>(this, name, B_DOUBLE_TYPE, 0, defaultValue);
}

const void*
BMessage::GetPointer(const char* name, const void* defaultValue) const
{
	void* pointer;
	// A stored NULL counts as found and comes back as NULL, not as the default.
	return FindPointer(name, &pointer) == B_OK ? pointer : defaultValue;
}

const char*
BMessage::GetString(const char* name, const char* defaultValue) const
{
	return GetString(name, 0, defaultValue);
}

// Returns either a pointer into the message, valid until that field changes, or the caller's own
// default pointer.
const char*
BMessage::GetString(const char* name, int32 index, const char* defaultValue) const
{
	const char* string;
	return FindString(name, index, &string) == B_OK ? string : defaultValue;
}

BPoint
BMessage::GetPoint(const char* name, const BPoint& defaultValue) const
{
	return GetValue<BPoint>(this, name, B_POINT_TYPE, 0, defaultValue);
}

BRect
BMessage::GetRect(const char* name, const BRect& defaultValue) const
{
	return GetValue<BRect>(this, name, B_RECT_TYPE, 0, defaultValue);
}

rgb_color
BMessage::GetColor(const char* name, rgb_color defaultValue) const
{
	return GetValue<rgb_color>(this, name, B_RGB_COLOR_TYPE, 0, defaultValue);
}

// Setting the first element

status_t
BMessage::SetBool(const char* name, bool value)
{
	// Like the other setters, changes only element 0 of an existing field.
	return SetValue<bool>(this, name, B_BOOL_TYPE, value);
}

status_t
BMessage::SetInt32(const char* name, int32 value)
{
	return SetValue<int32>(this, name, B_INT32_TYPE, value);
}

status_t
BMessage::SetUInt32(const char* name, uint32 value)
{
	return SetValue<uint32>(this, name, B_UINT32_TYPE, value);
}

status_t
BMessage::SetInt64(const char* name, int64 value)
{
	return SetValue<int64>(this, name, B_INT64_TYPE, value);
}

status_t
BMessage::SetFloat(const char* name, float value)
{
	return SetValue<float>(this, name, B_FLOAT_TYPE, value);
}

status_t
BMessage::SetDouble(const char* name, double value)
{
	return SetValue<double>(this, name, B_DOUBLE_TYPE, value);
}

status_t
BMessage::SetString(const char* name, const char* string)
{
	// NULL is refused and does not remove the field; RemoveName does that.
	if (string == NULL)
		return B_BAD_VALUE;
	return SetData(this, name, B_STRING_TYPE, string, strlen(string) + 1, false);
}

status_t
BMessage::SetString(const char* name, const BString& string)
{
	return SetString(name, string.String());
}

status_t
BMessage::SetPointer(const char* name, const void* pointer)
{
	// Setting NULL stores the number 0, so HasPointer is still true afterwards.
	return SetValue<uint64>(this, name, B_POINTER_TYPE, PointerValue(pointer));
}

status_t
BMessage::SetPoint(const char* name, const BPoint& value)
{
	return SetValue<BPoint>(this, name, B_POINT_TYPE, value);
}

status_t
BMessage::SetRect(const char* name, const BRect& value)
{
	return SetValue<BRect>(this, name, B_RECT_TYPE, value);
}

// An existing field of this name but another type is not converted; the error comes back and the
// field stays as it was.
status_t
BMessage::SetColor(const char* name, rgb_color value)
{
	return SetValue<rgb_color>(this, name, B_RGB_COLOR_TYPE, value);
}
