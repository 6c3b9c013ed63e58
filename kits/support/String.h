/*
 * Keeps a text in one std::string and offers it through an interface of int32 lengths and byte
 * offsets. Comparisons and accessors are inline on that string. Calls that change the text hand
 * back a BString reference, so they can be chained, while searches answer with an offset or
 * B_ERROR. LockBuffer and UnlockBuffer form a pair: the first opens the bytes for direct writing,
 * the second settles the length afterwards.
 */
#ifndef _B_STRING_H
#define _B_STRING_H

#include <string>

#include <SupportDefs.h>

// A byte string. Lengths and offsets count bytes; a BString never holds a
// NUL byte of its own, so String() is always its whole text.
class BString {
public:
	BString();
	// NULL is accepted and gives an empty string.
	BString(const char* string);
	BString(const char* string, int32 maxLength);
	BString(const BString& other);
	// Being noexcept lets containers such as std::vector move strings when they grow instead of
	// copying them.
	BString(BString&& other) noexcept;
	~BString();

	// The pointer belongs to fText, so it is good only until the string is changed or destroyed.
	const char* String() const { return fText.c_str(); }
	int32 Length() const { return (int32)fText.size(); }
	bool IsEmpty() const { return fText.empty(); }
	int32 CountChars() const;

	BString& operator=(const BString& other);
	BString& operator=(BString&& other) noexcept;
	BString& operator=(const char* string);
	BString& operator=(char c);
	BString& SetTo(const char* string);
	// maxLength is an upper bound: "abcdef" with 3 gives "abc".
	BString& SetTo(const char* string, int32 maxLength);
	BString& SetTo(const BString& other);
	BString& SetTo(char c, int32 count);

	BString& operator+=(const BString& other);
	BString& operator+=(const char* string);
	BString& operator+=(char c);
	BString& Append(const BString& other);
	BString& Append(const char* string);
	// A length beyond the end of the source stops at its NUL: appending "xyz" with 10 adds three
	// bytes.
	BString& Append(const char* string, int32 length);
	BString& Append(char c, int32 count);
	BString& Prepend(const char* string);
	BString& Prepend(const BString& other);
	BString& Prepend(const char* string, int32 length);
	BString& Prepend(char c, int32 count);
	// A position past the end leaves the text as it was: inserting at 5 into "ab" does nothing.
	BString& Insert(const char* string, int32 position);
	BString& Insert(const char* string, int32 length, int32 position);
	BString& Insert(char c, int32 count, int32 position);

	BString& Truncate(int32 newLength, bool lazy = true);
	// A range running past the end is cut to the text: from "abcxyz", Remove(2, 100) leaves "ab".
	BString& Remove(int32 from, int32 length);
	BString& RemoveFirst(const char* string);
	BString& RemoveLast(const char* string);
	BString& RemoveAll(const char* string);
	BString& RemoveSet(const char* setOfCharsToRemove);

	BString& ReplaceFirst(char replaceThis, char withThis);
	BString& ReplaceLast(char replaceThis, char withThis);
	BString& ReplaceAll(char replaceThis, char withThis, int32 fromOffset = 0);
	BString& ReplaceFirst(const char* replaceThis, const char* withThis);
	BString& ReplaceLast(const char* replaceThis, const char* withThis);
	// Replaced text is not searched again, so turning "a" into "aa" makes "aa" into "aaaa" and
	// ends.
	BString& ReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset = 0);
	BString& ReplaceSet(const char* setOfChars, char with);

	BString& CopyInto(BString& into, int32 fromOffset, int32 length) const;
	void CopyInto(char* into, int32 fromOffset, int32 length) const;
	BString& MoveInto(BString& into, int32 from, int32 length);

	// Offsets of a match, or B_ERROR when there is none.
	int32 FindFirst(const BString& string) const;
	// Zero is a match at the very start, so compare the result with B_ERROR and don't test it for
	// truth.
	int32 FindFirst(const char* string) const;
	int32 FindFirst(const char* string, int32 fromOffset) const;
	int32 FindFirst(char c) const;
	int32 FindFirst(char c, int32 fromOffset) const;
	int32 FindLast(const BString& string) const;
	int32 FindLast(const char* string) const;
	int32 FindLast(const char* string, int32 beforeOffset) const;
	int32 FindLast(char c) const;
	int32 FindLast(char c, int32 beforeOffset) const;
	int32 IFindFirst(const char* string) const;

	int Compare(const BString& other) const;
	int Compare(const char* string) const;
	int Compare(const char* string, int32 length) const;
	int ICompare(const BString& other) const;
	int ICompare(const char* string) const;

	bool operator==(const BString& other) const { return fText == other.fText; }
	bool operator!=(const BString& other) const { return fText != other.fText; }
	// The order is that of std::string: bytes compared as unsigned values, with no regard to case
	// or locale, and a prefix before the longer text.
	bool operator<(const BString& other) const { return fText < other.fText; }
	bool operator<=(const BString& other) const { return fText <= other.fText; }
	bool operator>(const BString& other) const { return fText > other.fText; }
	bool operator>=(const BString& other) const { return fText >= other.fText; }
	bool operator==(const char* string) const;
	bool operator!=(const char* string) const { return !(*this == string); }

	// The index is not checked: it must lie from 0 to Length(), where Length() itself yields the
	// closing NUL. A negative index turns into a huge size_t.
	char operator[](int32 index) const { return fText[(size_t)index]; }
	// The checked counterpart of operator[]: index 7 of a two-byte text gives NUL.
	char ByteAt(int32 index) const;

	BString& ToLower();
	BString& ToUpper();
	BString& Capitalize();

	// Puts escapeWith in front of every character of the set.
	BString& CharacterEscape(const char* setOfCharsToEscape, char escapeWith);
	BString& CharacterEscape(const char* original, const char* setOfCharsToEscape, char escapeWith);
	BString& CharacterDeescape(char escapeChar);

	// Direct access: LockBuffer gives room for maxLength bytes and a NUL;
	// UnlockBuffer fixes the length (by the first NUL when -1 is given).
	char* LockBuffer(int32 maxLength);
	// With "abc", a NUL and "def" in the buffer, the default argument leaves a length of 3.
	BString& UnlockBuffer(int32 length = -1);

	BString& operator<<(const char* string);
	BString& operator<<(const BString& string);
	// Only plain char adds a byte as it is; int8 and uint8 promote to int and come out as numbers.
	BString& operator<<(char c);
	BString& operator<<(int value);
	BString& operator<<(unsigned int value);
	BString& operator<<(long value);
	BString& operator<<(unsigned long value);
	BString& operator<<(long long value);
	BString& operator<<(unsigned long long value);
	BString& operator<<(float value);
	BString& operator<<(double value);

	// The C++ string behind it, for the kits' own use.
	const std::string& StdString() const { return fText; }

private:
	std::string fText;
};

// Free functions, because a member operator could not take a plain C string on its left side.
BString operator+(const BString& a, const BString& b);
BString operator+(const BString& a, const char* b);
BString operator+(const char* a, const BString& b);
bool operator==(const char* a, const BString& b);
bool operator!=(const char* a, const BString& b);

#endif
