/*
 * Checks how BDirectory walks, searches and fills a folder, against what the host file system
 * shows for the same folder. The fixture puts files, a subfolder and a symbolic link below a
 * temporary boot root; tests call the kit with virtual paths and check the outcome through the
 * matching host paths. Walking, counting and rewinding share one position in the folder, which the
 * first test pins down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <vector>

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Path.h>
#include <SymLink.h>

#include "TempBootRoot.h"

namespace fs = std::filesystem;

namespace {

// The names the host lists for a folder, in its own order.
std::vector<std::string>
HostOrder(const std::string& hostFolder)
{
	// Leaves out "." and "..", which readdir returns but the kit's walk must not.
	std::vector<std::string> names;
	DIR* dir = opendir(hostFolder.c_str());
	while (struct dirent* item = readdir(dir)) {
		std::string name = item->d_name;
		if (name != "." && name != "..")
			names.push_back(name);
	}
	closedir(dir);
	return names;
}

// Twelve files, the folder "Settings" and "link" make the 14 entries that the walk and the count
// expect.
class BDirectoryTest : public testing::Test {
protected:
	void SetUp() override
	{
		for (int i = 0; i < 12; i++)
			fRoot.WriteFile("/boot/theme/file" + std::to_string(i), "");
		fs::create_directories(fRoot.HostPath("/boot/theme/Settings"));
		// The link holds the virtual path, not the host one, so following it only works when the
		// kit resolves the target below the root.
		fs::create_symlink("/boot/theme/Settings", fRoot.HostPath("/boot/theme/link"));
	}

	TempBootRoot fRoot;
};

}	// namespace

TEST_F(BDirectoryTest, WalksEntriesInHostOrderWithoutFollowingLinks)
{
	BDirectory dir("/boot/theme");
	ASSERT_EQ(dir.InitCheck(), B_OK);
	std::vector<std::string> names;
	BEntry entry;
	while (dir.GetNextEntry(&entry) == B_OK) {
		BPath path;
		ASSERT_EQ(entry.GetPath(&path), B_OK);
		names.push_back(path.Leaf());
		EXPECT_EQ(std::string(path.Path()), "/boot/theme/" + names.back());
		// Only the link itself may say it is one. Had the walk followed it, its leaf would read
		// "Settings" and that name would appear twice.
		EXPECT_EQ(entry.IsSymLink(), names.back() == "link") << names.back();
	}
	EXPECT_EQ(names, HostOrder(fRoot.HostPath("/boot/theme")));
	EXPECT_EQ(names.size(), 14u);
	EXPECT_EQ(dir.GetNextEntry(&entry), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(dir.CountEntries(), 14);

	// Counting leaves a walk where it was; Rewind starts it again.
	ASSERT_EQ(dir.Rewind(), B_OK);
	ASSERT_EQ(dir.GetNextEntry(&entry), B_OK);
	EXPECT_EQ(dir.CountEntries(), 14);
	entry_ref ref;
	// GetNextEntry and GetNextRef move the same position: the first took names[0], so this gives
	// names[1] in spite of the count in between.
	ASSERT_EQ(dir.GetNextRef(&ref), B_OK);
	EXPECT_EQ(std::string(ref.name), names[1]);
	EXPECT_STREQ(ref.directory_path(), "/boot/theme");
}

TEST_F(BDirectoryTest, FindsAndContainsEntries)
{
	BDirectory dir("/boot/theme");
	BEntry entry;
	EXPECT_EQ(dir.FindEntry("file3", &entry), B_OK);
	EXPECT_TRUE(entry.Exists());
	EXPECT_EQ(dir.FindEntry("nothing", &entry), B_ENTRY_NOT_FOUND);
	// A failed search resets the entry, which still named "file3" before, so a stale result cannot
	// be used by mistake.
	EXPECT_EQ(entry.InitCheck(), B_NO_INIT);
	// The last argument asks to follow the link, so the entry is the folder it leads to. Contains,
	// further down, looks at the link itself.
	EXPECT_EQ(dir.FindEntry("link", &entry, true), B_OK);
	EXPECT_TRUE(entry.IsDirectory());

	EXPECT_TRUE(dir.Contains("file3"));
	EXPECT_TRUE(dir.Contains("file3", B_FILE_NODE));
	EXPECT_FALSE(dir.Contains("file3", B_DIRECTORY_NODE));
	EXPECT_TRUE(dir.Contains("Settings", B_DIRECTORY_NODE));
	EXPECT_TRUE(dir.Contains("link", B_SYMLINK_NODE));
	EXPECT_FALSE(dir.Contains("nothing"));
	BEntry outside("/boot");
	EXPECT_FALSE(dir.Contains(&outside));

	EXPECT_EQ(BDirectory("/boot/theme/file3").InitCheck(), B_NOT_A_DIRECTORY);
	EXPECT_EQ(BDirectory("/boot/none").InitCheck(), B_ENTRY_NOT_FOUND);
}

TEST_F(BDirectoryTest, CreatesFoldersAndFiles)
{
	BDirectory dir("/boot/theme");
	BDirectory made;
	ASSERT_EQ(dir.CreateDirectory("New", &made), B_OK);
	EXPECT_EQ(made.InitCheck(), B_OK);
	EXPECT_TRUE(fs::is_directory(fRoot.HostPath("/boot/theme/New")));
	EXPECT_EQ(dir.CreateDirectory("New", NULL), B_FILE_EXISTS);
	// An absolute path is taken as it stands and not appended to the folder's own.
	EXPECT_EQ(dir.CreateDirectory("/boot/theme/Settings", NULL), B_FILE_EXISTS);

	fRoot.WriteFile("/boot/theme/full", "content");
	BFile file;
	// With true an existing file is an error and keeps its content; by default, as below, it is
	// opened and emptied.
	EXPECT_EQ(dir.CreateFile("full", &file, true), B_FILE_EXISTS);
	EXPECT_EQ(fRoot.ReadFile("/boot/theme/full"), "content");
	ASSERT_EQ(dir.CreateFile("full", &file), B_OK);
	EXPECT_EQ(fRoot.ReadFile("/boot/theme/full"), "");
	EXPECT_EQ(file.Write("abc", 3), 3);
	EXPECT_EQ(fRoot.ReadFile("/boot/theme/full"), "abc");
	ASSERT_EQ(dir.CreateFile("Settings/other", NULL), B_OK);
	EXPECT_TRUE(fRoot.Exists("/boot/theme/Settings/other"));

	// Absolute paths need no folder set up.
	BDirectory unset;
	EXPECT_EQ(unset.CreateDirectory("/boot/theme/Absolute", NULL), B_OK);
	EXPECT_TRUE(fs::is_directory(fRoot.HostPath("/boot/theme/Absolute")));
	// A relative name has nothing to start from in a folder that was never set.
	EXPECT_EQ(unset.CreateDirectory("Relative", NULL), B_NO_INIT);
	EXPECT_EQ(BEntry(NULL, "/boot/theme/full").InitCheck(), B_OK);

	BSymLink link;
	ASSERT_EQ(dir.CreateSymLink("shortcut", "/boot/theme/full", &link), B_OK);
	char text[B_PATH_NAME_LENGTH];
	// The length of "/boot/theme/full" without the NUL, which the buffer gets all the same.
	EXPECT_EQ(link.ReadLink(text, sizeof(text)), 16);
	EXPECT_STREQ(text, "/boot/theme/full");
	EXPECT_TRUE(link.IsAbsolute());
	BFile throughLink("/boot/theme/shortcut", B_READ_ONLY);
	// Zeroed, so that the three bytes read end in a NUL.
	char content[4] = {};
	EXPECT_EQ(throughLink.Read(content, 3), 3);
	EXPECT_STREQ(content, "abc");

	EXPECT_EQ(create_directory("/boot/a/b/c", 0755), B_OK);
	EXPECT_TRUE(fs::is_directory(fRoot.HostPath("/boot/a/b/c")));
	// Folders that exist already count as success here, unlike in CreateDirectory; only a file in
	// the way, as in the next check, is an error.
	EXPECT_EQ(create_directory("/boot/a/b/c", 0755), B_OK);
	EXPECT_EQ(create_directory("/boot/theme/full/x", 0755), B_NOT_A_DIRECTORY);
}
