// The message and its field store: adding, finding, replacing and removing
// elements by name and index, and what can be asked about the fields. The
// typed accessors are in MessageFields.cpp, flattening in
// MessageFlattening.cpp and the rules of the flattened form in
// MessageFormat.cpp.

#include <Message.h>

#include <cctype>
#include <cstring>
#include <new>

#include "MessageDelivery.h"
#include "MessageFormat.h"

const ssize_t BMessage::kMaxFlattenedSize;
const int32 BMessage::kMaxNesting;

namespace {

const char* const kSpecifiersField = "specifiers";

// A name of exactly B_FIELD_NAME_LENGTH bytes still passes, and so does an empty one; only NULL
// and longer names are refused.
bool
IsValidName(const char* name)
{
	return name != NULL && strlen(name) <= B_FIELD_NAME_LENGTH;
}

}	// namespace

// Fixed-size elements are packed, so 12 bytes of 4-byte items make 3; AddData() refuses an item
// size of 0, which would divide by zero here. Variable-size fields keep one end offset per
// element.
int32
BMessage::Field::Count() const
{
	return fixedSize ? (int32)(data.size() / itemSize) : (int32)ends.size();
}

// Elements of 3, 5 and 2 bytes have the ends 3, 8 and 10, so element 1 starts at 3 and is 5 bytes
// long. The index is not checked here; callers have to keep it below Count().
const uint8*
BMessage::Field::Item(int32 index, size_t* size) const
{
	if (fixedSize) {
		*size = itemSize;
		return data.data() + (size_t)index * itemSize;
	}
	size_t start = index == 0 ? 0 : ends[(size_t)index - 1];
	*size = ends[(size_t)index] - start;
	return data.data() + start;
}

BMessage::BMessage()
	:
	what(0),
	fDelivery(NULL)
{
}

BMessage::BMessage(uint32 what)
	:
	what(what),
	fDelivery(NULL)
{
}

// A copy is a new message that was never delivered: the delivery record
// stays with the original.
BMessage::BMessage(const BMessage& other)
	:
	what(other.what),
	fFields(other.fFields),
	fDelivery(NULL)
{
}

BMessage::~BMessage()
{
	delete fDelivery;
}

BMessage&
BMessage::operator=(const BMessage& other)
{
	// Assigning a message to itself must leave it alone, above all its delivery record, which this
	// branch drops.
	if (this != &other) {
		what = other.what;
		fFields = other.fFields;
		kit::MessageAccess::ClearDelivery(*this);
	}
	return *this;
}

void
BMessage::_Clear()
{
	what = 0;
	fFields.clear();
	kit::MessageAccess::ClearDelivery(*this);
}

// AddData() and Rename() keep field names unique, so the first match decides: a wrong type ends
// the search with B_BAD_TYPE instead of looking further. The status is set on every path. The
// result points into fFields and goes stale when a field is added or removed.
const BMessage::Field*
BMessage::_FindField(const char* name, type_code type, status_t* status) const
{
	if (name == NULL) {
		*status = B_BAD_VALUE;
		return NULL;
	}
	for (const Field& field : fFields) {
		if (field.name != name)
			continue;
		if (type != B_ANY_TYPE && field.type != type) {
			*status = B_BAD_TYPE;
			return NULL;
		}
		*status = B_OK;
		return &field;
	}
	*status = B_NAME_NOT_FOUND;
	return NULL;
}

BMessage::Field*
BMessage::_FindField(const char* name, type_code type, status_t* status)
{
	return const_cast<Field*>(static_cast<const BMessage*>(this)->_FindField(name, type, status));
}

status_t
BMessage::GetInfo(type_code typeRequested, int32 index, char** nameFound, type_code* typeFound,
	int32* countFound) const
{
	if (index < 0)
		return B_BAD_INDEX;
	bool typeSeen = false;
	for (const Field& field : fFields) {
		if (typeRequested != B_ANY_TYPE && field.type != typeRequested)
			continue;
		typeSeen = true;
		// The index counts matching fields only. With fields of type int32, string, int32 and
		// index 1 for int32, the first match lowers the index to 0, the string is skipped and the
		// third field is reported.
		if (index-- > 0)
			continue;
		// Not a copy: the pointer is into the field's own name and lasts no longer than that.
		if (nameFound != NULL)
			*nameFound = const_cast<char*>(field.name.c_str());
		if (typeFound != NULL)
			*typeFound = field.type;
		if (countFound != NULL)
			*countFound = field.Count();
		return B_OK;
	}
	// B_BAD_INDEX means the type exists but has too few fields; an empty message gives B_BAD_TYPE,
	// even for B_ANY_TYPE.
	return typeSeen ? B_BAD_INDEX : B_BAD_TYPE;
}

status_t
BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const
{
	status_t status;
	const Field* field = _FindField(name, B_ANY_TYPE, &status);
	if (field == NULL)
		return status;
	if (typeFound != NULL)
		*typeFound = field->type;
	if (countFound != NULL)
		*countFound = field->Count();
	return B_OK;
}

status_t
BMessage::GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const
{
	status_t status;
	const Field* field = _FindField(name, B_ANY_TYPE, &status);
	if (field == NULL)
		return status;
	if (typeFound != NULL)
		*typeFound = field->type;
	if (fixedSize != NULL)
		*fixedSize = field->fixedSize;
	return B_OK;
}

int32
BMessage::CountNames(type_code type) const
{
	int32 count = 0;
	for (const Field& field : fFields) {
		if (type == B_ANY_TYPE || field.type == type)
			count++;
	}
	return count;
}

bool
BMessage::IsEmpty() const
{
	return fFields.empty();
}

// System codes are an underscore and three upper-case letters ('_QRQ').
bool
BMessage::IsSystem() const
{
	char code[4] = { (char)(what >> 24), (char)(what >> 16), (char)(what >> 8), (char)what };
	// isupper() takes values of unsigned char, so the casts keep a byte above 127 from going in
	// negative.
	return code[0] == '_' && isupper((uint8)code[1]) && isupper((uint8)code[2])
		&& isupper((uint8)code[3]);
}

bool
BMessage::IsReply() const
{
	return fDelivery != NULL && (fDelivery->flags & Delivery::kIsReply) != 0;
}

status_t
BMessage::Rename(const char* oldEntry, const char* newEntry)
{
	if (oldEntry == NULL || !IsValidName(newEntry))
		return B_BAD_VALUE;
	status_t status;
	Field* field = _FindField(oldEntry, B_ANY_TYPE, &status);
	if (field == NULL)
		return status;
	// Checked before the clash test, which would otherwise find the field itself and report
	// B_NAME_IN_USE.
	if (field->name == newEntry)
		return B_OK;
	if (_FindField(newEntry, B_ANY_TYPE, &status) != NULL)
		return B_NAME_IN_USE;
	field->name = newEntry;
	return B_OK;
}

status_t
BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
	bool isFixedSize, int32 count)
{
	// `count` is only a hint for preallocation; arrays grow as needed.
	if (!IsValidName(name) || data == NULL || numBytes < 0)
		return B_BAD_VALUE;
	const uint8* bytes = (const uint8*)data;
	size_t size = (size_t)numBytes;
	// Only what reads back is accepted.
	if (kit::CheckMessageElement(type, bytes, size, 0) != B_OK)
		return B_BAD_VALUE;

	status_t status;
	// Looked up by name alone, so that adding another type to an existing name is refused and
	// cannot make a second field with that name.
	Field* field = _FindField(name, B_ANY_TYPE, &status);
	bool created = false;
	try {
		if (field == NULL) {
			// Zero-sized elements of a fixed-size field would take no room at
			// all when flattened.
			if (isFixedSize && size == 0)
				return B_BAD_VALUE;
			field = &fFields.emplace_back();
			created = true;
			field->name = name;
			field->type = type;
			field->fixedSize = isFixedSize;
			field->itemSize = isFixedSize ? size : 0;
		} else if (field->type != type) {
			return B_BAD_TYPE;
		} else if (field->fixedSize && size != field->itemSize) {
			return B_BAD_VALUE;
		}
		// An existing field's own layout decides here, not isFixedSize. Reserving inside the try
		// block means the push_back() after it cannot throw, so data and ends stay in step.
		if (!field->fixedSize)
			field->ends.reserve(field->ends.size() + 1);
		// The value may be one of this field's own (a string found in it).
		if (!field->data.empty() && bytes >= field->data.data()
			&& bytes < field->data.data() + field->data.size()) {
			// Growing the vector may move its storage and leave bytes dangling, hence the copy
			// first.
			std::vector<uint8> copy(bytes, bytes + size);
			field->data.insert(field->data.end(), copy.begin(), copy.end());
		} else {
			field->data.insert(field->data.end(), bytes, bytes + size);
		}
	} catch (const std::bad_alloc&) {
		if (created)
			fFields.pop_back();
		return B_NO_MEMORY;
	}
	if (!field->fixedSize)
		field->ends.push_back(field->data.size());
	return B_OK;
}

status_t
BMessage::FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}

status_t
BMessage::FindData(const char* name, type_code type, int32 index, const void** data,
	ssize_t* numBytes) const
{
	if (data == NULL || numBytes == NULL)
		return B_BAD_VALUE;
	status_t status;
	const Field* field = _FindField(name, type, &status);
	if (field == NULL)
		return status;
	if (index < 0 || index >= field->Count())
		return B_BAD_INDEX;
	// The caller gets a pointer into the field's storage, valid until that field is changed or
	// removed.
	size_t size;
	*data = field->Item(index, &size);
	*numBytes = (ssize_t)size;
	return B_OK;
}

bool
BMessage::HasData(const char* name, type_code type, int32 index) const
{
	const void* data;
	ssize_t size;
	return FindData(name, type, index, &data, &size) == B_OK;
}

status_t
BMessage::ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes)
{
	return ReplaceData(name, type, 0, data, numBytes);
}

status_t
BMessage::ReplaceData(const char* name, type_code type, int32 index, const void* data,
	ssize_t numBytes)
{
	if (data == NULL || numBytes < 0)
		return B_BAD_VALUE;
	status_t status;
	Field* field = _FindField(name, type, &status);
	if (field == NULL)
		return status;
	if (index < 0 || index >= field->Count())
		return B_BAD_INDEX;
	const uint8* bytes = (const uint8*)data;
	size_t size = (size_t)numBytes;
	// Checks against field->type because the caller may have passed B_ANY_TYPE.
	if (kit::CheckMessageElement(field->type, bytes, size, 0) != B_OK
		|| (field->fixedSize && size != field->itemSize))
		return B_BAD_VALUE;

	size_t oldSize;
	size_t start = (size_t)(field->Item(index, &oldSize) - field->data.data());
	if (size == oldSize) {
		// memmove() because the new value may overlap the old one in this field.
		memmove(field->data.data() + start, bytes, size);
		return B_OK;
	}
	// Only variable-size elements change their size.
	try {
		// Built aside and swapped in, so the field is untouched if memory runs out, and bytes may
		// point into the old data while it is read.
		std::vector<uint8> replaced;
		replaced.reserve(field->data.size() - oldSize + size);
		replaced.insert(replaced.end(), field->data.begin(), field->data.begin() + start);
		replaced.insert(replaced.end(), bytes, bytes + size);
		replaced.insert(replaced.end(), field->data.begin() + start + oldSize, field->data.end());
		field->data.swap(replaced);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	// The replaced element and those after it shift by the difference: with ends 3, 8, 10, turning
	// element 1 from 5 bytes into 2 gives 3, 5, 7. Subtracting first cannot go below zero, as each
	// of these ends is at least oldSize.
	for (size_t i = (size_t)index; i < field->ends.size(); i++)
		field->ends[i] = field->ends[i] - oldSize + size;
	return B_OK;
}

status_t
BMessage::RemoveData(const char* name, int32 index)
{
	status_t status;
	Field* field = _FindField(name, B_ANY_TYPE, &status);
	if (field == NULL)
		return status;
	int32 count = field->Count();
	if (index < 0 || index >= count)
		return B_BAD_INDEX;
	// A field goes with its last element, so removing data does not leave one with a count of 0.
	if (count == 1)
		return RemoveName(name);
	size_t size;
	size_t start = (size_t)(field->Item(index, &size) - field->data.data());
	field->data.erase(field->data.begin() + start, field->data.begin() + start + size);
	// Removing element 1 from ends 3, 8, 10 leaves 3, 10, and taking its 5 bytes off the later end
	// gives 3, 5.
	if (!field->fixedSize) {
		field->ends.erase(field->ends.begin() + index);
		for (size_t i = (size_t)index; i < field->ends.size(); i++)
			field->ends[i] -= size;
	}
	return B_OK;
}

status_t
BMessage::RemoveName(const char* name)
{
	status_t status;
	const Field* field = _FindField(name, B_ANY_TYPE, &status);
	if (field == NULL)
		return status;
	fFields.erase(fFields.begin() + (field - fFields.data()));
	return B_OK;
}

// Removes the fields; the code and the delivery record stay.
status_t
BMessage::MakeEmpty()
{
	fFields.clear();
	return B_OK;
}

// Compares fields only: the top-level what codes are not looked at, while those of nested messages
// are when deep is set.
bool
BMessage::HasSameData(const BMessage& other, bool ignoreFieldOrder, bool deep) const
{
	if (this == &other)
		return true;
	if (fFields.size() != other.fFields.size())
		return false;
	for (size_t i = 0; i < fFields.size(); i++) {
		const Field& field = fFields[i];
		status_t status;
		// With equal field counts and unique names, finding each of this message's fields in the
		// other one is enough; no search the other way is needed. In strict order the field at the
		// same position is taken, and its name is compared next.
		const Field* otherField = ignoreFieldOrder
			? other._FindField(field.name.c_str(), B_ANY_TYPE, &status) : &other.fFields[i];
		if (otherField == NULL || otherField->name != field.name || otherField->type != field.type)
			return false;
		int32 count = field.Count();
		if (otherField->Count() != count)
			return false;
		for (int32 j = 0; j < count; j++) {
			size_t size, otherSize;
			const uint8* item = field.Item(j, &size);
			const uint8* otherItem = otherField->Item(j, &otherSize);
			// Flattened bytes can differ for messages that hold the same fields in another order,
			// so the deep comparison unflattens both. Data that fails to unflatten counts as
			// different.
			if (deep && field.type == B_MESSAGE_TYPE) {
				BMessage nested, otherNested;
				if (nested.Unflatten((const char*)item, (ssize_t)size) != B_OK
					|| otherNested.Unflatten((const char*)otherItem, (ssize_t)otherSize) != B_OK
					|| nested.what != otherNested.what
					|| !nested.HasSameData(otherNested, ignoreFieldOrder, true))
					return false;
			} else if (size != otherSize || memcmp(item, otherItem, size) != 0) {
				return false;
			}
		}
	}
	return true;
}

// Specifiers are messages in the array "specifiers"; the current one is the
// last, and popping it removes it.
status_t
BMessage::AddSpecifier(const char* property)
{
	if (property == NULL)
		return B_BAD_VALUE;
	BMessage specifier(B_DIRECT_SPECIFIER);
	specifier.AddString("property", property);
	return AddSpecifier(&specifier);
}

status_t
BMessage::AddSpecifier(const char* property, int32 index)
{
	if (property == NULL)
		return B_BAD_VALUE;
	BMessage specifier(B_INDEX_SPECIFIER);
	specifier.AddString("property", property);
	specifier.AddInt32("index", index);
	return AddSpecifier(&specifier);
}

status_t
BMessage::AddSpecifier(const char* property, const char* name)
{
	if (property == NULL || name == NULL)
		return B_BAD_VALUE;
	BMessage specifier(B_NAME_SPECIFIER);
	specifier.AddString("property", property);
	specifier.AddString("name", name);
	return AddSpecifier(&specifier);
}

status_t
BMessage::AddSpecifier(const BMessage* specifier)
{
	return AddMessage(kSpecifiersField, specifier);
}

status_t
BMessage::GetCurrentSpecifier(int32* index, BMessage* specifier, int32* what,
	const char** property) const
{
	status_t status;
	const Field* field = _FindField(kSpecifiersField, B_MESSAGE_TYPE, &status);
	if (field == NULL)
		return B_BAD_SCRIPT_SYNTAX;
	int32 current = field->Count() - 1;
	size_t size;
	const uint8* data = field->Item(current, &size);
	BMessage local;
	BMessage* target = specifier != NULL ? specifier : &local;
	// index, what and property are written only after this succeeds.
	status = target->Unflatten((const char*)data, (ssize_t)size);
	if (status != B_OK)
		return status;
	if (index != NULL)
		*index = current;
	if (what != NULL)
		*what = (int32)target->what;
	// Searched in the flattened bytes this message holds, since a string from local would dangle
	// after the return.
	if (property != NULL)
		*property = kit::FindFlattenedString(data, size, "property");
	return B_OK;
}

bool
BMessage::HasSpecifiers() const
{
	return HasData(kSpecifiersField, B_MESSAGE_TYPE);
}

status_t
BMessage::PopSpecifier()
{
	status_t status;
	const Field* field = _FindField(kSpecifiersField, B_MESSAGE_TYPE, &status);
	if (field == NULL)
		return B_BAD_VALUE;
	// Popping the only specifier removes the whole field, after which HasSpecifiers() is false and
	// another pop returns B_BAD_VALUE.
	return RemoveData(kSpecifiersField, field->Count() - 1);
}
