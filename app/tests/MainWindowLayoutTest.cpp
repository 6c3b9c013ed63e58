// The main window as it is built: the views, their frames, names, modes,
// flags, labels, messages and colours, and the pop-up menu.

#include "BListViewCustom.h"
#include "CommandCodes.h"
#include "DravellGlobals.h"
#include "MainView.h"
#include "MainWindow.h"
#include "PrevView.h"

#include "TempBootRoot.h"

#include <AppDefs.h>
#include <Button.h>
#include <ListView.h>
#include <MenuItem.h>
#include <Message.h>
#include <Node.h>
#include <PopUpMenu.h>
#include <ScrollView.h>
#include <TextView.h>
#include <TypeConstants.h>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The flags expected of the two enabled buttons and the description view.
const uint32 kDrawNavigable = B_WILL_DRAW | B_NAVIGABLE;
// What the platform decides: a scroll view's own flags.
const uint32 kAny = 0xffffffff;

// Each test calls Build(), which keeps the window in fWindow for InWindow() and TearDown(). The
// window is never shown, and the tests read its views and quit it without taking its lock.
class MainWindowLayoutTest : public testing::Test {
protected:
	void SetUp() override
	{
		// One empty theme folder, without description, preview or logo. It and the global
		// DravellPath are in place before Build() constructs the window.
		std::filesystem::create_directories(fRoot.HostPath("/boot/apps/Dravell/Themes/Only"));
		DravellPath.SetTo("/boot/apps/Dravell");
	}

	void TearDown() override
	{
		// NULL when a test has already quit its window, as the menu test does, or never built one.
		// Quit() destroys the window, so it must not be called twice on the same pointer.
		if (fWindow != NULL)
			fWindow->Quit();
		// DravellPath is a global shared by the tests of this process, so it is cleared for the
		// next one.
		DravellPath.Unset();
	}

	// The main window as start-up makes it; never shown.
	MainWindow* Build(int storedOption)
	{
		// A negative option writes no attribute, which gives the case of a missing one. Other
		// values are stored as a single byte, so 0x80 becomes a byte with just its top bit set.
		if (storedOption >= 0) {
			uint8 byte = (uint8)storedOption;
			BNode("/boot/apps/Dravell").WriteAttr("Saved", B_RAW_TYPE, 0, &byte, 1);
		}
		fWindow = new MainWindow(BRect(286, 133, 736, 633));
		return fWindow;
	}

	// Goes through screen coordinates because a view's own frame is relative to its parent. The
	// theme list sits inside a scroll view at (8, 178), yet this gives its place in the window,
	// (10, 180, 155, 455).
	BRect InWindow(BView* view) const
	{
		return fWindow->ConvertFromScreen(view->ConvertToScreen(view->Bounds()));
	}

	TempBootRoot fRoot;
	MainWindow* fWindow = NULL;
};

// Checks the window first, then a table of its views, then what the table has no column for:
// parents, borders, scroll bars, colours and the text rectangle.
TEST_F(MainWindowLayoutTest, ViewsLieAsLaidOut)
{
	MainWindow* window = Build(-1);
	EXPECT_STREQ(window->Title(), "Dravell");
	EXPECT_EQ(window->Type(), B_TITLED_WINDOW);
	EXPECT_EQ(window->Flags(), (uint32)(B_NOT_RESIZABLE | B_NOT_ZOOMABLE));
	ASSERT_EQ(window->CountChildren(), 2);
	EXPECT_EQ(window->ChildAt(0), window->mainView);
	EXPECT_EQ(window->ChildAt(1), window->prevView);

	struct Expected {
		BView* view;
		const char* name;
		BRect frame;
		uint32 resizingMode;
		uint32 flags;
	};
	MainView* main = window->mainView;
	// A BScrollView adopts its target as a child, so each scroller is reached as the parent of the
	// view it scrolls.
	BView* themeScroller = main->themeList->Parent();
	BView* descriptionScroller = main->description->Parent();
	// A scroller's frame is its target's, widened by the border, with the bar's width added on the
	// right. The fancy border takes 2, so the list's 10 to 155 becomes 8 to 157 plus the bar; the
	// plain border takes 1, so 200 to 420 becomes 199 to 421 plus the bar.
	Expected expected[] = {
		{ main, "MainView", BRect(0, 0, 450, 500), B_FOLLOW_ALL_SIDES, B_WILL_DRAW },
		// A scroll view's target follows it.
		{ main->themeList, "Themes", BRect(10, 180, 155, 455), B_FOLLOW_ALL_SIDES,
			B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE },
		{ themeScroller, "Scroll Theme", BRect(8, 178, 157 + B_V_SCROLL_BAR_WIDTH, 457),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, kAny },
		{ main->FindView("Activate"), "Activate", BRect(10, 465, 140, 495),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, kDrawNavigable },
		{ main->FindView("Save"), "Save", BRect(160, 465, 290, 495),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, kDrawNavigable },
		// Disabled, it is left out of keyboard navigation.
		{ main->revertButton, "Revert", BRect(310, 465, 440, 495),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW },
		{ main->description, "Description", BRect(200, 345, 420, 455), B_FOLLOW_ALL_SIDES,
			kDrawNavigable },
		{ descriptionScroller, "scroll Description",
			BRect(199, 344, 421 + B_V_SCROLL_BAR_WIDTH, 456), B_FOLLOW_NONE, kAny },
		{ window->prevView, "MainView", BRect(210, 180, 423, 340), B_FOLLOW_ALL_SIDES,
			B_WILL_DRAW },
	};
	for (const Expected& entry : expected) {
		SCOPED_TRACE(entry.name);
		// FindView() gives NULL for a name that is not there, and the checks below would
		// dereference it.
		ASSERT_NE(entry.view, nullptr);
		EXPECT_STREQ(entry.view->Name(), entry.name);
		EXPECT_EQ(InWindow(entry.view), entry.frame);
		EXPECT_EQ(entry.view->ResizingMode(), entry.resizingMode);
		// The low 16 bits are masked off, leaving the half that holds flags such as B_WILL_DRAW.
		// Entries with kAny skip the comparison.
		if (entry.flags != kAny) {
			EXPECT_EQ(entry.view->Flags() & 0xffff0000u, entry.flags);
		}
	}
	EXPECT_EQ(themeScroller->Parent(), main);
	EXPECT_EQ(descriptionScroller->Parent(), main);
	EXPECT_EQ(static_cast<BScrollView*>(themeScroller)->Border(), B_FANCY_BORDER);
	EXPECT_EQ(static_cast<BScrollView*>(descriptionScroller)->Border(), B_PLAIN_BORDER);
	for (BScrollView* scroller : { static_cast<BScrollView*>(themeScroller),
			static_cast<BScrollView*>(descriptionScroller) }) {
		EXPECT_EQ(scroller->ScrollBar(B_HORIZONTAL), nullptr);
		EXPECT_NE(scroller->ScrollBar(B_VERTICAL), nullptr);
	}

	EXPECT_EQ(main->ViewColor(), make_color(0, 0, 0, 0));
	EXPECT_EQ(window->prevView->ViewColor(), make_color(0, 0, 0, 0));
	EXPECT_EQ(window->prevView->picture, nullptr);
	EXPECT_EQ(main->themeList->ListType(), B_SINGLE_SELECTION_LIST);
	EXPECT_FALSE(main->description->IsEditable());
	EXPECT_FALSE(main->description->IsSelectable());
	// The text rectangle is in the view's own coordinates and fills it: 420 - 200 = 220 wide and
	// 455 - 345 = 110 high.
	EXPECT_EQ(main->description->TextRect(), BRect(0, 0, 220, 110));
}

// The list and the Activate button must send the same command, so that invoking an item and
// pressing the button are handled alike.
TEST_F(MainWindowLayoutTest, ControlsSendTheirCommands)
{
	MainWindow* window = Build(-1);
	MainView* main = window->mainView;
	EXPECT_EQ(main->themeList->InvocationCommand(), MSG_THEME_ACTIVATE);
	EXPECT_EQ(main->themeList->SelectionCommand(), MSG_THEME_SELECTED);

	struct Expected {
		const char* name;
		const char* label;
		uint32 command;
		bool enabled;
	} buttons[] = { { "Activate", "Activate the Theme", MSG_THEME_ACTIVATE, true },
		{ "Save", "Save current Theme", MSG_OPEN_SAVE_DIALOG, true },
		{ "Revert", "Revert", MSG_REVERT, false } };
	for (const Expected& entry : buttons) {
		SCOPED_TRACE(entry.name);
		// The cast gives NULL both for a missing view and for one that is not a button.
		BButton* button = dynamic_cast<BButton*>(main->FindView(entry.name));
		ASSERT_NE(button, nullptr);
		EXPECT_STREQ(button->Label(), entry.label);
		EXPECT_EQ(button->Command(), entry.command);
		EXPECT_EQ(button->IsEnabled(), entry.enabled);
	}
	void* source = NULL;
	BButton* activate = dynamic_cast<BButton*>(main->FindView("Activate"));
	ASSERT_EQ(activate->Message()->FindPointer("source", &source), B_OK);
	// The window ignores an Activate command whose "source" is not its own list, so the button has
	// to carry this pointer. The cast to BListView* matters because the message holds a bare
	// address, which is compared with that of the base class.
	EXPECT_EQ(source, static_cast<BListView*>(main->themeList));
	EXPECT_EQ(main->logo, nullptr) << "there is no logo file";
}

// The menu's three items in order; the first marked exactly when the
// stored option is a nonzero byte, which also decides whether this run
// captures the look before its first theme.
TEST_F(MainWindowLayoutTest, MenuItemsFollowTheStoredOption)
{
	// No attribute, a zero byte, the usual 1, and a nonzero byte other than 1, which must count as
	// on too.
	struct Case {
		int stored;
		bool on;
	} cases[] = { { -1, false }, { 0, false }, { 1, true }, { 0x80, true } };
	for (const Case& test : cases) {
		SCOPED_TRACE(test.stored);
		MainWindow* window = Build(test.stored);
		BPopUpMenu* menu = window->mainView->floatingMenu;
		EXPECT_STREQ(menu->Name(), "FloatingMenu");
		EXPECT_FALSE(menu->IsRadioMode());
		EXPECT_FALSE(menu->IsLabelFromMarked());
		EXPECT_EQ(menu->Layout(), B_ITEMS_IN_COLUMN);
		// Stops here on a wrong count, so that ItemAt() in the loop below has an item for each
		// index.
		ASSERT_EQ(menu->CountItems(), 3);
		const char* labels[] = { "Save current theme automatically", "Remove Deskbar icon",
			"About Dravell" };
		uint32 commands[] = { MSG_TOGGLE_AUTOSAVE, MSG_REMOVE_REPLICANT, B_ABOUT_REQUESTED };
		for (int32 i = 0; i < 3; i++) {
			EXPECT_STREQ(menu->ItemAt(i)->Label(), labels[i]);
			EXPECT_EQ(menu->ItemAt(i)->Command(), commands[i]);
			EXPECT_EQ(menu->ItemAt(i)->Shortcut(), 0);
		}
		EXPECT_EQ(menu->ItemAt(0)->IsMarked(), test.on);
		EXPECT_EQ(AutoSaved, test.on);
		// Saved starts as the opposite of AutoSaved: with the option on it is false, and a capture
		// is still due; with it off it is true, and none is.
		EXPECT_EQ(Saved, !test.on);
		// Build() overwrites fWindow on the next round, so this window goes first. Clearing the
		// pointer keeps TearDown() from quitting it again.
		fWindow->Quit();
		fWindow = NULL;
	}
}

}	// namespace
