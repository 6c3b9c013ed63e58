#ifndef DESKBAR_FILE_H
#define DESKBAR_FILE_H

#include <String.h>
#include <SupportDefs.h>

// A theme's Deskbar file: the Deskbar's place code, whether it is
// expanded, and the window decor number, in the form
// "POS:%d EXP:%d\nDECOR:%d".

struct DeskbarFileValues {
	int32 position = 0;		// place code 1 to 6; anything else places nothing
	bool expanded = false;	// EXP was nonzero
	int32 decor = 0;		// window decor number
};

// Reads the three values. Without all three there are no values: the result
// is false, and the caller leaves the Deskbar and the window decor as they
// are. Numbers beyond 32 bits wrap (see FormScanner).
bool ParseDeskbarFile(const char* text, DeskbarFileValues* values);

// What a capture writes: "POS:%d EXP:%d\nDECOR:0", no line break at the end.
BString FormatDeskbarFile(int32 position, bool expanded);

// The place codes run around the screen from the top right corner: right
// top, top, left top, left bottom, bottom, right bottom.
enum {
	kNoDeskbarPosition = 0,		// a code that places nothing
	kNoDeskbarLocation = -1		// no deskbar_location stands for the code
};

// Place code 1..6 to the platform's deskbar_location value 3, 0, 2, 4, 1, 5;
// any other code gives kNoDeskbarLocation.
int32 DeskbarLocationForPosition(int32 position);

// deskbar_location 0..5 to the place code 2, 5, 3, 1, 4, 6. A location
// outside 0..5 gives kNoDeskbarPosition, which a capture writes as POS:0, so
// that applying the theme leaves the Deskbar where it is.
int32 PositionForDeskbarLocation(int32 location);

#endif
