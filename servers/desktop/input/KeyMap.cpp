/*
 * Translates key names and ASCII characters into raw key codes by searching two fixed tables.
 * Named keys carry their code and bytes; the character rows store only a first code, and the
 * position in the string gives the rest.
 */
#include "KeyMap.h"

#include <ctype.h>
#include <string.h>
#include <strings.h>

namespace KeyMap {

namespace {

const NamedKey kNamedKeys[] = {
	{ "Escape", 0x01, "\x1b" },
	{ "F1", 0x02, "\x10" }, { "F2", 0x03, "\x10" }, { "F3", 0x04, "\x10" },
	{ "F4", 0x05, "\x10" }, { "F5", 0x06, "\x10" }, { "F6", 0x07, "\x10" },
	{ "F7", 0x08, "\x10" }, { "F8", 0x09, "\x10" }, { "F9", 0x0a, "\x10" },
	{ "F10", 0x0b, "\x10" }, { "F11", 0x0c, "\x10" }, { "F12", 0x0d, "\x10" },
	{ "Backspace", 0x1e, "\x08" },
	{ "Insert", 0x1f, "\x05" },
	{ "Home", 0x20, "\x01" },
	{ "PageUp", 0x21, "\x0b" },
	{ "Tab", 0x26, "\x09" },
	{ "Delete", 0x34, "\x7f" },
	{ "End", 0x35, "\x04" },
	{ "PageDown", 0x36, "\x0c" },
	{ "Return", 0x47, "\x0a" },
	{ "Enter", 0x5b, "\x0a" },
	{ "Up", 0x57, "\x1e" },
	{ "Space", 0x5e, " " },
	{ "Left", 0x61, "\x1c" },
	{ "Down", 0x62, "\x1f" },
	{ "Right", 0x63, "\x1d" },
};

// Rows of the keyboard: the characters unshifted and shifted, from the
// row's first key code on.
struct Row {
	// Codes must run without gaps along a row, and both strings must line up, since an index into
	// either is added to this.
	int32 firstKey;
	const char* plain;
	const char* shifted;
};

const Row kRows[] = {
	{ 0x11, "`1234567890-=", "~!@#$%^&*()_+" },
	{ 0x27, "qwertyuiop[]\\", "QWERTYUIOP{}|" },
	{ 0x3c, "asdfghjkl;'", "ASDFGHJKL:\"" },
	{ 0x4c, "zxcvbnm,./", "ZXCVBNM<>?" },
};

}	// namespace

const NamedKey*
FindNamedKey(const char* name)
{
	for (const NamedKey& key : kNamedKeys) {
		// The result points into the static table: it stays valid and must not be freed.
		if (strcasecmp(key.name, name) == 0)
			return &key;
	}
	return NULL;
}

std::string
KeyNames()
{
	std::string names;
	for (const NamedKey& key : kNamedKeys)
		names += std::string(names.empty() ? "" : " ") + key.name;
	return names;
}

int32
KeyForCharacter(char character, bool* shifted)
{
	*shifted = false;
	if (character == ' ')
		return 0x5e;
	if (character == '\n')
		return 0x47;
	if (character == '\t')
		return 0x26;
	// strchr also finds the closing zero, so without this test a zero would match the end of the
	// first row and come back as 0x11 + 13 = 0x1e, Backspace.
	if (character == '\0')
		return 0;
	for (const Row& row : kRows) {
		// 'e' is at index 2 of the row from 0x27, so its key is 0x29; 'E' finds the same key
		// below, with shift.
		if (const char* found = strchr(row.plain, character))
			return row.firstKey + (found - row.plain);
		if (const char* found = strchr(row.shifted, character)) {
			*shifted = true;
			return row.firstKey + (found - row.shifted);
		}
	}
	return 0;
}

}	// namespace KeyMap
