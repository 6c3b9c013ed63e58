/*
 * Checks the records that give colours and pictures to workspaces, from a single record up to a
 * whole text. ParseWorkSpacesRecord is held against ScanWorkSpacesRecord and against fixed
 * numbers, FormatWorkSpacesRecord is read back through the parser, and WorkSpacesReader must find
 * each record in a text. Throughout, a field that is not read keeps the value it had.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StandardForms.h"
#include "WorkSpacesReader.h"
#include "WorkSpacesRecord.h"

namespace {

// Compares field by field, so that a failure names the field that differs.
void
ExpectSameRecord(const WorkSpacesRecord& actual, const WorkSpacesRecord& expected)
{
	EXPECT_EQ(actual.red, expected.red);
	EXPECT_EQ(actual.green, expected.green);
	EXPECT_EQ(actual.blue, expected.blue);
	EXPECT_EQ(actual.mode, expected.mode);
	EXPECT_EQ(actual.eraseText, expected.eraseText);
	EXPECT_EQ(actual.x, expected.x);
	EXPECT_EQ(actual.y, expected.y);
	EXPECT_EQ(actual.workspaces, expected.workspaces);
}

TEST(WorkSpacesRecordTest, ReadsInRangeTextExactlyAsTheStandardForm)
{
	// No results are listed: each text is read by both functions, which must agree on the count of
	// fields and on every value.
	const char* const texts[] = {
		"R:12 G:34 B:56 BGM:0 ERASETEXT:1 x:-10 y:20 WORKSPACE:1F\n",
		"R:0 G:0 B:0 BGM:-2147483648 ERASETEXT:0 x:2147483647 y:-2147483648 WORKSPACE:FFFFFFFF",
		"R:300 G:511 B:-1 BGM:3 ERASETEXT:256 x:0 y:0 WORKSPACE:ffffffff",
		"R:  7\tG:\n8 B:+9 BGM:  -3 ERASETEXT:2 x:1 y:1 WORKSPACE: 0x10",
		"R:1G:2B:3BGM:4ERASETEXT:5x:6y:7WORKSPACE:8",
		"R:1 G:2 B:3 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:0xg",
		"R:1 G:2 B:3 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:-1",
		// Stops at the first field that does not match.
		"R:1 G:2 B:x3 BGM:4",
		"R:1 G:2 b:3 BGM:4",
		"R:1 G:2 B:- 3",
		"R:1 G:2",
		"R:",
		"R :1",
		" R:1",
		"",
		"R:5 G:6 B:7 BGM:1 ERASETEXT:1 x:3 y:4\nR:1 G:1 B:1 BGM:1 ERASETEXT:1 x:1 y:1 WORKSPACE:1",
	};
	// Both functions start from a copy of this record. Its values are unlike one another, so a
	// field that one function skips and the other writes, or a value put in the wrong field, shows
	// up.
	WorkSpacesRecord previous;
	previous.red = 99;
	previous.green = 98;
	previous.blue = 97;
	previous.mode = 96;
	previous.eraseText = true;
	previous.x = 95;
	previous.y = 94;
	previous.workspaces = 93;

	for (const char* text : texts) {
		SCOPED_TRACE(text);
		WorkSpacesRecord expected = previous;
		int expectedFields = ScanWorkSpacesRecord(text, &expected);
		WorkSpacesRecord actual = previous;
		EXPECT_EQ(ParseWorkSpacesRecord(text, &actual), expectedFields);
		ExpectSameRecord(actual, expected);
	}
}

TEST(WorkSpacesRecordTest, ColoursTakeTheLowEightBitsAndLargeNumbersWrap)
{
	struct Case {
		const char* text;
		uint8 red;
		int32 mode;
		int32 x;
		uint32 workspaces;
	};
	// 300 is 256 + 44 and 4294967340 is 2^32 + 44, so both leave red at 44. -2147483649 lies one
	// below the smallest int32 and wraps to the largest, and 1FFFFFFFF keeps its low 32 bits.
	const Case cases[] = {
		{"R:300 G:0 B:0 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:0", 44, 0, 0, 0},
		{"R:4294967340 G:0 B:0 BGM:-2147483649 ERASETEXT:0 x:0 y:0 WORKSPACE:1FFFFFFFF",
			44, 2147483647, 0, 0xFFFFFFFFu},
		// 10^23 - 1 is 4135583743 modulo 2^32, which is -159383553 as a
		// signed number.
		{"R:0 G:0 B:0 BGM:0 ERASETEXT:0 x:99999999999999999999999 y:0 WORKSPACE:0",
			0, 0, -159383553, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		WorkSpacesRecord record;
		EXPECT_EQ(ParseWorkSpacesRecord(c.text, &record), 8);
		EXPECT_EQ(record.red, c.red);
		EXPECT_EQ(record.mode, c.mode);
		EXPECT_EQ(record.x, c.x);
		EXPECT_EQ(record.workspaces, c.workspaces);
	}
}

TEST(WorkSpacesRecordTest, WrittenRecordsReadBackTheSame)
{
	// Takes the numbers to the ends of their ranges, where a lost sign or a signed workspace mask
	// would show.
	WorkSpacesRecord extreme;
	extreme.red = 255;
	extreme.green = 0;
	extreme.blue = 128;
	extreme.mode = INT32_MIN;
	extreme.eraseText = true;
	extreme.x = INT32_MIN;
	extreme.y = INT32_MAX;
	extreme.workspaces = 0xFFFFFFFFu;

	// The written form is exact: the mask in capital hexadecimal without a prefix, the flag as 1,
	// and a newline at the end.
	BString line = FormatWorkSpacesRecord(extreme);
	EXPECT_STREQ(line.String(), "R:255 G:0 B:128 BGM:-2147483648 ERASETEXT:1 x:-2147483648 "
		"y:2147483647 WORKSPACE:FFFFFFFF\n");
	WorkSpacesRecord read;
	EXPECT_EQ(ParseWorkSpacesRecord(line.String(), &read), 8);
	ExpectSameRecord(read, extreme);
}

struct ReaderCase {
	const char* name;
	const char* text;
	// Per record: red, workspaces, fields read.
	std::vector<std::vector<uint32>> records;
};

TEST(WorkSpacesReaderTest, FindsRecordsByTheirStartAndKeepsMissingFields)
{
	// In the last text but one, "COLOUR:2" ends in "R:2", which starts a record of its own: red
	// becomes 2, the mask stays 1 from the record before, and one field counts as read. Text ahead
	// of the first "R:" makes a record with no fields.
	const ReaderCase cases[] = {
		{"one record per line",
			"R:1 G:0 B:0 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:1\n"
			"R:2 G:0 B:0 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:2\n",
			{{1, 1, 8}, {2, 2, 8}}},
		{"two records on one line",
			"R:1 G:0 B:0 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:1 "
			"R:2 G:0 B:0 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:2",
			{{1, 1, 8}, {2, 2, 8}}},
		{"a record spread over lines",
			"R:3\nG:0\nB:0\nBGM:0\nERASETEXT:0\nx:0\ny:0\nWORKSPACE:4\n",
			{{3, 4, 8}}},
		{"a record that lacks fields keeps the previous values",
			"R:5 G:0 B:0 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:8\n"
			"R:6 G:0\n",
			{{5, 8, 8}, {6, 8, 2}}},
		{"the first record lacks fields: zero stands before it",
			"R:7\n",
			{{7, 0, 1}}},
		{"a text that does not begin with a record still has one there",
			"# colours\nR:9 G:0 B:0 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:1",
			{{0, 0, 0}, {9, 1, 8}}},
		{"every R: starts a record, even inside another",
			"R:1 G:0 B:0 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:1 COLOUR:2",
			{{1, 1, 8}, {2, 1, 1}}},
		{"an empty text has no records", "", {}},
	};
	for (const ReaderCase& c : cases) {
		SCOPED_TRACE(c.name);
		WorkSpacesReader reader(c.text);
		// One record serves the whole loop and is not reset between calls, in keeping with missing
		// fields that hold their previous values.
		WorkSpacesRecord record;
		size_t count = 0;
		while (reader.Next(&record)) {
			// Stops the test before a surplus record would index past the expected ones; too few
			// records are caught by the count after the loop.
			ASSERT_LT(count, c.records.size());
			EXPECT_EQ(record.red, c.records[count][0]);
			EXPECT_EQ(record.workspaces, c.records[count][1]);
			EXPECT_EQ((uint32)reader.FieldsRead(), c.records[count][2]);
			count++;
		}
		EXPECT_EQ(count, c.records.size());
	}
}

}	// namespace
