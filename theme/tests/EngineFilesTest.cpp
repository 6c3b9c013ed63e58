/*
 * Checks the file helpers behind capturing and applying themes: which names can be a folder, how a
 * path is quoted for a shell, how a tree is removed, and how a new theme folder is staged, swapped
 * in and recovered after a crash. The tests that touch the disk work in a TempBootRoot and look at
 * what is left there. The helpers take the /boot path itself, while std::filesystem has to be
 * given the result of HostPath().
 */
#include <gtest/gtest.h>

#include <String.h>

#include "EntryTree.h"
#include "RunProgram.h"
#include "StagedThemeFolder.h"
#include "TempBootRoot.h"
#include "ThemeCapture.h"
#include "ThemeName.h"

#include <filesystem>

namespace fs = std::filesystem;

TEST(ThemeNameTest, OnlyNamesOfOneFolderAreValid)
{
	// The two answers differ only for "a/b": as a name it contains a slash, but as a path its last
	// part is "b". "name/" fails both ways, because the part after its last slash is empty.
	const struct {
		const char* name;
		bool valid;
		bool validAsLastPart;	// of "/x/Themes/" + name
	} cases[] = {
		{ "Midnight", true, true }, { "It's a 'blue' day", true, true },
		{ ".hidden", true, true }, { "...", true, true }, { " ", true, true },
		{ "$(x)", true, true }, { "", false, false }, { ".", false, false },
		{ "..", false, false }, { "a/b", false, true }, { "a/..", false, false },
		{ "/", false, false }, { "name/", false, false },
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.valid, IsValidThemeName(c.name));
		EXPECT_EQ(c.validAsLastPart,
			IsValidThemeFolderPath((std::string("/x/Themes/") + c.name).c_str()));
	}
	// Without a slash the whole path is its own last part.
	EXPECT_TRUE(IsValidThemeFolderPath("Midnight"));
	EXPECT_FALSE(IsValidThemeFolderPath(NULL));
	EXPECT_FALSE(IsValidThemeName(NULL));
}

TEST(ConvertPathForTerminalTest, AShellReadsTheQuotedPathBackAsOneWord)
{
	// Nothing can be escaped inside single quotes, so a quote in the path becomes '\'' (close,
	// escaped quote, open again). A path of two quotes therefore grows to ten characters: four for
	// each, and the outer pair.
	const struct {
		const char* path;
		const char* quoted;
	} cases[] = {
		{ "/boot/apps/Dravell/Themes/Midnight", "'/boot/apps/Dravell/Themes/Midnight'" },
		{ "/Themes/It's", "'/Themes/It'\\''s'" },
		{ "''", "''\\'''\\'''" },
		{ "", "''" },
		{ "a b  $(touch x) `y` \"z\" \\ ;|&*?\n~", "'a b  $(touch x) `y` \"z\" \\ ;|&*?\n~'" },
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.path);
		BString path(c.path);
		ConvertPathForTerminal(path);
		EXPECT_STREQ(c.quoted, path.String());
		// printf repeats its format for each argument, so a path that fell apart into two words
		// would print "a|b|" and not one text with a single bar at the end.
		RunResult shell = RunProgram({ "/bin/sh", "-c",
			std::string("printf '%s|' ") + path.String() });
		EXPECT_EQ(0, shell.exitCode);
		EXPECT_EQ(std::string(c.path) + "|", shell.output);
	}
}

TEST(RemoveEntryTreeTest, RemovesEverythingInsideButNothingALinkPointsAt)
{
	TempBootRoot root;
	root.WriteFile("/boot/outside/keep", "kept");
	root.WriteFile("/boot/tree/a/b/c/file", "x");
	root.WriteFile("/boot/tree/.hidden", "");
	root.WriteFile("/boot/tree/It's here", "");
	fs::create_directories(root.HostPath("/boot/tree/empty"));
	// The target is a host path because the system itself resolves the link. A removal that
	// followed it would delete "keep", which is read again below.
	fs::create_symlink(root.HostPath("/boot/outside"), root.HostPath("/boot/tree/a/link"));
	// A check that follows links reports this one as missing; skipping it would leave the folder
	// not empty and impossible to remove.
	fs::create_symlink("nowhere", root.HostPath("/boot/tree/dangling"));

	EXPECT_EQ(B_OK, RemoveEntryTree("/boot/tree"));
	EXPECT_FALSE(root.Exists("/boot/tree"));
	EXPECT_EQ("kept", root.ReadFile("/boot/outside/keep"));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, RemoveEntryTree("/boot/tree"));

	root.WriteFile("/boot/single", "");
	EXPECT_EQ(B_OK, RemoveEntryTree("/boot/single"));
	EXPECT_FALSE(root.Exists("/boot/single"));
	// The link is now the top entry itself: it has to go, and the folder it points at has to stay.
	fs::create_symlink(root.HostPath("/boot/outside"), root.HostPath("/boot/link"));
	EXPECT_EQ(B_OK, RemoveEntryTree("/boot/link"));
	EXPECT_TRUE(root.Exists("/boot/outside/keep"));
}

TEST(StagedThemeFolderTest, WhatACrashLeftIsRecoveredByTheNextCaptureOfTheName)
{
	TempBootRoot root;
	const char* themes = "/boot/Themes";
	fs::create_directories(root.HostPath(themes));
	const std::string theme = std::string(themes) + "/It's mine";

	// Ended between the two renames: the old theme is under the helper
	// name, the new one incomplete.
	{
		// This object only supplies the helper names, and Create() is not called on it. A second
		// object for the same folder and theme gets the same names, which is how it finds what the
		// first run left.
		StagedThemeFolder names(themes, "It's mine");
		root.WriteFile(std::string(names.ReplacedPath().String()) + "/Settings/Description", "old");
		root.WriteFile(std::string(names.Path().String()) + "/partial", "");
		StagedThemeFolder folder(themes, "It's mine");
		ASSERT_EQ(B_OK, folder.Create());
		// No folder has the theme's own name at this point, so the replaced copy is the only one
		// and has to be moved back, not deleted.
		EXPECT_EQ("old", root.ReadFile(theme + "/Settings/Description"));
		EXPECT_FALSE(root.Exists(folder.ReplacedPath().String()));
		// "partial" must not survive into the new capture.
		EXPECT_TRUE(fs::is_empty(root.HostPath(folder.Path().String())));
	}
	// The one entry counted is the recovered theme; both helper folders are gone.
	EXPECT_EQ(1, std::distance(fs::directory_iterator(root.HostPath(themes)),
		fs::directory_iterator()));

	// Ended after the swap, before the old folder was removed.
	{
		// Here the theme stands under its own name, so the copy marked "older" is surplus:
		// Create() has to drop it and leave "old" in place.
		StagedThemeFolder names(themes, "It's mine");
		root.WriteFile(std::string(names.ReplacedPath().String()) + "/Settings/Description",
			"older");
		StagedThemeFolder folder(themes, "It's mine");
		ASSERT_EQ(B_OK, folder.Create());
		EXPECT_EQ("old", root.ReadFile(theme + "/Settings/Description"));
		EXPECT_FALSE(root.Exists(folder.ReplacedPath().String()));

		root.WriteFile(std::string(folder.Path().String()) + "/Settings/Description", "new");
		ASSERT_EQ(B_OK, folder.Install());
		EXPECT_EQ("new", root.ReadFile(theme + "/Settings/Description"));
	}
	EXPECT_EQ(1, std::distance(fs::directory_iterator(root.HostPath(themes)),
		fs::directory_iterator()));

	// A folder that is not installed goes with its object.
	{
		StagedThemeFolder folder(themes, "Another");
		ASSERT_EQ(B_OK, folder.Create());
		root.WriteFile(std::string(folder.Path().String()) + "/Settings/Description", "lost");
	}
	EXPECT_EQ(1, std::distance(fs::directory_iterator(root.HostPath(themes)),
		fs::directory_iterator()));
}

TEST(StagedThemeFolderTest, HelperNamesAreToldFromThemeNames)
{
	StagedThemeFolder folder("/x", "Midnight");
	// Skips the three characters of "/x/" to get the bare folder name.
	BString staging(folder.Path().String() + 3);
	BString replaced(folder.ReplacedPath().String() + 3);
	EXPECT_TRUE(StagedThemeFolder::IsHelperName(staging.String()));
	EXPECT_TRUE(StagedThemeFolder::IsHelperName(replaced.String()));
	EXPECT_NE(staging, replaced);
	EXPECT_NE(staging, BString(StagedThemeFolder("/x", "Meadow").Path().String() + 3));
	// The accepted form ends in exactly 16 lower-case hex digits. The rows miss it by having no
	// prefix, no digits, a "g" as the last digit, 17 digits, and capitals.
	for (const char* name : { "Midnight", ".DravellCapture-", ".DravellCapture-0123456789abcdeg",
		".DravellReplaced-0123456789abcdef0", ".DravellCapture-0123456789ABCDEF" })
		EXPECT_FALSE(StagedThemeFolder::IsHelperName(name)) << name;
	EXPECT_TRUE(StagedThemeFolder::IsHelperName(".DravellReplaced-0123456789abcdef"));
}
