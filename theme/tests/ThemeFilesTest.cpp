/*
 * Checks reading a settings file as text and keeping the desktop's background message in an
 * attribute, both on a temporary boot root. In each half the output variable starts with stale
 * content, which has to be gone after a failure as well as after a success.
 */
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <Message.h>
#include <Node.h>
#include <TypeConstants.h>
#include <gtest/gtest.h>

#include "BackgroundAttribute.h"
#include "BackgroundInfo.h"
#include "SettingsFile.h"
#include "TempBootRoot.h"

namespace fs = std::filesystem;

namespace {

TEST(SettingsFileTest, ReadsTheWholeFileUpToItsFirstNul)
{
	TempBootRoot root;
	std::string large(300000, 'r');
	large[299999] = 'e';
	struct Case {
		const char* name;
		std::string content;
		std::string text;
	};
	// The third content is built with its length, 3 + 1 + 3 = 7, since the literal alone would end
	// at its NUL. The large one ends in 'e', so a read that stops early shows.
	const Case cases[] = {
		{"Deskbar", "POS:2 EXP:1\nDECOR:0", "POS:2 EXP:1\nDECOR:0"},
		{"Empty", "", ""},
		{"WithNul", std::string("R:1\0R:2", 7), "R:1"},
		{"Large", large, large},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		std::string path = std::string("/boot/theme/Settings/") + c.name;
		root.WriteFile(path, c.content);
		// Read-only files are read all the same.
		chmod(root.HostPath(path).c_str(), 0444);
		BString text("old");
		EXPECT_EQ(ReadSettingsFile(path.c_str(), &text), B_OK);
		EXPECT_EQ(std::string(text.String()), c.text);
	}

	BString text("old");
	EXPECT_NE(ReadSettingsFile("/boot/theme/Settings/Missing", &text), B_OK);
	EXPECT_STREQ(text.String(), "");
	EXPECT_NE(ReadSettingsFile("/boot/theme/Settings", &text), B_OK);
}

class BackgroundAttributeTest : public ::testing::Test {
protected:
	// The attribute belongs to the desktop folder, which has to exist before anything is written.
	void SetUp() override { fs::create_directories(fRoot.HostPath(kDesktopPath)); }

	TempBootRoot fRoot;
};

TEST_F(BackgroundAttributeTest, WrittenMessageReadsBackAndReplacesALongerOne)
{
	BMessage longer(0);
	for (int32 i = 0; i < 40; i++) {
		BackgroundEntry entry;
		entry.path = "/boot/home/a rather long path to a picture of the desktop.jpg";
		// The remainder keeps the shift below 32, the width of the mask.
		entry.workspaces = 1u << (i % 32);
		ASSERT_EQ(AddBackgroundEntry(&longer, entry), B_OK);
	}
	ASSERT_EQ(WriteBackgroundAttribute(longer), B_OK);

	BMessage shorter(0);
	BackgroundEntry entry;
	entry.path = "/t/Settings/Background0.jpg";
	entry.mode = 2;
	entry.workspaces = 0xFFFFFFFFu;
	ASSERT_EQ(AddBackgroundEntry(&shorter, entry), B_OK);
	ASSERT_EQ(WriteBackgroundAttribute(shorter), B_OK);

	BNode desktop(kDesktopPath);
	attr_info info;
	ASSERT_EQ(desktop.GetAttrInfo(kBackgroundAttribute, &info), B_OK);
	EXPECT_EQ(info.type, (uint32)B_RAW_TYPE);
	// A larger size would mean that the tail of the longer message is still there.
	EXPECT_EQ(info.size, shorter.FlattenedSize());

	BMessage read;
	ASSERT_EQ(ReadBackgroundAttribute(&read), B_OK);
	EXPECT_TRUE(read.HasSameData(shorter));
	EXPECT_EQ(read.what, 0u);
}

TEST_F(BackgroundAttributeTest, MissingOrBrokenAttributeGivesNoEntries)
{
	BMessage message(0);
	message.AddString(kBackgroundPathField, "/stale");
	EXPECT_NE(ReadBackgroundAttribute(&message), B_OK);
	EXPECT_TRUE(message.IsEmpty());

	BNode desktop(kDesktopPath);
	// 13 is the length of the text without its NUL.
	ASSERT_EQ(desktop.WriteAttr(kBackgroundAttribute, B_RAW_TYPE, 0, "not a message", 13), 13);
	message.AddString(kBackgroundPathField, "/stale");
	EXPECT_NE(ReadBackgroundAttribute(&message), B_OK);
	EXPECT_TRUE(message.IsEmpty());
}

}	// namespace
