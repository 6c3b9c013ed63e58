#ifndef DESKTOP_KEY_MAP_H
#define DESKTOP_KEY_MAP_H

#include <string>

#include <SupportDefs.h>

// The platform's keyboard as the server speaks of it: raw key codes (the
// "key" of key events, positions on the standard keyboard), the bytes a key
// types, and the modifier bits.
namespace KeyMap {

enum : int32 {
	kShiftKey = 0x00000001,
	kCommandKey = 0x00000002,
	kControlKey = 0x00000004,
	kCapsLock = 0x00000008,
	kOptionKey = 0x00000040,
	kLeftShiftKey = 0x00000100,
	kLeftCommandKey = 0x00000400,
	kLeftControlKey = 0x00001000
};

// A key known by name ("Return", "Left", "F1", ...), case-insensitive.
struct NamedKey {
	const char* name;
	int32 key;
	const char* bytes;	// what it types, "" for nothing
};

const NamedKey* FindNamedKey(const char* name);
// The names, for help texts.
std::string KeyNames();

// The key that types this ASCII character on a US keyboard, and whether it
// needs shift; 0 for a character no key types.
int32 KeyForCharacter(char character, bool* shifted);

}	// namespace KeyMap

#endif
