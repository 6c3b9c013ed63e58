/*
 * Checks how background entries are stored in a BMessage, read back, and converted to and from
 * WorkSpaces records. Each property is a field of its own in the message, and reading entry i
 * takes element i from each field. A property without such an element keeps the value already in
 * the caller's entry, so the reading loops reuse one entry on purpose.
 */
#include <math.h>

#include <vector>

#include <Message.h>
#include <TypeConstants.h>
#include <gtest/gtest.h>

#include "BackgroundInfo.h"

namespace {

BackgroundEntry
Entry(const char* path, int32 mode, float x, float y, uint32 workspaces, bool eraseText)
{
	BackgroundEntry entry;
	entry.path = path;
	entry.mode = mode;
	entry.offset = BPoint(x, y);
	entry.workspaces = workspaces;
	entry.eraseText = eraseText;
	return entry;
}

// A field the message lacks counts as 0, so a test can compare counts without handling an error.
int32
CountOf(const BMessage& message, const char* field)
{
	type_code type;
	int32 count = 0;
	if (message.GetInfo(field, &type, &count) != B_OK)
		return 0;
	return count;
}

TEST(BackgroundInfoTest, OnlyEntriesPlacedAtTheirOffsetCarryOne)
{
	// Modes 0 and 3 are mixed so that the offset field ends up shorter than the others. The
	// offsets 99 and 98 belong to mode 3 entries and must not turn up anywhere.
	const BackgroundEntry written[] = {
		Entry("/t/Settings/Background0.jpg", 0, 10, 20, 0x1, true),
		Entry("/t/Settings/Background1.jpg", 3, 99, 99, 0x2, false),
		Entry("/t/Settings/Background2.jpg", 3, 98, 98, 0x4, true),
		Entry("/t/Settings/Background3.jpg", 0, 30, 40, 0x8, false),
		Entry("/t/Settings/Background4.jpg", 0, -50, 60, 0xFFFFFFFF, true),
	};
	BMessage message(0);
	for (const BackgroundEntry& entry : written)
		ASSERT_EQ(AddBackgroundEntry(&message, entry), B_OK);

	EXPECT_EQ(message.what, 0u);
	EXPECT_EQ(CountOf(message, kBackgroundPathField), 5);
	// Only entries 0, 3 and 4 have mode 0, hence three offsets against five of everything else.
	EXPECT_EQ(CountOf(message, kBackgroundOffsetField), 3);
	EXPECT_EQ(CountOf(message, kBackgroundWorkspacesField), 5);
	EXPECT_EQ(CountOf(message, kBackgroundModeField), 5);
	EXPECT_EQ(CountOf(message, kBackgroundEraseTextField), 5);
	type_code type;
	ASSERT_EQ(message.GetInfo(kBackgroundOffsetField, &type), B_OK);
	EXPECT_EQ(type, (type_code)B_POINT_TYPE);
	ASSERT_EQ(message.GetInfo(kBackgroundWorkspacesField, &type), B_OK);
	EXPECT_EQ(type, (type_code)B_INT32_TYPE);
	ASSERT_EQ(message.GetInfo(kBackgroundEraseTextField, &type), B_OK);
	EXPECT_EQ(type, (type_code)B_BOOL_TYPE);

	// Through the flattened form, as the attribute holds it.
	ssize_t size = message.FlattenedSize();
	ASSERT_GT(size, 0);
	std::vector<char> flat((size_t)size);
	ASSERT_EQ(message.Flatten(flat.data(), size), B_OK);
	BMessage stored;
	ASSERT_EQ(stored.Unflatten(flat.data(), size), B_OK);

	// Capture reads the offsets by entry number: entries 1 and 2 take the
	// offsets of entries 3 and 4, and entries 3 and 4, finding none, keep
	// the one read for entry 2.
	const BPoint expectedOffsets[] = {
		BPoint(10, 20), BPoint(30, 40), BPoint(-50, 60), BPoint(-50, 60), BPoint(-50, 60)};
	BackgroundEntry entry;
	int32 index = 0;
	for (; ReadBackgroundEntry(stored, index, &entry); index++) {
		SCOPED_TRACE(index);
		// Stops the test before written and expectedOffsets are read past their end, should the
		// reader return more than five entries; the check after the loop catches too few.
		ASSERT_LT(index, 5);
		EXPECT_STREQ(entry.path.String(), written[index].path.String());
		EXPECT_EQ(entry.offset, expectedOffsets[index]);
		EXPECT_EQ(entry.mode, written[index].mode);
		EXPECT_EQ(entry.workspaces, written[index].workspaces);
		EXPECT_EQ(entry.eraseText, written[index].eraseText);
	}
	EXPECT_EQ(index, 5);
}

// Three paths, one mode and two masks: the paths alone decide how many entries there are, and the
// shorter fields show what is carried over.
TEST(BackgroundInfoTest, MissingElementsKeepTheEntryBefore)
{
	BMessage message(0);
	message.AddString(kBackgroundPathField, "/a");
	message.AddString(kBackgroundPathField, "/b");
	message.AddString(kBackgroundPathField, "/c");
	message.AddInt32(kBackgroundModeField, 2);
	message.AddInt32(kBackgroundWorkspacesField, 5);
	message.AddInt32(kBackgroundWorkspacesField, 6);
	// A field of another type is not the field.
	message.AddInt32(kBackgroundEraseTextField, 1);

	struct Expected {
		const char* path;
		int32 mode;
		uint32 workspaces;
	};
	// Entry 1 finds no second mode and keeps 2 but takes its own mask 6; entry 2 finds neither and
	// keeps both.
	const Expected expected[] = {{"/a", 2, 5}, {"/b", 2, 6}, {"/c", 2, 6}};
	BackgroundEntry entry;
	for (int32 index = 0; index < 3; index++) {
		SCOPED_TRACE(index);
		ASSERT_TRUE(ReadBackgroundEntry(message, index, &entry));
		EXPECT_STREQ(entry.path.String(), expected[index].path);
		EXPECT_EQ(entry.mode, expected[index].mode);
		EXPECT_EQ(entry.workspaces, expected[index].workspaces);
		// No offset was added to the message, so the fresh entry's initial value lasts through all
		// three reads.
		EXPECT_EQ(entry.offset, BPoint(0, 0));
		EXPECT_FALSE(entry.eraseText);
	}
	// There is no fourth path, and an empty message has no first one, so both reads report the
	// end.
	EXPECT_FALSE(ReadBackgroundEntry(message, 3, &entry));
	EXPECT_FALSE(ReadBackgroundEntry(BMessage(0), 0, &entry));
}

TEST(BackgroundInfoTest, RecordsAndEntriesConvertBothWays)
{
	WorkSpacesRecord record;
	record.red = 200;
	record.mode = 0;
	record.eraseText = true;
	record.x = -7;
	record.y = 12;
	// Sets the lowest and the highest bit, so a conversion that lost either end of the mask would
	// show.
	record.workspaces = 0x80000001u;
	BackgroundEntry entry = BackgroundEntryForRecord(record, "/t/Settings/Background0.jpg");
	EXPECT_STREQ(entry.path.String(), "/t/Settings/Background0.jpg");
	EXPECT_EQ(entry.offset, BPoint(-7, 12));
	EXPECT_EQ(entry.workspaces, 0x80000001u);
	EXPECT_TRUE(entry.eraseText);

	WorkSpacesRecord back = BackgroundRecordForEntry(entry);
	// An entry has no colour, so the 200 set above does not come back and red has its default
	// value.
	EXPECT_EQ(back.red, 0);
	EXPECT_EQ(back.x, -7);
	EXPECT_EQ(back.y, 12);
	EXPECT_EQ(back.workspaces, 0x80000001u);
	EXPECT_TRUE(back.eraseText);

	// Offsets are truncated toward zero; what has no integer form is held.
	struct Case {
		float coordinate;
		int32 truncated;
	};
	// -2.9 tells truncation from rounding down, which would give -3, and 2.9 tells it from
	// rounding to nearest, which would give 3. NAN becomes 0, and values beyond the int32 range
	// stop at its nearer limit.
	const Case cases[] = {{2.9f, 2}, {-2.9f, -2}, {NAN, 0}, {1e20f, INT32_MAX},
		{-1e20f, INT32_MIN}, {INFINITY, INT32_MAX}};
	for (const Case& c : cases) {
		entry.offset = BPoint(c.coordinate, 0);
		EXPECT_EQ(BackgroundRecordForEntry(entry).x, c.truncated) << c.coordinate;
	}
}

}	// namespace
