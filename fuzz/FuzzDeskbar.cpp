/*
 * Holds the Deskbar file parser to sscanf's reading of the same arbitrary text, then sends
 * accepted values through the formatter and the location mapping and back.
 */
#include "DeskbarFile.h"
#include "FuzzText.h"

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string text = FuzzText(data, size);
	DeskbarFileValues values;
	bool parsed = ParseDeskbarFile(text.c_str(), &values);

	// A number too large for %d leaves sscanf's result undefined, so such texts skip the
	// comparison.
	if (NumbersFitThirtyTwoBits(text)) {
		int position, expanded, decor;
		int fields = sscanf(text.c_str(), "POS:%d EXP:%d\nDECOR:%d", &position, &expanded,
			&decor);
		FUZZ_CHECK(parsed == (fields == 3));
		if (parsed) {
			FUZZ_CHECK(values.position == position && values.expanded == (expanded != 0)
				&& values.decor == decor);
		}
	}
	if (!parsed)
		return 0;

	// What a capture would write for these values reads back the same, and
	// the place code survives the trip through deskbar_location.
	DeskbarFileValues again;
	FUZZ_CHECK(ParseDeskbarFile(FormatDeskbarFile(values.position, values.expanded).String(),
		&again));
	// The formatter is given no decor, so it must read back as 0 whatever the input held.
	FUZZ_CHECK(again.position == values.position && again.expanded == values.expanded
		&& again.decor == 0);
	int32 location = DeskbarLocationForPosition(values.position);
	// Positions 1 to 6 must each have a location.
	if (location == kNoDeskbarLocation)
		FUZZ_CHECK(values.position < 1 || values.position > 6);
	else
		FUZZ_CHECK(PositionForDeskbarLocation(location) == values.position);
	return 0;
}
