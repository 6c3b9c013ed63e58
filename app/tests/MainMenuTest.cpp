// The menu of the main view's secondary button: the option "Save current
// theme automatically", kept when the program ends, and "Remove Deskbar
// icon".

#include "DravellDesktop.h"

#include <Deskbar.h>
#include <View.h>

namespace {

enum {
	kToggleItem = 0,
	kRemoveItem = 1,
	kItemCount = 3
};

class MainMenuTest : public DravellDesktop {
protected:
	// A secondary click on the main view's background; the menu opens at
	// the pointer.
	static void OpenMenu()
	{
		BPoint where = InMain(30, 20);
		Click(where, true);
		ASSERT_TRUE(WaitForWindows("menu", 1));
		EXPECT_EQ(DravellWindows("menu")[0].frame.LeftTop(), where);
	}
};

// The option as stored at the start, with or without a toggle in the run,
// is stored again when the window is closed; a toggle never makes the run
// capture the look.
TEST_F(MainMenuTest, TheOptionIsToggledAndStoredAtQuit)
{
	struct Case {
		int stored;
		bool toggle;
		int expected;
	} cases[] = { { -1, false, 0 }, { 1, false, 1 }, { 0, true, 1 }, { 1, true, 0 } };
	WriteColorTheme("Green", make_color(20, 160, 40));
	for (const Case& test : cases) {
		SCOPED_TRACE(testing::Message() << test.stored << (test.toggle ? " toggled" : ""));
		SetStoredOption(test.stored);
		std::unique_ptr<DravellProcess> dravell = Launch();
		if (test.toggle) {
			OpenMenu();
			ChooseMenuItem(kToggleItem, kItemCount);
			team_id tracker = TrackerTeam();
			Click(ActivateButton());
			ASSERT_TRUE(WaitForApplication(tracker));
			EXPECT_FALSE(fRoot.Exists(ThemePath("DravellReservedTheme")));
		}
		EXPECT_EQ(Quit(*dravell), 0);
		EXPECT_EQ(StoredOption(), test.expected);
	}
}

// A primary click on the background opens nothing, and a menu dismissed
// with Escape does nothing.
TEST_F(MainMenuTest, OnlyTheSecondaryButtonOpensTheMenu)
{
	std::unique_ptr<DravellProcess> dravell = Launch();
	Click(InMain(30, 20));
	EXPECT_TRUE(DravellWindows("menu").empty());
	OpenMenu();
	Key("Escape");
	EXPECT_TRUE(WaitForWindows("menu", 0));
	EXPECT_EQ(Quit(*dravell), 0);
	EXPECT_EQ(StoredOption(), 0);
}

// "Remove Deskbar icon" removes every replicant named "Launcher", and with
// none there changes nothing; the window stays.
TEST_F(MainMenuTest, RemoveDeskbarIconRemovesEveryLauncher)
{
	std::unique_ptr<DravellProcess> dravell = Launch();
	BView other(BRect(0, 0, 15, 15), "Launcher", B_FOLLOW_NONE, B_WILL_DRAW);
	ASSERT_EQ(BDeskbar().AddItem(&other), B_OK);
	ASSERT_EQ(LauncherCount(), 2);
	for (int round = 0; round < 2; round++) {
		OpenMenu();
		ChooseMenuItem(kRemoveItem, kItemCount);
		EXPECT_TRUE(WaitIdle());
		EXPECT_EQ(LauncherCount(), 0);
		EXPECT_EQ(DravellWindows("normal").size(), 1u);
	}
}

}	// namespace
