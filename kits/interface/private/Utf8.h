#ifndef KIT_UTF8_H
#define KIT_UTF8_H

#include <SupportDefs.h>

namespace kit {

// Decodes the character at `text` (never reading at or past `end`) and moves
// `text` past it. A malformed byte stands for itself as U+FFFD and is skipped
// alone, so decoding always makes progress.
inline uint32
NextCodepoint(const char*& text, const char* end)
{
	const uint8* p = (const uint8*)text;
	uint8 first = p[0];
	if (first < 0x80) {
		text++;
		return first;
	}
	int32 length = first >= 0xf0 ? 4 : first >= 0xe0 ? 3 : first >= 0xc0 ? 2 : 0;
	if (length == 0 || first > 0xf4 || end - text < length) {
		text++;
		return 0xfffd;
	}
	uint32 value = first & (0x7f >> length);
	for (int32 i = 1; i < length; i++) {
		if ((p[i] & 0xc0) != 0x80) {
			text++;
			return 0xfffd;
		}
		value = (value << 6) | (p[i] & 0x3f);
	}
	text += length;
	return value;
}

// The length in bytes of the character that starts with this byte.
inline int32
CharacterLength(const char* text, const char* end)
{
	const char* next = text;
	NextCodepoint(next, end);
	return (int32)(next - text);
}

}	// namespace kit

#endif
