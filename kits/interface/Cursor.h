#ifndef _CURSOR_H
#define _CURSOR_H

#include <SupportDefs.h>

namespace kit {
class CursorAccess;
}

// A mouse pointer picture. Its data is 68 bytes: the size (16), the bits
// per pixel (1), the hot spot's row and column, then 16 rows of two bytes
// of colour bits (1 is black, 0 white) and 16 rows of two bytes of mask
// bits (1 is drawn), the leftmost pixel in the highest bit.
class BCursor {
public:
	// Data in any other form gives the system's default pointer.
	BCursor(const void* cursorData);
	BCursor(const BCursor& other);
	~BCursor();

	BCursor& operator=(const BCursor& other);
	bool operator==(const BCursor& other) const;
	bool operator!=(const BCursor& other) const { return !(*this == other); }

private:
	friend class kit::CursorAccess;

	static const int32 kDataSize = 68;

	uint8 fData[kDataSize];
	bool fIsDefault;
};

extern const BCursor* B_CURSOR_SYSTEM_DEFAULT;
extern const BCursor* B_CURSOR_I_BEAM;

// Cursor data for BCursor: a pointing hand and a text beam.
extern const unsigned char B_HAND_CURSOR[];
extern const unsigned char B_I_BEAM_CURSOR[];

#endif
