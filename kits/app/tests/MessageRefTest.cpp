/*
 * Checks that entry_ref fields survive flattening into a buffer and reading back into another
 * BMessage, with and without a leaf name, and that finding, replacing and probing by index stop at
 * the field's end.
 */
#include <Message.h>

#include <Entry.h>

#include <gtest/gtest.h>

namespace {

TEST(MessageRefTest, RefsKeepAllFourPartsThroughFlattening)
{
	entry_ref desktop((dev_t)3, (ino_t)12345, "Desktop");
	desktop.set_directory_path("/boot/home");
	// Only the directory path is set, so the name stays NULL and has to come back as NULL, not as
	// an empty string.
	entry_ref unnamed;
	unnamed.set_directory_path("/tmp/a folder");
	BMessage message(B_REFS_RECEIVED);
	ASSERT_EQ(B_OK, message.AddRef("refs", &desktop));
	ASSERT_EQ(B_OK, message.AddRef("refs", &unnamed));
	EXPECT_EQ(B_BAD_VALUE, message.AddRef("refs", NULL));

	std::vector<char> flat(message.FlattenedSize());
	ASSERT_EQ(B_OK, message.Flatten(flat.data(), flat.size()));
	BMessage copy;
	ASSERT_EQ(B_OK, copy.Unflatten(flat.data(), flat.size()));

	entry_ref found;
	ASSERT_EQ(B_OK, copy.FindRef("refs", &found));
	EXPECT_EQ((dev_t)3, found.device);
	EXPECT_EQ((ino_t)12345, found.directory);
	EXPECT_STREQ("Desktop", found.name);
	EXPECT_STREQ("/boot/home", found.directory_path());
	ASSERT_EQ(B_OK, copy.FindRef("refs", 1, &found));
	EXPECT_EQ(NULL, found.name);
	EXPECT_EQ(unnamed.device, found.device);
	EXPECT_EQ(unnamed.directory, found.directory);
	EXPECT_STREQ("/tmp/a folder", found.directory_path());
	EXPECT_TRUE(found == unnamed);

	// The field holds indexes 0 and 1, so 2 is past the end, and the failed call must leave found
	// as it was.
	EXPECT_EQ(B_BAD_INDEX, copy.FindRef("refs", 2, &found));
	EXPECT_STREQ("/tmp/a folder", found.directory_path());
	ASSERT_EQ(B_OK, copy.ReplaceRef("refs", 1, &desktop));
	ASSERT_EQ(B_OK, copy.FindRef("refs", 1, &found));
	EXPECT_TRUE(found == desktop);
	EXPECT_TRUE(copy.HasRef("refs", 1));
	EXPECT_FALSE(copy.HasRef("refs", 2));
}

}	// namespace
