/*
 * Parses and formats a theme's Deskbar file and translates between its place codes and the
 * platform's Deskbar locations. One table serves both directions.
 */
#include "DeskbarFile.h"

#include <stdio.h>

#include "FormScanner.h"

namespace {

// Index: place code - 1.
const int32 kLocationOfPosition[6] = {3, 0, 2, 4, 1, 5};

}	// namespace

bool
ParseDeskbarFile(const char* text, DeskbarFileValues* values)
{
	FormScanner scanner(text);
	int32 position;
	int32 expanded;
	int32 decor;
	// The calls must run in the order of the text, as each one moves the scanner on. The locals
	// are copied only after all have succeeded, so a failed parse leaves `values` untouched.
	if (!scanner.Match("POS:") || !scanner.Decimal(&position)
		|| !scanner.Match(" EXP:") || !scanner.Decimal(&expanded)
		|| !scanner.Match("\nDECOR:") || !scanner.Decimal(&decor))
		return false;
	values->position = position;
	values->expanded = expanded != 0;
	values->decor = decor;
	return true;
}

BString
FormatDeskbarFile(int32 position, bool expanded)
{
	char text[64];
	snprintf(text, sizeof(text), "POS:%d EXP:%d\nDECOR:0", (int)position, expanded ? 1 : 0);
	return BString(text);
}

int32
DeskbarLocationForPosition(int32 position)
{
	if (position < 1 || position > 6)
		return kNoDeskbarLocation;
	return kLocationOfPosition[position - 1];
}

int32
PositionForDeskbarLocation(int32 location)
{
	// Searches the table backwards: location 0 stands at index 1, so its code is 2.
	for (int32 position = 1; position <= 6; position++) {
		if (kLocationOfPosition[position - 1] == location)
			return position;
	}
	return kNoDeskbarPosition;
}
