/*
 * Checks the mapping between the /boot volume and the host folder behind it, then BPath and
 * BEntry, which report their results in /boot terms. The mapping tests call the kit functions
 * directly, the BPath tests work on text alone, and the BEntry tests use files made in a
 * TempBootRoot, which has to exist before a /boot path is resolved. The environment and the
 * current folder belong to the whole process, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <Directory.h>
#include <Entry.h>
#include <Path.h>

#include <BootRoot.h>

#include "StorageTestSupport.h"
#include "TempBootRoot.h"

namespace fs = std::filesystem;

TEST(BootRootTest, MapsTheBootVolumeAndNothingElse)
{
	TempBootRoot root;
	// The prefix has to end at a path component: /bootleg/x begins with the same letters as /boot
	// but passes through unchanged. A trailing slash survives the mapping.
	struct Case {
		std::string path;
		std::string host;
	} cases[] = {
		{"/boot", root.Host()},
		{"/boot/", root.Host() + "/"},
		{"/boot/home/Desktop", root.Host() + "/home/Desktop"},
		{"/bootleg/x", "/bootleg/x"},
		{"/etc/passwd", "/etc/passwd"},
		{"/", "/"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(kit::HostPath(c.path), c.host) << c.path;

	EXPECT_EQ(kit::VirtualPath(root.Host()), "/boot");
	EXPECT_EQ(kit::VirtualPath(root.Host() + "/home/config"), "/boot/home/config");
	// The same trap in the other direction: without a slash after the root's name this is a
	// sibling of the root, not something inside it.
	EXPECT_EQ(kit::VirtualPath(root.Host() + "x/y"), root.Host() + "x/y");
	EXPECT_EQ(kit::VirtualPath("/usr/lib"), "/usr/lib");
}

TEST(BootRootTest, FollowsTheEnvironmentAtEveryCall)
{
	TempBootRoot root;
	EXPECT_EQ(kit::HostPath("/boot/a"), root.Host() + "/a");
	{
		// The trailing slash is dropped from the root, otherwise the mapped path would read
		// /srv/other//a.
		ScopedEnvironment other("BOOT_ROOT", "/srv/other/");
		EXPECT_EQ(kit::BootRoot(), "/srv/other");
		EXPECT_EQ(kit::HostPath("/boot/a"), "/srv/other/a");
	}
	{
		// NULL stands for an unset variable. Without BOOT_ROOT the folder is derived from
		// XDG_DATA_HOME.
		ScopedEnvironment unset("BOOT_ROOT", NULL);
		ScopedEnvironment data("XDG_DATA_HOME", "/data/home");
		EXPECT_EQ(kit::BootRoot(), "/data/home/dravell-desktop/boot");
	}
	{
		// With both variables unset, HOME is the last resort, and .local/share is put in between.
		ScopedEnvironment unset("BOOT_ROOT", NULL);
		ScopedEnvironment data("XDG_DATA_HOME", NULL);
		ScopedEnvironment home("HOME", "/home/someone");
		EXPECT_EQ(kit::BootRoot(), "/home/someone/.local/share/dravell-desktop/boot");
	}
	// The scopes above have ended, so the first root must be back; a root remembered from an
	// earlier call would fail here.
	EXPECT_EQ(kit::HostPath("/boot/a"), root.Host() + "/a");
}

TEST(BootRootTest, RelativePathsStartInTheCurrentFolder)
{
	TempBootRoot root;
	fs::create_directories(root.HostPath("/boot/home"));
	// Kept so that the last step can put the process back where it was.
	std::string previous = fs::current_path();
	ASSERT_EQ(chdir(root.HostPath("/boot/home").c_str()), 0);
	EXPECT_EQ(kit::HostPath("notes"), root.Host() + "/home/notes");
	BPath path("notes");
	// The current folder is a host path, yet the completed path is reported in the boot volume.
	EXPECT_STREQ(path.Path(), "/boot/home/notes");
	BEntry entry("notes");
	BPath entryPath;
	ASSERT_EQ(entry.GetPath(&entryPath), B_OK);
	EXPECT_STREQ(entryPath.Path(), "/boot/home/notes");
	ASSERT_EQ(chdir(previous.c_str()), 0);
}

TEST(BPathTest, KeepsTheTextAsGiven)
{
	// Without normalizing, repeated and trailing slashes go but dots stay: "/boot/a/../b" with
	// "./c" gives "/boot/a/../b/./c". With it, "a/.." cancels out and "." vanishes, which leaves
	// "/boot/b/c". The root keeps its single slash, and joining a leaf to it adds no second one.
	struct Case {
		const char* dir;
		const char* leaf;
		bool normalize;
		const char* expected;
	} cases[] = {
		{"/boot/home", NULL, false, "/boot/home"},
		{"/boot/home/", NULL, false, "/boot/home"},
		{"/boot//home", "Desktop", false, "/boot/home/Desktop"},
		{"/boot/apps/Dravell", "Themes/x", false, "/boot/apps/Dravell/Themes/x"},
		{"/boot/a/../b", "./c", false, "/boot/a/../b/./c"},
		{"/boot/a/../b", "./c", true, "/boot/b/c"},
		{"/", NULL, false, "/"},
		{"/", "boot", false, "/boot"},
	};
	for (const Case& c : cases) {
		BPath path(c.dir, c.leaf, c.normalize);
		ASSERT_EQ(path.InitCheck(), B_OK) << c.dir;
		EXPECT_STREQ(path.Path(), c.expected) << c.dir << " + " << (c.leaf ? c.leaf : "");
	}
}

TEST(BPathTest, RefusesWhatItCannotHold)
{
	BPath path;
	EXPECT_EQ(path.InitCheck(), B_NO_INIT);
	EXPECT_EQ(path.Path(), nullptr);
	EXPECT_EQ(path.Leaf(), nullptr);
	// A path that was never set has nothing to append to, and it stays unset after the refused
	// calls.
	EXPECT_EQ(path.Append("x"), B_BAD_VALUE);
	// A leaf has to be relative; an absolute one is an error and does not replace the folder.
	EXPECT_EQ(path.SetTo("/boot", "/etc"), B_BAD_VALUE);
	EXPECT_EQ(path.Path(), nullptr);
	EXPECT_EQ(path.SetTo((const char*)NULL), B_BAD_VALUE);
}

TEST(BPathTest, AppendsLeafAndParent)
{
	BPath path("/boot/apps/Dravell");
	EXPECT_STREQ(path.Leaf(), "Dravell");
	// Appending neither normalises nor asks the file system.
	ASSERT_EQ(path.Append("Themes/../star.mid"), B_OK);
	EXPECT_STREQ(path.Path(), "/boot/apps/Dravell/Themes/../star.mid");
	// A refused append leaves the earlier text as it was.
	EXPECT_EQ(path.Append("/etc"), B_BAD_VALUE);
	EXPECT_STREQ(path.Path(), "/boot/apps/Dravell/Themes/../star.mid");
	EXPECT_STREQ(path.Leaf(), "star.mid");

	BPath parent;
	ASSERT_EQ(BPath("/boot/apps").GetParent(&parent), B_OK);
	EXPECT_STREQ(parent.Path(), "/boot");
	ASSERT_EQ(BPath("/boot").GetParent(&parent), B_OK);
	EXPECT_STREQ(parent.Path(), "/");
	// The chain of parents ends at the root, which has no parent. Its leaf is an empty string,
	// unlike the null pointer an unset path returns.
	EXPECT_EQ(BPath("/").GetParent(&parent), B_ENTRY_NOT_FOUND);
	EXPECT_STREQ(BPath("/").Leaf(), "");

	// A path set from its own text.
	path.SetTo(path.Path(), "x");
	EXPECT_STREQ(path.Path(), "/boot/apps/Dravell/Themes/../star.mid/x");
}

TEST(BEntryTest, ReportsBootPathsAndNeedsItsFolder)
{
	TempBootRoot root;
	root.WriteFile("/boot/home/Desktop/note", "x");

	// A host path below the boot root is reported in the boot volume.
	BEntry entry((root.Host() + "/home/Desktop/./note").c_str());
	ASSERT_EQ(entry.InitCheck(), B_OK);
	BPath path;
	ASSERT_EQ(entry.GetPath(&path), B_OK);
	EXPECT_STREQ(path.Path(), "/boot/home/Desktop/note");
	EXPECT_TRUE(entry.Exists());
	EXPECT_TRUE(entry.IsFile());
	char name[B_FILE_NAME_LENGTH];
	ASSERT_EQ(entry.GetName(name), B_OK);
	EXPECT_STREQ(name, "note");

	// Only the folder has to exist for an entry to be valid. A missing leaf is fine and shows in
	// Exists(), while a missing folder fails InitCheck().
	BEntry absent("/boot/home/Desktop/absent");
	EXPECT_EQ(absent.InitCheck(), B_OK);
	EXPECT_FALSE(absent.Exists());
	BEntry orphan("/boot/no/such/folder/x");
	EXPECT_EQ(orphan.InitCheck(), B_ENTRY_NOT_FOUND);

	BEntry parent;
	ASSERT_EQ(entry.GetParent(&parent), B_OK);
	ASSERT_EQ(parent.GetPath(&path), B_OK);
	EXPECT_STREQ(path.Path(), "/boot/home/Desktop");
	BEntry top("/");
	EXPECT_EQ(top.GetParent(&parent), B_ENTRY_NOT_FOUND);
}

TEST(BEntryTest, RefsResolveThroughTheirFolder)
{
	TempBootRoot root;
	root.WriteFile("/boot/apps/Dravell/Dravell", "x");
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path("/boot/apps/Dravell/Dravell", &ref), B_OK);
	EXPECT_STREQ(ref.name, "Dravell");
	EXPECT_STREQ(ref.directory_path(), "/boot/apps/Dravell");
	struct stat folder;
	ASSERT_EQ(stat(root.HostPath("/boot/apps/Dravell").c_str(), &folder), 0);
	// The numbers in a ref are those of the host folder that holds the entry, not of the entry
	// itself.
	EXPECT_EQ(ref.device, folder.st_dev);
	EXPECT_EQ(ref.directory, folder.st_ino);

	BEntry entry(&ref);
	BPath path;
	ASSERT_EQ(entry.GetPath(&path), B_OK);
	EXPECT_STREQ(path.Path(), "/boot/apps/Dravell/Dravell");
	entry_ref again;
	ASSERT_EQ(entry.GetRef(&again), B_OK);
	EXPECT_EQ(ref, again);
	EXPECT_STREQ(BPath(&ref).Path(), "/boot/apps/Dravell/Dravell");

	// The folder's own ref is also named Dravell, so only the directory part tells it from the
	// program's ref.
	entry_ref other;
	ASSERT_EQ(get_ref_for_path("/boot/apps/Dravell", &other), B_OK);
	EXPECT_NE(ref, other);
	EXPECT_EQ(get_ref_for_path("/boot/apps/none/x", &other), B_ENTRY_NOT_FOUND);
}

TEST(BEntryTest, FollowsLinksInTheBootVolumeOnlyWhenAsked)
{
	TempBootRoot root;
	root.WriteFile("/boot/home/target", "x");
	// Link texts name the boot volume as the kit does, not as the host would.
	fs::create_symlink("/boot/home/target", root.HostPath("/boot/home/absolute"));
	fs::create_symlink("target", root.HostPath("/boot/home/relative"));
	// This link points to itself, so following it never reaches a file.
	fs::create_symlink("loop", root.HostPath("/boot/home/loop"));

	for (const char* link : {"/boot/home/absolute", "/boot/home/relative"}) {
		// Without following, the entry is the link itself, even though its target exists.
		BEntry itself(link, false);
		EXPECT_TRUE(itself.IsSymLink()) << link;
		BEntry followed(link, true);
		ASSERT_EQ(followed.InitCheck(), B_OK) << link;
		BPath path;
		followed.GetPath(&path);
		EXPECT_STREQ(path.Path(), "/boot/home/target") << link;
		EXPECT_TRUE(followed.IsFile()) << link;
	}
	// Following must give up with an error instead of going round forever.
	EXPECT_EQ(BEntry("/boot/home/loop", true).InitCheck(), B_LINK_LIMIT);
}

TEST(BEntryTest, RenamesMovesAndRemoves)
{
	TempBootRoot root;
	root.WriteFile("/boot/home/a", "first");
	root.WriteFile("/boot/home/b", "second");
	fs::create_directories(root.HostPath("/boot/home/folder"));

	BEntry entry("/boot/home/a");
	// Without the second argument an existing name is never replaced, and both files stay as they
	// are.
	EXPECT_EQ(entry.Rename("b"), B_FILE_EXISTS);
	EXPECT_EQ(root.ReadFile("/boot/home/b"), "second");
	ASSERT_EQ(entry.Rename("c"), B_OK);
	EXPECT_FALSE(root.Exists("/boot/home/a"));
	EXPECT_EQ(root.ReadFile("/boot/home/c"), "first");

	// The entry followed its file to the new name, so this moves c, not a, over b. The content
	// "second" is lost, as asked.
	ASSERT_EQ(entry.Rename("b", true), B_OK);
	EXPECT_EQ(root.ReadFile("/boot/home/b"), "first");

	BDirectory folder("/boot/home/folder");
	// The move keeps the leaf name and changes the folder, and the entry again follows the file.
	ASSERT_EQ(entry.MoveTo(&folder), B_OK);
	BPath path;
	entry.GetPath(&path);
	EXPECT_STREQ(path.Path(), "/boot/home/folder/b");
	EXPECT_EQ(root.ReadFile("/boot/home/folder/b"), "first");

	ASSERT_EQ(entry.Remove(), B_OK);
	EXPECT_FALSE(entry.Exists());
	// The folder is empty again by now, as its one file was removed above.
	BEntry folderEntry("/boot/home/folder");
	ASSERT_EQ(folderEntry.Remove(), B_OK);
	EXPECT_FALSE(root.Exists("/boot/home/folder"));
}
