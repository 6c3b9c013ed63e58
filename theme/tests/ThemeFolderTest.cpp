/*
 * Checks how MIME types turn into the names of a theme's type icon files and back, which entries
 * of a theme folder count as such files, and how background pictures are named. The tests that
 * walk ThemeDestMime stop at its entry that begins with '@'.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ThemeFolder.h"

namespace {

TEST(ThemeFolderTest, TableHoldsFiftyFourTypesForFiftyTwoFiles)
{
	int32 entries = 0;
	std::set<std::string> fileNames;
	// The set folds equal names together: 54 entries that leave 52 names mean that two entries
	// repeat a name already there.
	for (; ThemeDestMime[entries][0] != '@'; entries++)
		fileNames.insert(MimeTypeToFileName(ThemeDestMime[entries]).String());

	EXPECT_EQ(entries, 54);
	EXPECT_STREQ(ThemeDestMime[entries], "@");
	EXPECT_EQ(fileNames.size(), 52u);
	EXPECT_EQ(fileNames.count("image|bmp"), 1u);
	for (const char* supertype : {"application", "audio", "image", "text", "video"})
		EXPECT_EQ(fileNames.count(supertype), 1u) << supertype;
}

TEST(ThemeFolderTest, EveryTableTypeComesBackFromItsFileName)
{
	for (int32 i = 0; ThemeDestMime[i][0] != '@'; i++) {
		BString fileName = MimeTypeToFileName(ThemeDestMime[i]);
		EXPECT_EQ(fileName.FindFirst('/'), B_ERROR) << ThemeDestMime[i];
		EXPECT_STREQ(FileNameToMimeType(fileName.String()).String(), ThemeDestMime[i]);
	}
}

TEST(ThemeFolderTest, OnlyTheFirstSeparatorIsTurned)
{
	struct Case {
		const char* type;
		const char* fileName;
	};
	const Case cases[] = {
		{"image/jpeg", "image|jpeg"},
		{"image", "image"},
		{"audio/x-foo/bar", "audio|x-foo/bar"},
	};
	for (const Case& c : cases) {
		EXPECT_STREQ(MimeTypeToFileName(c.type).String(), c.fileName);
		EXPECT_STREQ(FileNameToMimeType(c.fileName).String(), c.type);
	}
	// The way back also turns just the first separator, so the second '|' stays as it is.
	EXPECT_STREQ(FileNameToMimeType("audio|x-foo|bar").String(), "audio/x-foo|bar");
}

TEST(ThemeFolderTest, OnlyTheExactReservedNamesAreSkipped)
{
	EXPECT_FALSE(IsTypeIconEntry("TrackerTheme"));
	EXPECT_FALSE(IsTypeIconEntry("Settings"));
	// Other case, a suffix or a trailing space is enough to make a name an ordinary type icon
	// entry.
	for (const char* name : {"settings", "SETTINGS", "TrackerTheme2", "Settings ", "image|png"})
		EXPECT_TRUE(IsTypeIconEntry(name)) << name;
}

TEST(ThemeFolderTest, BackgroundPicturesAreNumberedWithoutLeadingZeros)
{
	EXPECT_STREQ(BackgroundPicturePath("/t/Blue", 0).String(), "/t/Blue/Settings/Background0.jpg");
	EXPECT_STREQ(BackgroundPicturePath("/t/Blue", 12).String(),
		"/t/Blue/Settings/Background12.jpg");
}

}	// namespace
