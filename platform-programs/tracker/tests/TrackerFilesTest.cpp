/*
 * Tests how Tracker reads its backgrounds, its look and its desktop folder, by calling the reading
 * functions directly, with no desktop session. Background entries go through a BMessage, and for
 * one test through the attribute of the Desktop folder; looks come from resources in a file;
 * desktop entries come from a folder filled by the test. Tests that touch /boot create a
 * TempBootRoot first, as their paths lie in it.
 */
#include "BackgroundList.h"
#include "DesktopEntries.h"
#include "TrackerLook.h"
#include "TrackerResources.h"

#include <BackgroundAttribute.h>
#include <Directory.h>
#include <File.h>
#include <Message.h>
#include <MimeType.h>
#include <NodeInfo.h>
#include <Resources.h>

#include <TempBootRoot.h>

#include <unistd.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

using namespace tracker;

namespace {

// Fills a 32x32 icon with one palette index, which serves as a mark: FirstPixel reads it back and
// so tells which icon was chosen.
std::shared_ptr<BBitmap>
SolidIcon(uint8 index)
{
	auto icon = std::make_shared<BBitmap>(BRect(0, 0, 31, 31), B_CMAP8);
	memset(icon->Bits(), index, icon->BitsLength());
	return icon;
}

// Gives 0 when there is no icon, so the tests mark their icons with other numbers.
uint8
FirstPixel(const std::shared_ptr<BBitmap>& icon)
{
	return icon ? *(const uint8*)icon->Bits() : 0;
}

bool
SameColor(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

}	// namespace

// Entries 0, 3 and 4 have mode 0 and must get their own offsets back, such as (30, 103) for entry
// 3. Entries 1 and 2 are tiled and come back with (0, 0), though offsets were set for them too.
TEST(BackgroundListTest, OffsetsBelongToTheEntriesPlacedAtTheirOffset)
{
	// As theme application writes five entries of modes 0, 3, 3, 0, 0.
	BMessage message;
	const int32 modes[] = { 0, 3, 3, 0, 0 };
	for (int32 i = 0; i < 5; i++) {
		BackgroundEntry entry;
		entry.path = BString("/boot/pictures/") << i;
		entry.mode = modes[i];
		entry.offset = BPoint(10 * i, 100 + i);
		entry.workspaces = 1u << i;
		entry.eraseText = i == 1;
		ASSERT_EQ(AddBackgroundEntry(&message, entry), B_OK);
	}
	std::vector<BackgroundEntry> entries = ReadBackgroundList(message);
	ASSERT_EQ(entries.size(), 5u);
	for (int32 i = 0; i < 5; i++) {
		SCOPED_TRACE(i);
		EXPECT_STREQ(entries[i].path.String(), (BString("/boot/pictures/") << i).String());
		EXPECT_EQ(entries[i].mode, modes[i]);
		EXPECT_EQ(entries[i].workspaces, 1u << i);
		EXPECT_EQ(entries[i].eraseText, i == 1);
		BPoint expected = modes[i] == 0 ? BPoint(10 * i, 100 + i) : BPoint();
		EXPECT_EQ(entries[i].offset, expected);
	}
}

// Here there are as many offsets as entries, so the second entry takes the second offset, (3, 4).
// Counting only entries of mode 0 would wrongly give it (1, 2).
TEST(BackgroundListTest, OneOffsetPerEntryIsReadByEntryAndMissingFieldsTakeDefaults)
{
	BMessage perEntry;
	perEntry.AddString(kBackgroundPathField, "/boot/a");
	perEntry.AddString(kBackgroundPathField, "/boot/b");
	perEntry.AddPoint(kBackgroundOffsetField, BPoint(1, 2));
	perEntry.AddPoint(kBackgroundOffsetField, BPoint(3, 4));
	perEntry.AddInt32(kBackgroundModeField, 1);
	perEntry.AddInt32(kBackgroundModeField, 0);
	std::vector<BackgroundEntry> entries = ReadBackgroundList(perEntry);
	ASSERT_EQ(entries.size(), 2u);
	EXPECT_EQ(entries[0].mode, 1);
	EXPECT_EQ(entries[1].mode, 0);
	EXPECT_EQ(entries[1].offset, BPoint(3, 4));

	// Only paths: each entry at (0, 0) on every workspace, text kept.
	BMessage bare;
	bare.AddString(kBackgroundPathField, "/boot/c");
	entries = ReadBackgroundList(bare);
	ASSERT_EQ(entries.size(), 1u);
	EXPECT_EQ(entries[0].mode, 0);
	EXPECT_EQ(entries[0].offset, BPoint());
	EXPECT_EQ(entries[0].workspaces, 0xffffffffu);
	EXPECT_FALSE(entries[0].eraseText);
	EXPECT_TRUE(CoversWorkspace(entries[0], 31));
	// All 32 bits are set, yet numbers outside 0 to 31 are not covered; shifting a 32-bit value by
	// them would be undefined.
	EXPECT_FALSE(CoversWorkspace(entries[0], 32));
	EXPECT_FALSE(CoversWorkspace(entries[0], -1));
}

// Goes through the ways to have no list in turn: no Desktop folder, a folder without the
// attribute, and an attribute that holds no message. The last part replaces that attribute with a
// good one.
TEST(BackgroundListTest, TheDesktopAttributeIsReadOrGivesNoEntries)
{
	TempBootRoot root;
	EXPECT_TRUE(ReadDesktopBackgrounds().empty());
	ASSERT_EQ(create_directory("/boot/home/Desktop", 0755), B_OK);
	EXPECT_TRUE(ReadDesktopBackgrounds().empty());

	BNode desktop("/boot/home/Desktop");
	const char garbage[] = "not a message";
	ASSERT_GT(desktop.WriteAttr(kBackgroundAttribute, B_RAW_TYPE, 0, garbage, sizeof(garbage)),
		0);
	EXPECT_TRUE(ReadDesktopBackgrounds().empty());

	BMessage message;
	BackgroundEntry entry;
	entry.path = "/boot/home/config/backgrounds/one.jpg";
	entry.mode = 2;
	// Bits 0 and 2, so the mask must come back whole and not as a single workspace number.
	entry.workspaces = 5;
	ASSERT_EQ(AddBackgroundEntry(&message, entry), B_OK);
	ASSERT_EQ(WriteBackgroundAttribute(message), B_OK);
	std::vector<BackgroundEntry> entries = ReadDesktopBackgrounds();
	ASSERT_EQ(entries.size(), 1u);
	EXPECT_STREQ(entries[0].path.String(), "/boot/home/config/backgrounds/one.jpg");
	EXPECT_EQ(entries[0].mode, 2);
	EXPECT_EQ(entries[0].workspaces, 5u);
}

TEST(TrackerLookTest, ResourcesReplaceTheBuiltInLookOneByOne)
{
	TempBootRoot root;
	std::string path = root.HostPath("/boot/look");
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	{
		// Starts with no resources and writes those added when it is destroyed, so this block has
		// to end before the look is read from the same path.
		BResources resources(&file, true);
		rgb_color red = make_color(255, 0, 0, 255);
		rgb_color box = make_color(1, 2, 3, 4);
		ASSERT_EQ(resources.AddResource(B_RGB_COLOR_TYPE, kLabelColorID, &red, sizeof(red)),
			B_OK);
		ASSERT_EQ(resources.AddResource(B_RGB_COLOR_TYPE, kLabelBackgroundID, &box, sizeof(box)),
			B_OK);
		// A colour of the wrong size and an icon of the wrong size are passed over.
		ASSERT_EQ(resources.AddResource(B_RGB_COLOR_TYPE, kSelectedLabelColorID, &red, 3), B_OK);
		// A large icon takes 32 * 32 = 1024 bytes; the 256 bytes of the 16x16 one are the wrong
		// size.
		std::vector<uint8> home(32 * 32, 7);
		std::vector<uint8> small(16 * 16, 9);
		ASSERT_EQ(resources.AddResource(B_LARGE_ICON_TYPE, kHomeIconID, home.data(), home.size()),
			B_OK);
		ASSERT_EQ(resources.AddResource(B_LARGE_ICON_TYPE, kTrashIconID, small.data(),
			small.size()), B_OK);
	}
	// A look as constructed, to compare with wherever a resource is absent or passed over.
	TrackerLook builtIn;
	TrackerLook look = ReadTrackerLook(path.c_str());
	EXPECT_TRUE(SameColor(look.labelColor, make_color(255, 0, 0, 255)));
	EXPECT_TRUE(SameColor(look.labelBackground, make_color(1, 2, 3, 4)));
	EXPECT_TRUE(SameColor(look.selectedLabelColor, builtIn.selectedLabelColor));
	EXPECT_TRUE(SameColor(look.selectedLabelBackground, builtIn.selectedLabelBackground));
	ASSERT_TRUE(look.homeIcon);
	EXPECT_EQ(FirstPixel(look.homeIcon), 7);
	// The badly sized icon leaves no icon rather than a damaged one, and the full Trash was given
	// none.
	EXPECT_FALSE(look.trashIcon);
	EXPECT_FALSE(look.fullTrashIcon);

	TrackerLook missing = ReadTrackerLook(root.HostPath("/boot/none").c_str());
	EXPECT_TRUE(SameColor(missing.labelColor, builtIn.labelColor));
	EXPECT_FALSE(missing.homeIcon);
}

TEST(DesktopEntriesTest, HomeFirstTrashLastWithTheirOwnIconsOthersByNameWithTypeIcons)
{
	TempBootRoot root;
	ASSERT_EQ(create_directory("/boot/home/Desktop/Trash", 0755), B_OK);
	// symlink() is a plain system call, so both of its paths have to be host paths.
	ASSERT_EQ(symlink(root.HostPath("/boot/home").c_str(),
		root.HostPath("/boot/home/Desktop/Home").c_str()), 0);
	root.WriteFile("/boot/home/Desktop/zebra.txt", "z");
	root.WriteFile("/boot/home/Desktop/Apple.txt", "a");
	root.WriteFile("/boot/home/Desktop/.hidden", "h");
	BMimeType text("text/plain");
	// Each source of an icon gets its own index: 40 and 50 come from the type database, 1 to 3
	// from the look.
	ASSERT_EQ(text.SetIcon(SolidIcon(40).get(), B_LARGE_ICON), B_OK);
	BMimeType folder(B_DIRECTORY_MIME_TYPE);
	ASSERT_EQ(folder.SetIcon(SolidIcon(50).get(), B_LARGE_ICON), B_OK);
	for (const char* name : { "/boot/home/Desktop/zebra.txt", "/boot/home/Desktop/Apple.txt" }) {
		BNode node(name);
		ASSERT_EQ(BNodeInfo(&node).SetType("text/plain"), B_OK);
	}
	ASSERT_EQ(create_directory("/boot/home/Desktop/projects", 0755), B_OK);

	TrackerLook look;
	look.homeIcon = SolidIcon(1);
	look.trashIcon = SolidIcon(2);
	look.fullTrashIcon = SolidIcon(3);

	std::vector<DesktopEntry> entries = ReadDesktopEntries("/boot/home/Desktop", look);
	std::vector<std::string> names;
	for (const DesktopEntry& entry : entries)
		names.push_back(entry.name);
	// By name alone Apple.txt would come before Home; Home and Trash keep their ends of the list,
	// and the hidden file is left out.
	EXPECT_EQ(names, (std::vector<std::string>{ "Home", "Apple.txt", "projects", "zebra.txt",
		"Trash" }));
	ASSERT_EQ(entries.size(), 5u);
	EXPECT_EQ(FirstPixel(entries[0].icon), 1);
	EXPECT_EQ(FirstPixel(entries[1].icon), 40);
	EXPECT_EQ(FirstPixel(entries[2].icon), 50);
	EXPECT_EQ(FirstPixel(entries[4].icon), 2);

	// Something in the Trash shows it full; a look without its own icons
	// leaves the database's icon for folders.
	root.WriteFile("/boot/home/Desktop/Trash/old", "o");
	entries = ReadDesktopEntries("/boot/home/Desktop", look);
	EXPECT_EQ(FirstPixel(entries.back().icon), 3);
	// Home is a link to a folder and still gets the folder icon, 50.
	entries = ReadDesktopEntries("/boot/home/Desktop", TrackerLook());
	EXPECT_EQ(FirstPixel(entries.front().icon), 50);
	EXPECT_EQ(FirstPixel(entries.back().icon), 50);

	EXPECT_TRUE(ReadDesktopEntries("/boot/home/Nowhere", look).empty());
}
