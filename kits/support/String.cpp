/*
 * Implements a text class over a std::string, with lengths and offsets in bytes, not characters.
 * Most editing methods return the object itself so that calls can be chained, and many overloads
 * lead to a few that do the work, such as SetTo(), operator+=, Insert() and the Replace methods.
 * NULL text is accepted and treated as empty or as nothing to do, while searches report it as
 * B_BAD_VALUE. Offsets out of range are either clamped or make the call a no-op, depending on the
 * method.
 */
#include <String.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Clamps an (offset, length) pair to a text of the given size.
void
Clamp(size_t size, int32& from, int32& length)
{
	// Both arguments are changed in place. For size 10, (8, 5) becomes (8, 2) and (12, 5) becomes
	// (10, 0). A negative start moves to 0 without shortening the length.
	if (from < 0)
		from = 0;
	if ((size_t)from > size)
		from = (int32)size;
	if (length < 0)
		length = 0;
	if ((size_t)from + (size_t)length > size)
		length = (int32)(size - (size_t)from);
}

int32
Found(size_t position)
{
	// Turns the string library's "not found" value into an error code, so callers must test for a
	// negative result, not for 0, which is a valid offset.
	return position == std::string::npos ? B_ERROR : (int32)position;
}

size_t
BoundedLength(const char* string, int32 maxLength)
{
	if (string == NULL || maxLength <= 0)
		return 0;
	// Looks no further than maxLength bytes, so the text needs no terminator within that range.
	// "abc" gives 3 for a limit of 10 and 2 for a limit of 2.
	const void* nul = memchr(string, '\0', (size_t)maxLength);
	return nul != NULL ? (size_t)((const char*)nul - string) : (size_t)maxLength;
}

}	// namespace


BString::BString() = default;

BString::BString(const char* string)
{
	SetTo(string);
}

BString::BString(const char* string, int32 maxLength)
{
	SetTo(string, maxLength);
}

BString::BString(const BString& other) = default;
BString::BString(BString&& other) noexcept = default;
BString::~BString() = default;

int32
BString::CountChars() const
{
	int32 count = 0;
	for (unsigned char c : fText) {
		// Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx.
		// The two bytes C3 A9 count once, as only A9 masks to 0x80.
		if ((c & 0xC0) != 0x80)
			count++;
	}
	return count;
}

BString& BString::operator=(const BString& other) = default;
BString& BString::operator=(BString&& other) noexcept = default;

BString&
BString::operator=(const char* string)
{
	return SetTo(string);
}

BString&
BString::operator=(char c)
{
	fText.assign(1, c);
	return *this;
}

BString&
BString::SetTo(const char* string)
{
	// assign() must not be given NULL, so that case empties the text instead.
	if (string == NULL)
		fText.clear();
	else
		fText.assign(string);
	return *this;
}

BString&
BString::SetTo(const char* string, int32 maxLength)
{
	// BoundedLength() returns 0 for NULL; the empty literal only gives assign() a valid pointer.
	fText.assign(string == NULL ? "" : string, BoundedLength(string, maxLength));
	return *this;
}

BString&
BString::SetTo(const BString& other)
{
	fText = other.fText;
	return *this;
}

BString&
BString::SetTo(char c, int32 count)
{
	// A count of zero or less leaves the text empty, whereas Append() with such a count changes
	// nothing.
	fText.assign(count > 0 ? (size_t)count : 0, c);
	return *this;
}

BString&
BString::operator+=(const BString& other)
{
	fText += other.fText;
	return *this;
}

BString&
BString::operator+=(const char* string)
{
	if (string != NULL)
		fText += string;
	return *this;
}

BString&
BString::operator+=(char c)
{
	fText += c;
	return *this;
}

BString&
BString::Append(const BString& other)
{
	return *this += other;
}

BString&
BString::Append(const char* string)
{
	return *this += string;
}

BString&
BString::Append(const char* string, int32 length)
{
	if (string != NULL)
		fText.append(string, BoundedLength(string, length));
	return *this;
}

BString&
BString::Append(char c, int32 count)
{
	if (count > 0)
		fText.append((size_t)count, c);
	return *this;
}

BString&
BString::Prepend(const char* string)
{
	if (string != NULL)
		fText.insert(0, string);
	return *this;
}

BString&
BString::Prepend(const BString& other)
{
	fText.insert(0, other.fText);
	return *this;
}

BString&
BString::Prepend(const char* string, int32 length)
{
	if (string != NULL)
		fText.insert(0, string, BoundedLength(string, length));
	return *this;
}

BString&
BString::Prepend(char c, int32 count)
{
	if (count > 0)
		fText.insert((size_t)0, (size_t)count, c);
	return *this;
}

BString&
BString::Insert(const char* string, int32 position)
{
	if (string == NULL)
		return *this;
	return Insert(string, (int32)strlen(string), position);
}

BString&
BString::Insert(const char* string, int32 length, int32 position)
{
	// A position equal to the size appends. Beyond that the text is left alone, with no clamping.
	if (string == NULL || position < 0 || (size_t)position > fText.size())
		return *this;
	fText.insert((size_t)position, string, BoundedLength(string, length));
	return *this;
}

BString&
BString::Insert(char c, int32 count, int32 position)
{
	if (count <= 0 || position < 0 || (size_t)position > fText.size())
		return *this;
	fText.insert((size_t)position, (size_t)count, c);
	return *this;
}

BString&
BString::Truncate(int32 newLength, bool)
{
	// Only ever shortens: a negative length empties the text, and one past the end does nothing.
	if (newLength < 0)
		newLength = 0;
	if ((size_t)newLength < fText.size())
		fText.resize((size_t)newLength);
	return *this;
}

BString&
BString::Remove(int32 from, int32 length)
{
	// Thanks to the clamping, erase() can't throw for a bad offset. Remove(3, 10) on "hello"
	// leaves "hel".
	Clamp(fText.size(), from, length);
	fText.erase((size_t)from, (size_t)length);
	return *this;
}

BString&
BString::RemoveFirst(const char* string)
{
	// Removal is replacement by empty text, so NULL and empty search strings are ignored there.
	return ReplaceFirst(string, "");
}

BString&
BString::RemoveLast(const char* string)
{
	return ReplaceLast(string, "");
}

BString&
BString::RemoveAll(const char* string)
{
	return ReplaceAll(string, "");
}

BString&
BString::RemoveSet(const char* setOfCharsToRemove)
{
	if (setOfCharsToRemove == NULL)
		return *this;
	std::string kept;
	for (char c : fText) {
		// strchr() also finds the terminator of the set, so a NUL inside the text would seem to
		// match; the second test keeps it.
		if (strchr(setOfCharsToRemove, c) == NULL || c == '\0')
			kept += c;
	}
	fText.swap(kept);
	return *this;
}

BString&
BString::ReplaceFirst(char replaceThis, char withThis)
{
	size_t position = fText.find(replaceThis);
	if (position != std::string::npos)
		fText[position] = withThis;
	return *this;
}

BString&
BString::ReplaceLast(char replaceThis, char withThis)
{
	size_t position = fText.rfind(replaceThis);
	if (position != std::string::npos)
		fText[position] = withThis;
	return *this;
}

BString&
BString::ReplaceAll(char replaceThis, char withThis, int32 fromOffset)
{
	// A negative offset starts at 0, and one past the end skips the loop.
	for (size_t i = fromOffset > 0 ? (size_t)fromOffset : 0; i < fText.size(); i++) {
		if (fText[i] == replaceThis)
			fText[i] = withThis;
	}
	return *this;
}

BString&
BString::ReplaceFirst(const char* replaceThis, const char* withThis)
{
	if (replaceThis == NULL || *replaceThis == '\0' || withThis == NULL)
		return *this;
	size_t position = fText.find(replaceThis);
	if (position != std::string::npos)
		fText.replace(position, strlen(replaceThis), withThis);
	return *this;
}

BString&
BString::ReplaceLast(const char* replaceThis, const char* withThis)
{
	if (replaceThis == NULL || *replaceThis == '\0' || withThis == NULL)
		return *this;
	size_t position = fText.rfind(replaceThis);
	if (position != std::string::npos)
		fText.replace(position, strlen(replaceThis), withThis);
	return *this;
}

BString&
BString::ReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset)
{
	// An empty search text must be refused: it matches at every position, and the loop below would
	// never end.
	if (replaceThis == NULL || *replaceThis == '\0' || withThis == NULL)
		return *this;
	size_t from = strlen(replaceThis);
	size_t to = strlen(withThis);
	size_t position = fromOffset > 0 ? (size_t)fromOffset : 0;
	while ((position = fText.find(replaceThis, position)) != std::string::npos) {
		fText.replace(position, from, withThis);
		// Steps over the inserted text so that it isn't searched again. Replacing "a" with "aa" in
		// "aba" gives "aabaa" and stops, although the new text contains the old.
		position += to;
	}
	return *this;
}

BString&
BString::ReplaceSet(const char* setOfChars, char with)
{
	if (setOfChars == NULL)
		return *this;
	for (char& c : fText) {
		// The NUL test comes first because strchr() would find the set's own terminator.
		if (c != '\0' && strchr(setOfChars, c) != NULL)
			c = with;
	}
	return *this;
}

BString&
BString::CopyInto(BString& into, int32 fromOffset, int32 length) const
{
	Clamp(fText.size(), fromOffset, length);
	// When copying into itself, the part is built as a separate string first and then replaces the
	// text.
	if (&into != this)
		into.fText.assign(fText, (size_t)fromOffset, (size_t)length);
	else
		into.fText = fText.substr((size_t)fromOffset, (size_t)length);
	return into;
}

void
BString::CopyInto(char* into, int32 fromOffset, int32 length) const
{
	if (into == NULL)
		return;
	Clamp(fText.size(), fromOffset, length);
	// No terminator is written. The buffer needs room for the clamped length, and the caller has
	// to add a NUL if it wants a C string.
	memcpy(into, fText.data() + fromOffset, (size_t)length);
}

BString&
BString::MoveInto(BString& into, int32 from, int32 length)
{
	// The copy has to come before the removal. CopyInto() clamps its own copies of the numbers, so
	// with another string as target Remove() cuts out exactly the part that was copied.
	CopyInto(into, from, length);
	Remove(from, length);
	return into;
}

int32
BString::FindFirst(const BString& string) const
{
	return Found(fText.find(string.fText));
}

int32
BString::FindFirst(const char* string) const
{
	return string == NULL ? B_BAD_VALUE : Found(fText.find(string));
}

int32
BString::FindFirst(const char* string, int32 fromOffset) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	// A negative offset searches from the start; one past the end finds nothing, unlike a bad
	// index that fails separately.
	return Found(fText.find(string, fromOffset > 0 ? (size_t)fromOffset : 0));
}

int32
BString::FindFirst(char c) const
{
	return Found(fText.find(c));
}

int32
BString::FindFirst(char c, int32 fromOffset) const
{
	return Found(fText.find(c, fromOffset > 0 ? (size_t)fromOffset : 0));
}

int32
BString::FindLast(const BString& string) const
{
	return Found(fText.rfind(string.fText));
}

int32
BString::FindLast(const char* string) const
{
	return string == NULL ? B_BAD_VALUE : Found(fText.rfind(string));
}

int32
BString::FindLast(const char* string, int32 beforeOffset) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	if (beforeOffset <= 0)
		return B_ERROR;
	// rfind() takes the last allowed start, hence the minus 1. The match must start before
	// beforeOffset but may run past it: in "abab", looking for "ab" before 3 gives 2, and before 2
	// gives 0.
	return Found(fText.rfind(string, (size_t)beforeOffset - 1));
}

int32
BString::FindLast(char c) const
{
	return Found(fText.rfind(c));
}

int32
BString::FindLast(char c, int32 beforeOffset) const
{
	if (beforeOffset <= 0)
		return B_ERROR;
	return Found(fText.rfind(c, (size_t)beforeOffset - 1));
}

int32
BString::IFindFirst(const char* string) const
{
	if (string == NULL)
		return B_BAD_VALUE;
	// Works on lowered copies, so neither text changes. Case is changed byte by byte, which keeps
	// the offset valid for the original text.
	BString lower(*this);
	BString needle(string);
	return lower.ToLower().FindFirst(needle.ToLower());
}

int
BString::Compare(const BString& other) const
{
	// strcmp() stops at the first NUL, so anything after one inside the text plays no part in the
	// comparison.
	return strcmp(String(), other.String());
}

int
BString::Compare(const char* string) const
{
	return strcmp(String(), string == NULL ? "" : string);
}

int
BString::Compare(const char* string, int32 length) const
{
	// A length of zero or less compares nothing and reports equality.
	return strncmp(String(), string == NULL ? "" : string, length > 0 ? (size_t)length : 0);
}

int
BString::ICompare(const BString& other) const
{
	return strcasecmp(String(), other.String());
}

int
BString::ICompare(const char* string) const
{
	return strcasecmp(String(), string == NULL ? "" : string);
}

bool
BString::operator==(const char* string) const
{
	// Compare() takes NULL as empty text, so an empty string equals NULL.
	return Compare(string) == 0;
}

char
BString::ByteAt(int32 index) const
{
	// A NUL stored in the text gives the same result as a bad index.
	if (index < 0 || (size_t)index >= fText.size())
		return '\0';
	return fText[(size_t)index];
}

BString&
BString::ToLower()
{
	// The cast matters, because passing a negative char to tolower() is undefined. Working on
	// single bytes, it can't convert multibyte UTF-8 characters.
	for (char& c : fText)
		c = (char)tolower((unsigned char)c);
	return *this;
}

BString&
BString::ToUpper()
{
	for (char& c : fText)
		c = (char)toupper((unsigned char)c);
	return *this;
}

BString&
BString::Capitalize()
{
	// Lowers everything first, so "hELLO wORLD" becomes "Hello world"; only the first byte is
	// raised.
	ToLower();
	if (!fText.empty())
		fText[0] = (char)toupper((unsigned char)fText[0]);
	return *this;
}

BString&
BString::CharacterEscape(const char* setOfCharsToEscape, char escapeWith)
{
	if (setOfCharsToEscape == NULL)
		return *this;
	std::string escaped;
	for (char c : fText) {
		// The escape character itself is escaped only if it is in the set. Leave it out and
		// CharacterDeescape() can't restore text that already contained it.
		if (c != '\0' && strchr(setOfCharsToEscape, c) != NULL)
			escaped += escapeWith;
		escaped += c;
	}
	fText.swap(escaped);
	return *this;
}

BString&
BString::CharacterEscape(const char* original, const char* setOfCharsToEscape, char escapeWith)
{
	// Replaces the current text with the original before escaping it in place.
	SetTo(original);
	return CharacterEscape(setOfCharsToEscape, escapeWith);
}

BString&
BString::CharacterDeescape(char escapeChar)
{
	std::string plain;
	for (size_t i = 0; i < fText.size(); i++) {
		// Drops the escape character and keeps the next one unseen, so a doubled escape yields
		// one. An escape at the very end has nothing to protect and stays.
		if (fText[i] == escapeChar && i + 1 < fText.size())
			i++;
		plain += fText[i];
	}
	fText.swap(plain);
	return *this;
}

char*
BString::LockBuffer(int32 maxLength)
{
	// Grows the text to maxLength so that the caller can write into it, padding with NULs. It
	// never shrinks, and UnlockBuffer() must follow to cut the padding off. Other edits in between
	// may invalidate the pointer.
	if (maxLength > 0 && (size_t)maxLength > fText.size())
		fText.resize((size_t)maxLength, '\0');
	return fText.data();
}

BString&
BString::UnlockBuffer(int32 length)
{
	// A negative length means the text ends at the first NUL. The search is bounded by the size,
	// so a completely filled buffer is fine.
	if (length < 0)
		length = (int32)strnlen(fText.data(), fText.size());
	else if ((size_t)length > fText.size())
		length = (int32)fText.size();
	// After LockBuffer(64) and writing "abc" with its terminator, a length of 10 first cuts to 10
	// bytes and then to 3.
	fText.resize((size_t)length);
	// A NUL written into the buffer ends the text.
	fText.resize(strnlen(fText.data(), fText.size()));
	return *this;
}

BString&
BString::operator<<(const char* string)
{
	return *this += string;
}

BString&
BString::operator<<(const BString& string)
{
	return *this += string;
}

BString&
BString::operator<<(char c)
{
	return *this += c;
}

// Each integer type has its own overload, since a missing one would make the call ambiguous.
// Numbers are appended in decimal, while a char goes in as a character.
BString&
BString::operator<<(int value)
{
	fText += std::to_string(value);
	return *this;
}

BString&
BString::operator<<(unsigned int value)
{
	fText += std::to_string(value);
	return *this;
}

BString&
BString::operator<<(long value)
{
	fText += std::to_string(value);
	return *this;
}

BString&
BString::operator<<(unsigned long value)
{
	fText += std::to_string(value);
	return *this;
}

BString&
BString::operator<<(long long value)
{
	fText += std::to_string(value);
	return *this;
}

BString&
BString::operator<<(unsigned long long value)
{
	fText += std::to_string(value);
	return *this;
}

BString&
BString::operator<<(float value)
{
	return *this << (double)value;
}

BString&
BString::operator<<(double value)
{
	char buffer[64];
	// Always two decimals, so 2.5 is appended as "2.50"; snprintf() keeps the output within the
	// buffer.
	snprintf(buffer, sizeof(buffer), "%.2f", value);
	fText += buffer;
	return *this;
}

BString
operator+(const BString& a, const BString& b)
{
	// Adds to a copy, so neither operand changes.
	BString result(a);
	return result += b;
}

BString
operator+(const BString& a, const char* b)
{
	BString result(a);
	return result += b;
}

BString
operator+(const char* a, const BString& b)
{
	// The constructor turns NULL into empty text, so a NULL left side simply yields b.
	BString result(a);
	return result += b;
}

bool
operator==(const char* a, const BString& b)
{
	// Swaps the operands to reach the member comparison, which also handles NULL.
	return b == a;
}

bool
operator!=(const char* a, const BString& b)
{
	return !(b == a);
}
