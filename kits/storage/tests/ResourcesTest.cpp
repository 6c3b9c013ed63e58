/*
 * Checks resources that are kept in a block behind a file's own content, through BResources and
 * through the parser beneath it. The usual path is to change a file through one BResources and to
 * read it back through another, so that the values compared come from the file. Changes are
 * written by Sync() or at the latest when the object goes away, which is why writers stand in
 * their own braces or call Sync() before the check. Other tests make sure that programs still run
 * with a block attached and that damaged blocks are refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <File.h>
#include <Node.h>
#include <Resources.h>
#include <TypeConstants.h>

#include <ResourceBlock.h>

#include "StorageTestSupport.h"
#include "TempBootRoot.h"

namespace fs = std::filesystem;

namespace {

// Takes the size explicitly so that zero bytes inside the data are kept.
std::string
Text(const void* data, size_t size)
{
	return std::string((const char*)data, size);
}

std::string
LoadText(BResources& resources, type_code type, int32 id)
{
	size_t size = 0;
	const void* data = resources.LoadResource(type, id, &size);
	return data != NULL ? Text(data, size) : "<none>";
}

// A failed ASSERT returns from this helper only; the calling test is marked as failed but runs on.
void
AddText(BResources& resources, type_code type, int32 id, const std::string& text,
	const char* name = NULL)
{
	ASSERT_EQ(resources.AddResource(type, id, text.data(), text.size(), name), B_OK);
}

// A resource file with the given entries, made through the kit.
void
MakeResourceFile(const char* path, const std::vector<std::pair<int32, std::string>>& entries)
{
	// The file is declared first so that the resources are destroyed first and can still write to
	// it.
	BFile file(path, B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	BResources resources(&file);
	for (const auto& [id, text] : entries)
		AddText(resources, 'TEXT', id, text, ("name" + std::to_string(id)).c_str());
}

}	// namespace

TEST(BResourcesTest, KeepsResourcesAfterTheFilesOwnContent)
{
	TempBootRoot root;
	root.WriteFile("/boot/data", "original content");
	{
		BFile file("/boot/data", B_READ_WRITE);
		BResources resources(&file);
		ASSERT_EQ(resources.InitCheck(), B_OK);
		EXPECT_FALSE(resources.HasResource('ICON', 1));
		AddText(resources, 'ICON', 1, "icon one", "Large");
		AddText(resources, 'ICON', 2, "icon two");
		// The length of 11 is needed because the text starts with a zero byte; taken as a C string
		// it would be empty.
		AddText(resources, 'CSTR', -5, std::string("\0with\0zeros", 11), "label");
		// Same type and id as the first one, so it replaces that resource and adds none. It also
		// keeps its place: index 0 is still ICON 1 in the listing below.
		AddText(resources, 'ICON', 1, "replaced", "Large");
		AddText(resources, 'RAWT', 9, "");
	}
	EXPECT_EQ(root.ReadFile("/boot/data").compare(0, 16, "original content"), 0);

	BFile file("/boot/data", B_READ_ONLY);
	BResources resources(&file);
	ASSERT_EQ(resources.InitCheck(), B_OK);
	EXPECT_EQ(LoadText(resources, 'ICON', 1), "replaced");
	EXPECT_EQ(LoadText(resources, 'ICON', 2), "icon two");
	EXPECT_EQ(LoadText(resources, 'CSTR', -5), std::string("\0with\0zeros", 11));
	size_t size = 1;
	// An empty resource is present, so it has a pointer and a size of 0. The size starts at 1 to
	// show that it is really set.
	EXPECT_NE(resources.LoadResource('RAWT', 9, &size), nullptr);
	EXPECT_EQ(size, 0u);
	EXPECT_EQ(resources.LoadResource('ICON', 3, &size), nullptr);
	const void* labelled = resources.LoadResource('CSTR', "label", &size);
	ASSERT_NE(labelled, nullptr);
	EXPECT_EQ(Text(labelled, size), std::string("\0with\0zeros", 11));

	// Listing in order, by type and by name.
	type_code type;
	int32 id;
	const char* name;
	ASSERT_TRUE(resources.GetResourceInfo(0, &type, &id, &name, &size));
	EXPECT_EQ(type, (type_code)'ICON');
	EXPECT_EQ(id, 1);
	EXPECT_STREQ(name, "Large");
	// Five calls added four resources, so the last valid index is 3.
	EXPECT_FALSE(resources.GetResourceInfo(4, &type, &id, &name, &size));
	// Here the index counts within the type: 0 is id 1 and 1 is id 2.
	ASSERT_TRUE(resources.GetResourceInfo('ICON', 1, &id, &name, &size));
	EXPECT_EQ(id, 2);
	ASSERT_TRUE(resources.GetResourceInfo('CSTR', "label", &id, &size));
	EXPECT_EQ(id, -5);
	// The pointer that LoadResource returns also serves as a key to find the resource's type, id
	// and name.
	const void* data = resources.LoadResource('ICON', 2, &size);
	ASSERT_TRUE(resources.GetResourceInfo(data, &type, &id, &size, &name));
	EXPECT_EQ(id, 2);

	// Read-only: no changes.
	EXPECT_EQ(resources.AddResource('ICON', 7, "x", 1), B_NOT_ALLOWED);
	EXPECT_EQ(resources.RemoveResource('ICON', 1), B_NOT_ALLOWED);
	EXPECT_EQ(resources.MergeFrom(&file), B_NOT_ALLOWED);
}

TEST(BResourcesTest, RemovesClobbersAndSyncs)
{
	TempBootRoot root;
	root.WriteFile("/boot/data", "head");
	BFile file("/boot/data", B_READ_WRITE);
	BResources resources(&file);
	AddText(resources, 'TEXT', 1, "one");
	AddText(resources, 'TEXT', 2, "two");
	ASSERT_EQ(resources.Sync(), B_OK);
	// "head" takes 4 bytes, so a larger file shows that Sync() wrote the block while the object is
	// still in use.
	EXPECT_GT(fs::file_size(root.HostPath("/boot/data")), 4u);

	EXPECT_EQ(resources.RemoveResource('TEXT', 3), B_BAD_VALUE);
	ASSERT_EQ(resources.RemoveResource('TEXT', 1), B_OK);
	ASSERT_EQ(resources.Sync(), B_OK);
	{
		// Opened while the first object is still alive, so what is seen here was written by
		// Sync().
		BFile again("/boot/data", B_READ_ONLY);
		BResources check(&again);
		EXPECT_FALSE(check.HasResource('TEXT', 1));
		EXPECT_EQ(LoadText(check, 'TEXT', 2), "two");
	}

	// Clobbering drops the resources and keeps the rest of the file.
	BFile other("/boot/data", B_READ_WRITE);
	// The second argument discards what the file holds. Unset() then writes the empty set, and the
	// exact comparison shows that no empty block stays behind.
	ASSERT_EQ(resources.SetTo(&other, true), B_OK);
	EXPECT_FALSE(resources.HasResource('TEXT', 2));
	resources.Unset();
	EXPECT_EQ(root.ReadFile("/boot/data"), "head");
}

TEST(BResourcesTest, MergeReplacesSameTypeAndIdAndKeepsTheRest)
{
	TempBootRoot root;
	// Only id 2 is in both files, so it is the one that shows which side wins; 1 and 3 must
	// survive and 4 must be added.
	MakeResourceFile("/boot/Tracker", {{1, "tracker one"}, {2, "tracker two"}, {3, "three"}});
	MakeResourceFile("/boot/TrackerTheme", {{2, "theme two"}, {4, "theme four"}});
	{
		BFile target("/boot/Tracker", B_READ_WRITE);
		BResources resources(&target, false);
		BFile theme("/boot/TrackerTheme", B_READ_WRITE);
		ASSERT_EQ(resources.MergeFrom(&theme), B_OK);
		// A file without resources merges nothing.
		root.WriteFile("/boot/plain", "no resources here");
		BFile plain("/boot/plain", B_READ_ONLY);
		ASSERT_EQ(resources.MergeFrom(&plain), B_OK);
	}
	BFile merged("/boot/Tracker", B_READ_ONLY);
	BResources resources(&merged);
	EXPECT_EQ(LoadText(resources, 'TEXT', 1), "tracker one");
	EXPECT_EQ(LoadText(resources, 'TEXT', 2), "theme two");
	EXPECT_EQ(LoadText(resources, 'TEXT', 3), "three");
	EXPECT_EQ(LoadText(resources, 'TEXT', 4), "theme four");
	// The name travels with a merged resource.
	const char* name;
	ASSERT_TRUE(resources.GetResourceInfo('TEXT', 4, &name, NULL));
	EXPECT_STREQ(name, "name4");

	// Into a new, empty file: a capture of every resource.
	BFile capture("/boot/Capture", B_READ_WRITE | B_CREATE_FILE);
	{
		// The braces end this object, and with it write the block, before the file is opened again
		// for the check.
		BResources into(&capture, false);
		ASSERT_EQ(into.MergeFrom(&merged), B_OK);
	}
	BFile captured("/boot/Capture", B_READ_ONLY);
	BResources check(&captured);
	for (int32 id = 1; id <= 4; id++)
		EXPECT_EQ(LoadText(check, 'TEXT', id), LoadText(resources, 'TEXT', id)) << id;

	// Written to another file, the set goes with it.
	root.WriteFile("/boot/Other", "other");
	BFile other("/boot/Other", B_READ_WRITE);
	// The set was read from a file opened read-only; that does not stop it from being written
	// elsewhere. No Sync() follows, so WriteTo itself has to write the file.
	ASSERT_EQ(check.WriteTo(&other), B_OK);
	BFile written("/boot/Other", B_READ_ONLY);
	BResources copy(&written);
	EXPECT_EQ(LoadText(copy, 'TEXT', 2), "theme two");
	EXPECT_EQ(root.ReadFile("/boot/Other").compare(0, 5, "other"), 0);
}

TEST(BResourcesTest, RewritingKeepsModeAndAttributes)
{
	TempBootRoot root;
	root.WriteFile("/boot/tool", "#!/bin/sh\n");
	std::string host = root.HostPath("/boot/tool");
	fs::permissions(host, fs::perms(0750));
	// One attribute of a single byte and one of 81920 bytes, so that a copy which stops early
	// would be noticed.
	std::vector<char> big(80 * 1024, 'b');
	{
		BNode node("/boot/tool");
		ASSERT_EQ(node.WriteAttr("small", B_RAW_TYPE, 0, "s", 1), 1);
		ASSERT_EQ(node.WriteAttr("big", B_RAW_TYPE, 0, big.data(), big.size()),
			(ssize_t)big.size());
	}
	struct stat before;
	ASSERT_EQ(stat(host.c_str(), &before), 0);
	{
		BFile file("/boot/tool", B_READ_WRITE);
		BResources resources(&file);
		AddText(resources, 'TEXT', 1, "x");
	}
	struct stat after;
	ASSERT_EQ(stat(host.c_str(), &after), 0);
	// A new inode means the file was replaced by a new one, not changed in place. Mode and
	// attributes therefore do not stay by themselves and have to be carried over.
	EXPECT_NE(after.st_ino, before.st_ino);
	EXPECT_EQ(after.st_mode & 07777, 0750u);
	BNode node("/boot/tool");
	char value[2];
	// Two bytes are asked for and one comes back, so the value has kept its length.
	EXPECT_EQ(node.ReadAttr("small", B_RAW_TYPE, 0, value, 2), 1);
	attr_info info;
	ASSERT_EQ(node.GetAttrInfo("big", &info), B_OK);
	EXPECT_EQ(info.size, (off_t)big.size());
	// Nothing is left over beside the file.
	int entries = 0;
	// This looks at the top folder only, which is where the tool lies and where a leftover copy
	// beside it would be.
	for (const auto& entry : fs::directory_iterator(root.Host())) {
		if (entry.is_regular_file())
			entries++;
	}
	EXPECT_EQ(entries, 1);
}

TEST(BResourcesTest, AnExecutableStillRunsWithItsResources)
{
	TempBootRoot root;
	// The host path is for running the program, the /boot path for opening it through the kit;
	// both name the same file.
	std::string program = root.HostPath("/boot/beos/system/Tracker");
	InstallHelper(program);
	{
		BFile file("/boot/beos/system/Tracker", B_READ_WRITE);
		BResources resources(&file);
		AddText(resources, 'RGBC', 1, std::string(4, '\x7f'), "label colour");
		AddText(resources, 'ICON', 100, std::string(1024, '\x10'));
	}
	std::string output;
	// 42 and "ran" come from the helper itself, so matching them shows that it was loaded and ran
	// to its end despite the added bytes.
	EXPECT_EQ(RunProgram({program, "exit"}, &output), 42);
	EXPECT_EQ(output, "ran\n");

	BFile file("/boot/beos/system/Tracker", B_READ_ONLY);
	BResources resources(&file);
	EXPECT_EQ(LoadText(resources, 'ICON', 100), std::string(1024, '\x10'));
}

TEST(BResourcesTest, ARunningExecutableIsUpdated)
{
	TempBootRoot root;
	std::string program = root.HostPath("/boot/beos/system/Tracker");
	InstallHelper(program);
	MakeResourceFile("/boot/TrackerTheme", {{1, "from the theme"}});
	std::string started = root.HostPath("/boot/started");
	pid_t pid = StartProgram({program, "wait", started});
	// The helper creates this file once it is running, so after the loop its program file is known
	// to be in use.
	while (access(started.c_str(), F_OK) != 0)
		usleep(1000);

	{
		// Linux refuses to open the file of a running program for writing, so the kit cannot
		// depend on writing into it directly.
		BFile file("/boot/beos/system/Tracker", B_READ_WRITE);
		ASSERT_EQ(file.InitCheck(), B_OK);
		BResources resources(&file, false);
		ASSERT_EQ(resources.InitCheck(), B_OK);
		BFile theme("/boot/TrackerTheme", B_READ_WRITE);
		ASSERT_EQ(resources.MergeFrom(&theme), B_OK);
		ASSERT_EQ(resources.Sync(), B_OK);
	}
	// The old program is still running; the file holds the new resources
	// and still runs.
	EXPECT_EQ(kill(pid, 0), 0);
	BFile file("/boot/beos/system/Tracker", B_READ_ONLY);
	BResources resources(&file);
	EXPECT_EQ(LoadText(resources, 'TEXT', 1), "from the theme");
	struct stat st;
	ASSERT_EQ(stat(program.c_str(), &st), 0);
	// The new file has to be executable as well, or the run below could not start.
	EXPECT_EQ(st.st_mode & 0777, 0755u);
	std::string output;
	EXPECT_EQ(RunProgram({program, "exit"}, &output), 42);
	// Left alone, the helper would sleep for up to 600 * 0.1 = 60 seconds.
	StopProgram(pid);
}

TEST(ResourceBlockTest, RefusesDamagedBlocks)
{
	std::vector<kit::ResourceEntry> entries(2);
	// The zero at the end of the data is not counted by Size(), so the second entry reads back as
	// the two bytes "de".
	entries[0] = {'ICON', 1, "one", {'a', 'b', 'c', '\0'}};
	entries[1] = {'ICON', 2, "two", {'d', 'e', '\0'}};
	std::vector<char> block = kit::BuildResourceBlock(entries);
	std::string prefix = "program bytes";
	std::vector<char> file(prefix.begin(), prefix.end());
	file.insert(file.end(), block.begin(), block.end());

	std::vector<kit::ResourceEntry> read;
	size_t start;
	// The third argument limits the size of the block, here to 1 MiB. The start returned is where
	// the file's own content ends, 13 for "program bytes".
	ASSERT_EQ(kit::ParseResources(file.data(), file.size(), 1 << 20, &read, &start), B_OK);
	ASSERT_EQ(read.size(), 2u);
	EXPECT_EQ(start, prefix.size());
	EXPECT_EQ(read[1].name, "two");
	EXPECT_EQ(Text(read[1].data.data(), read[1].Size()), "de");

	// Writes the lowest byte first, as the block stores its numbers: 0x0102 becomes 02 01 followed
	// by six zeros.
	auto put64 = [](std::vector<char>& data, size_t at, uint64 value) {
		for (int i = 0; i < 8; i++)
			data[at + i] = (char)(value >> (8 * i));
	};
	// The block is found from the end of the file: the footer comes last and the table right
	// before it, with one record per entry. In the footer the table offset is at 0, the block size
	// at 8, the count at 16 and the version at 20. In a record the id is at 4, the name offset at
	// 8, a reserved field at 20, the data offset at 24 and the data size at 32.
	size_t footer = file.size() - kit::kResourceFooterSize;
	size_t table = footer - 2 * kit::kResourceEntrySize;
	// Each case breaks one rule. Erasing 20 bytes takes the 13 of the prefix and 7 of the header,
	// so the stated size no longer fits the file. Erasing the byte at 30 makes the block seem to
	// start at 12 instead of 13. Setting the second record's id to 1 gives two entries ICON 1. A
	// data size of all ones would wrap round when added to its offset, so a plain sum is not
	// enough as a bounds check.
	struct Damage {
		const char* what;
		std::function<void(std::vector<char>&)> apply;
	} damages[] = {
		{"block larger than the file", [&](auto& d) { put64(d, footer + 8, d.size() + 1); }},
		{"block larger than allowed", [&](auto& d) { put64(d, footer + 8, 1ull << 40); }},
		{"block smaller than header and footer", [&](auto& d) { put64(d, footer + 8, 20); }},
		{"front of the block cut off", [&](auto& d) { d.erase(d.begin(), d.begin() + 20); }},
		{"bytes missing inside", [&](auto& d) { d.erase(d.begin() + 30); }},
		{"header magic", [&](auto& d) { d[prefix.size()] ^= 1; }},
		{"unknown version", [&](auto& d) { d[footer + 20] = 2; }},
		{"count disagrees", [&](auto& d) { d[footer + 16] = 3; }},
		{"huge count", [&](auto& d) { d[footer + 19] = 0x7f; }},
		{"table offset", [&](auto& d) { put64(d, footer, 16); }},
		{"name out of bounds", [&](auto& d) { put64(d, table + 8, 1ull << 62); }},
		{"data size overflows", [&](auto& d) { put64(d, table + 32, ~0ull); }},
		{"data runs into the table", [&](auto& d) { put64(d, table + 32, 64); }},
		{"data before the header's end", [&](auto& d) { put64(d, table + 24, 2); }},
		{"nonzero reserved field", [&](auto& d) { d[table + 20] = 1; }},
		{"NUL in a name", [&](auto& d) { d[prefix.size() + 16] = '\0'; }},
		{"same type and id twice", [&](auto& d) { d[table + kit::kResourceEntrySize + 4] = 1; }},
	};
	for (const Damage& damage : damages) {
		// A fresh copy for each case, so that damages do not add up and the offsets computed above
		// still hold.
		std::vector<char> damaged = file;
		damage.apply(damaged);
		EXPECT_EQ(kit::ParseResources(damaged.data(), damaged.size(), 1 << 20, &read, &start),
			B_BAD_DATA) << damage.what;
		// The list still held two entries from the good parse before the first case, so a failure
		// has to clear it.
		EXPECT_TRUE(read.empty()) << damage.what;
	}

	// Without its footer a file simply has no resources.
	std::vector<char> cut(file.begin(), file.end() - 1);
	EXPECT_EQ(kit::ParseResources(cut.data(), cut.size(), 1 << 20, &read, &start), B_OK);
	EXPECT_TRUE(read.empty());
	EXPECT_EQ(start, cut.size());
}

TEST(BResourcesTest, ADamagedFileIsRefusedAndLeftAlone)
{
	TempBootRoot root;
	MakeResourceFile("/boot/TrackerTheme", {{1, "one"}, {2, "two"}});
	std::string content = root.ReadFile("/boot/TrackerTheme");
	// Flips one bit in the lowest byte of the block size, which makes the stated size wrong by 64.
	content[content.size() - kit::kResourceFooterSize + 8] ^= 0x40;
	root.WriteFile("/boot/TrackerTheme", content);

	// Opened for writing, so the refusals below come from the damage and not from the open mode.
	BFile file("/boot/TrackerTheme", B_READ_WRITE);
	BResources resources(&file);
	EXPECT_EQ(resources.InitCheck(), B_BAD_DATA);
	EXPECT_EQ(resources.AddResource('TEXT', 3, "x", 1), B_NO_INIT);
	resources.Unset();

	root.WriteFile("/boot/Tracker", "");
	BFile target("/boot/Tracker", B_READ_WRITE);
	BResources into(&target);
	// The error has to come through from the source file, and the empty target must not gain a
	// block.
	EXPECT_EQ(into.MergeFrom(&file), B_BAD_DATA);
	into.Unset();
	// Compared after both Unset() calls, since that is when changes would have been written.
	EXPECT_EQ(root.ReadFile("/boot/TrackerTheme"), content);
	EXPECT_EQ(root.ReadFile("/boot/Tracker"), "");
}
