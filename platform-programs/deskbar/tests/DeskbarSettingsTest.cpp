/*
 * Checks that DeskbarSettings survives a save and a load, and what Load makes of files it cannot
 * use or can use only in part. Each test has its own temporary boot root, through which the same
 * /boot path leads to a fresh file. The first test writes with Save; the others write flattened
 * messages or raw bytes themselves, to reach contents that Save is not asked for here. An unusable
 * file yields an error and the defaults, whereas a bad value in a sound file costs only that
 * value.
 */
#include <gtest/gtest.h>

#include <DeskbarProtocol.h>

#include "DeskbarSettings.h"
#include "TempBootRoot.h"

#include <filesystem>

namespace {

const char* const kPath = "/boot/home/config/settings/Deskbar_settings";

// The archive is nested as a message in its own field, whereas AddOnItem stores a plain path; the
// two forms are told apart by field name.
BMessage
ArchiveItem(const char* className)
{
	BMessage archive;
	archive.AddString("class", className);
	archive.AddString("add_on", "application/x-vnd.Test-Program");
	BMessage item;
	item.AddMessage(deskbar::kFieldArchive, &archive);
	return item;
}

BMessage
AddOnItem(const char* path)
{
	BMessage item;
	item.AddString(deskbar::kFieldAddOn, path);
	return item;
}

void
ExpectDefaults(const DeskbarSettings& settings)
{
	EXPECT_EQ(B_DESKBAR_RIGHT_TOP, settings.location);
	EXPECT_TRUE(settings.expanded);
	EXPECT_TRUE(settings.items.empty());
}

}	// namespace

TEST(DeskbarSettingsTest, PlaceExpansionAndItemsComeBackInOrder)
{
	TempBootRoot root;
	DeskbarSettings saved;
	saved.location = B_DESKBAR_LEFT_BOTTOM;
	saved.expanded = false;
	saved.items = { ArchiveItem("First"), AddOnItem("/boot/addons/Second"),
		ArchiveItem("Third") };
	// The folder does not exist yet.
	ASSERT_EQ(B_OK, saved.Save(kPath));

	// A fresh object, so the values checked below can only have come from the file.
	DeskbarSettings loaded;
	ASSERT_EQ(B_OK, loaded.Load(kPath));
	EXPECT_EQ(B_DESKBAR_LEFT_BOTTOM, loaded.location);
	EXPECT_FALSE(loaded.expanded);
	ASSERT_EQ(3u, loaded.items.size());
	BMessage archive;
	ASSERT_EQ(B_OK, loaded.items[0].FindMessage(deskbar::kFieldArchive, &archive));
	EXPECT_STREQ("First", archive.GetString("class", ""));
	EXPECT_STREQ("/boot/addons/Second", loaded.items[1].GetString(deskbar::kFieldAddOn, ""));
	ASSERT_EQ(B_OK, loaded.items[2].FindMessage(deskbar::kFieldArchive, &archive));
	EXPECT_STREQ("Third", archive.GetString("class", ""));

	// Saving again replaces the file and leaves nothing beside it.
	saved.items.erase(saved.items.begin());
	ASSERT_EQ(B_OK, saved.Save(kPath));
	ASSERT_EQ(B_OK, loaded.Load(kPath));
	// The object already held three items: 2 rather than 5 shows that Load replaces the list
	// instead of adding to it.
	EXPECT_EQ(2u, loaded.items.size());
	int files = 0;
	// Goes through the whole folder, so a temporary file left behind by Save would fail the test.
	for (const auto& entry : std::filesystem::directory_iterator(
			root.HostPath("/boot/home/config/settings"))) {
		EXPECT_EQ("Deskbar_settings", entry.path().filename());
		files++;
	}
	EXPECT_EQ(1, files);
}

TEST(DeskbarSettingsTest, MissingOrUnusableFilesGiveTheDefaults)
{
	TempBootRoot root;
	DeskbarSettings settings;
	// Starts from a value that is not the default, so a Load that left the settings untouched
	// would be noticed.
	settings.location = B_DESKBAR_TOP;
	EXPECT_EQ(B_ENTRY_NOT_FOUND, settings.Load(kPath));
	ExpectDefaults(settings);

	BMessage valid('DBst');
	valid.AddInt32("location", B_DESKBAR_BOTTOM);
	std::string flat(valid.FlattenedSize(), '\0');
	ASSERT_EQ(B_OK, valid.Flatten(flat.data(), flat.size()));
	// Differs from the valid message only in its code, so the code alone must be the reason for
	// refusing it.
	BMessage otherCode(valid);
	otherCode.what = 'abcd';
	std::string otherFlat(otherCode.FlattenedSize(), '\0');
	ASSERT_EQ(B_OK, otherCode.Flatten(otherFlat.data(), otherFlat.size()));

	const struct {
		const char* what;
		std::string content;
	} unusable[] = {
		{ "empty", "" },
		{ "text", "POS:2 EXP:1\n" },
		{ "cut short", flat.substr(0, flat.size() - 3) },
		{ "another message", otherFlat },
	};
	for (const auto& c : unusable) {
		SCOPED_TRACE(c.what);
		root.WriteFile(kPath, c.content);
		// The previous case left the defaults behind, so the place is changed again before each
		// load.
		settings.location = B_DESKBAR_TOP;
		EXPECT_EQ(B_BAD_DATA, settings.Load(kPath));
		ExpectDefaults(settings);
	}
}

TEST(DeskbarSettingsTest, OutOfRangeValuesAndStrayItemsAreLeftOut)
{
	TempBootRoot root;
	BMessage stored('DBst');
	// 9 is no Deskbar place. The location must fall back to the default while the stored
	// expansion, false, is still taken.
	stored.AddInt32("location", 9);
	stored.AddBool("expanded", false);
	BMessage stray;
	// Has the archive's field name but a number in it, so it holds neither an archive nor an
	// add-on path and must be dropped.
	stray.AddInt32(deskbar::kFieldArchive, 5);
	stored.AddMessage("item", &stray);
	BMessage good = AddOnItem("/boot/addons/Good");
	stored.AddMessage("item", &good);
	std::string flat(stored.FlattenedSize(), '\0');
	ASSERT_EQ(B_OK, stored.Flatten(flat.data(), flat.size()));
	root.WriteFile(kPath, flat);

	DeskbarSettings settings;
	ASSERT_EQ(B_OK, settings.Load(kPath));
	EXPECT_EQ(B_DESKBAR_RIGHT_TOP, settings.location);
	EXPECT_FALSE(settings.expanded);
	ASSERT_EQ(1u, settings.items.size());
	EXPECT_STREQ("/boot/addons/Good", settings.items[0].GetString(deskbar::kFieldAddOn, ""));
}
