/*
 * Checks the text form of the Deskbar settings file in both directions, and the two mappings
 * between its place codes and deskbar_location values. A table of good and bad texts goes through
 * the parser; the writer is compared with exact strings, and its output is then parsed again, so
 * the two halves have to agree.
 */
#include <gtest/gtest.h>

#include "DeskbarFile.h"

namespace {

TEST(DeskbarFileTest, ReadsAllThreeFieldsOrNothing)
{
	struct Case {
		const char* text;
		// When this is false the fields below are not compared, and the rows just fill them with
		// zeros.
		bool parsed;
		int32 position;
		bool expanded;
		int32 decor;
	};
	// 4294967298 is 2^32 + 2 and has to come out as its low 32 bits, 2. EXP:2 reads as true, and
	// places without a location, such as 0 and -1, still parse: the range is a matter for the
	// mapping, not for the parser.
	const Case cases[] = {
		{"POS:2 EXP:1\nDECOR:0", true, 2, true, 0},
		{"POS:2 EXP:2\nDECOR:3", true, 2, true, 3},
		{"POS:0 EXP:1\nDECOR:0", true, 0, true, 0},
		{"POS:5 EXP:0\nDECOR:1\n", true, 5, false, 1},
		// The line break of the form is white space: any run matches.
		{"POS:1 EXP:0 DECOR:2", true, 1, false, 2},
		{"POS:1EXP:0DECOR:2", true, 1, false, 2},
		{"POS:-1 EXP:0\nDECOR:-1", true, -1, false, -1},
		{"POS:4294967298 EXP:0\nDECOR:0", true, 2, false, 0},
		{"POS:2 EXP:1\n", false, 0, false, 0},
		{"POS:2 EXP:1\nDECOR:", false, 0, false, 0},
		{"POS:2\nDECOR:1", false, 0, false, 0},
		{"pos:2 EXP:1\nDECOR:0", false, 0, false, 0},
		{"", false, 0, false, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		DeskbarFileValues values;
		// No row holds 77, so a parser that stores POS before it finds DECOR missing is caught.
		values.position = 77;
		values.decor = 77;
		EXPECT_EQ(ParseDeskbarFile(c.text, &values), c.parsed);
		if (c.parsed) {
			EXPECT_EQ(values.position, c.position);
			EXPECT_EQ(values.expanded, c.expanded);
			EXPECT_EQ(values.decor, c.decor);
		} else {
			EXPECT_EQ(values.position, 77);
			EXPECT_EQ(values.decor, 77);
		}
	}
}

TEST(DeskbarFileTest, WritesTwoLinesWithDecorZeroAndReadsThemBack)
{
	EXPECT_STREQ(FormatDeskbarFile(2, true).String(), "POS:2 EXP:1\nDECOR:0");
	EXPECT_STREQ(FormatDeskbarFile(6, false).String(), "POS:6 EXP:0\nDECOR:0");

	DeskbarFileValues values;
	ASSERT_TRUE(ParseDeskbarFile(FormatDeskbarFile(4, true).String(), &values));
	EXPECT_EQ(values.position, 4);
	EXPECT_TRUE(values.expanded);
	EXPECT_EQ(values.decor, 0);
}

TEST(DeskbarFileTest, PlaceCodesAndLocationsMapBothWays)
{
	// Place code, deskbar_location: right top, top, left top, left bottom,
	// bottom, right bottom.
	const int32 pairs[][2] = {{1, 3}, {2, 0}, {3, 2}, {4, 4}, {5, 1}, {6, 5}};
	for (const auto& pair : pairs) {
		EXPECT_EQ(DeskbarLocationForPosition(pair[0]), pair[1]) << pair[0];
		EXPECT_EQ(PositionForDeskbarLocation(pair[1]), pair[0]) << pair[1];
	}
	for (int32 position : {0, 7, -1, INT32_MIN})
		EXPECT_EQ(DeskbarLocationForPosition(position), kNoDeskbarLocation) << position;
	for (int32 location : {6, -1, 100})
		EXPECT_EQ(PositionForDeskbarLocation(location), kNoDeskbarPosition) << location;
	// The two "none" values chain, so a failed lookup can be passed on unchecked.
	EXPECT_EQ(DeskbarLocationForPosition(kNoDeskbarPosition), kNoDeskbarLocation);
}

}	// namespace
