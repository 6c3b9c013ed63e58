#include <AppDefs.h>
#include <Menu.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>

#include <ControlLook.h>

#include "ControlTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace kit::look;

namespace {

class MenuTest : public ::testing::Test {
protected:
	TempBootRoot fRoot;
	MessageLog fLog;
};

// The floating menu of a main window: three items, the first marked.
BPopUpMenu*
FloatingMenu()
{
	BPopUpMenu* menu = new BPopUpMenu("FloatingMenu", false, false, B_ITEMS_IN_COLUMN);
	menu->SetFont(be_plain_font, B_FONT_ALL);
	BMenuItem* autoSave = new BMenuItem("Save current theme automatically",
		new BMessage('SaVO'));
	autoSave->SetMarked(true);
	menu->AddItem(autoSave);
	menu->AddItem(new BMenuItem("Remove Deskbar icon", new BMessage('CoVE')));
	menu->AddItem(new BMenuItem("About Dravell", new BMessage(B_ABOUT_REQUESTED), 'A',
		B_SHIFT_KEY));
	return menu;
}

// The middle of an item, in the menu window's coordinates.
BPoint
ItemPoint(BWindow* menuWindow, int32 index)
{
	menuWindow->Lock();
	BMenu* menu = dynamic_cast<BMenu*>(menuWindow->ChildAt(0));
	BRect frame = menu->ItemAt(index)->Frame();
	menuWindow->Unlock();
	return BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
}

// A view that opens its menu synchronously when clicked, as a main view
// does on the secondary button, and posts the chosen item's message to its
// window. Before opening it changes its colour, which the window must draw
// while the menu is open.
//
// Asynchronous, it opens the menu delivering the messages itself and
// returns at once, as a replicant does.
class MenuOpeningView : public BView {
public:
	MenuOpeningView(BRect frame, BPopUpMenu* menu, bool async = false)
		:
		BView(frame, "MainView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
		fMenu(menu),
		fAsync(async)
	{
		SetViewColor(0, 0, 0);
	}

	~MenuOpeningView() override { delete fMenu; }

	void MouseDown(BPoint where) override
	{
		if (fAsync) {
			BMenuItem* returned = fMenu->Go(ConvertToScreen(where), true, false, true);
			Window()->PostMessage(returned == NULL ? 'asyn' : 'bad!');
			return;
		}
		SetViewColor(0, 0, 255);
		Invalidate();
		BMenuItem* chosen = fMenu->Go(ConvertToScreen(where), false, false, false);
		if (chosen != NULL)
			Window()->PostMessage(chosen->Message());
		else
			Window()->PostMessage('none');
	}

private:
	BPopUpMenu* fMenu;
	bool fAsync;
};

}	// namespace


TEST_F(MenuTest, ItemsAreFoundByLabelAndCommandAndMarkedInRadioMode)
{
	std::unique_ptr<BPopUpMenu> menu(FloatingMenu());
	BMenuItem* about = menu->FindItem(B_ABOUT_REQUESTED);
	ASSERT_NE(nullptr, about);
	EXPECT_STREQ("About Dravell", about->Label());
	EXPECT_EQ(about, menu->FindItem("About Dravell"));
	EXPECT_EQ(NULL, menu->FindItem("about dravell"));
	EXPECT_EQ(NULL, menu->FindItem('none'));
	EXPECT_EQ(menu->ItemAt(0), menu->FindMarked());
	EXPECT_EQ(2, menu->IndexOf(about));
	uint32 modifiers;
	EXPECT_EQ('A', about->Shortcut(&modifiers));
	EXPECT_EQ((uint32)B_SHIFT_KEY, modifiers);
	EXPECT_EQ(menu.get(), about->Menu());

	// Not in radio mode, several items may be marked.
	menu->ItemAt(1)->SetMarked(true);
	EXPECT_TRUE(menu->ItemAt(0)->IsMarked());
	menu->ItemAt(0)->SetMarked(false);
	EXPECT_EQ(menu->ItemAt(1), menu->FindMarked());
	EXPECT_EQ(1, menu->FindMarkedIndex());
	// In radio mode one at most.
	menu->ItemAt(0)->SetMarked(true);
	menu->SetRadioMode(true);
	EXPECT_FALSE(menu->ItemAt(1)->IsMarked());
	about->SetMarked(true);
	EXPECT_FALSE(menu->ItemAt(0)->IsMarked());
	EXPECT_EQ(about, menu->FindMarked());

	BMenuItem* removed = menu->RemoveItem((int32)1);
	ASSERT_NE(nullptr, removed);
	EXPECT_EQ(NULL, removed->Menu());
	EXPECT_EQ(2, menu->CountItems());
	EXPECT_FALSE(menu->AddItem(removed, 5));
	EXPECT_TRUE(menu->AddItem(removed, 0));
	EXPECT_FALSE(menu->AddItem(removed));
	EXPECT_EQ(removed, menu->ItemAt(0));

	// A disabled menu disables its items.
	menu->SetEnabled(false);
	EXPECT_FALSE(about->IsEnabled());
}

TEST_F(MenuTest, ColumnsAndRowsAreDrawnWithMarksShortcutsAndGreyedItems)
{
	OffscreenWindow window(BRect(0, 0, 399, 199));
	BPopUpMenu* menu = FloatingMenu();
	menu->ItemAt(1)->SetEnabled(false);
	menu->AddSeparatorItem();
	float width, height;
	menu->GetPreferredSize(&width, &height);
	menu->ResizeTo(width, height);
	window->AddChild(menu);
	window.Update();

	BRect frames[4];
	for (int32 i = 0; i < 4; i++)
		frames[i] = menu->ItemAt(i)->Frame();
	EXPECT_EQ(frames[0].bottom + 1, frames[1].top);
	EXPECT_EQ(frames[2].bottom + 1, frames[3].top);
	EXPECT_EQ(frames[0].Width(), frames[2].Width());
	EXPECT_LT(frames[3].Height(), frames[0].Height());
	EXPECT_EQ(height, frames[3].bottom + 1);
	// Wide enough for the longest label with the room for the mark.
	EXPECT_GE(width, menu->StringWidth("Save current theme automatically") + 20);

	auto dark = [&](BRect area) { return InkBounds(window.Get(), area, IsDark); };
	BRect markRoom(frames[0].left, frames[0].top, frames[0].left + 17, frames[0].bottom);
	EXPECT_TRUE(dark(markRoom).IsValid());
	EXPECT_FALSE(dark(markRoom.OffsetByCopy(0, frames[2].top - frames[0].top)).IsValid());
	// The greyed item has no black ink; the shortcut is drawn at the right.
	EXPECT_FALSE(dark(frames[1]).IsValid());
	BRect shortcut = dark(BRect(frames[2].right - 60, frames[2].top, frames[2].right,
		frames[2].bottom));
	ASSERT_TRUE(shortcut.IsValid());
	EXPECT_NEAR(frames[2].right - 10, shortcut.right, 2);

	BMenu row("row", B_ITEMS_IN_ROW);
	row.AddItem(new BMenuItem("One", NULL));
	row.AddItem(new BMenuItem("Two", NULL));
	row.GetPreferredSize(&width, &height);
	EXPECT_EQ(row.ItemAt(0)->Frame().right + 1, row.ItemAt(1)->Frame().left);
	EXPECT_EQ(row.ItemAt(0)->Frame().top, row.ItemAt(1)->Frame().top);
	EXPECT_GT(width, height);
}

TEST_F(MenuTest, GoOnAnotherThreadReturnsTheChosenItemAndDelivers)
{
	MessageSink* sink = MessageSink::Start(&fLog);
	BPopUpMenu* menu = FloatingMenu();
	menu->SetTargetForItems(sink);
	std::atomic<BMenuItem*> chosen(NULL);
	std::thread opener([&] { chosen = menu->Go(BPoint(300, 200), true); });
	BWindow* menuWindow = WaitForMenuWindow();
	ASSERT_NE(nullptr, menuWindow);
	EXPECT_EQ(BPoint(300, 200), menuWindow->Frame().LeftTop());
	BPoint about = ItemPoint(menuWindow, 2);
	PostPointer(menuWindow, B_MOUSE_MOVED, about, 0);
	PostClick(menuWindow, about);
	opener.join();
	EXPECT_EQ(menu->ItemAt(2), chosen.load());
	ASSERT_TRUE(fLog.WaitFor(1));
	BMessage sent = fLog.Take()[0];
	EXPECT_EQ((uint32)B_ABOUT_REQUESTED, sent.what);
	EXPECT_EQ(menu->ItemAt(2), PointerAt(sent, "source"));
	EXPECT_EQ(2, sent.GetInt32("index", -1));
	EXPECT_EQ(NULL, menu->Window());

	// Escape closes it without a choice; a disabled item cannot be chosen.
	menu->ItemAt(1)->SetEnabled(false);
	std::thread again([&] { chosen = menu->Go(BPoint(1000, 760)); });
	menuWindow = WaitForMenuWindow();
	ASSERT_NE(nullptr, menuWindow);
	// Kept on the screen (1024 by 768 without a desktop).
	BRect frame = menuWindow->Frame();
	EXPECT_LE(frame.right, 1023);
	EXPECT_LE(frame.bottom, 767);
	EXPECT_GE(frame.left, 0);
	PostClick(menuWindow, ItemPoint(menuWindow, 1));
	PostKey(menuWindow, "\x1b");
	again.join();
	EXPECT_EQ(nullptr, chosen.load());
	EXPECT_TRUE(OpenMenuWindows().empty());
	delete menu;
	sink->QuitSink();
}

TEST_F(MenuTest, GoOnAWindowsThreadKeepsItDrawingAndTakesItsPointer)
{
	RecordingLinks links;
	RunningWindow window(new TestWindow(BRect(100, 100, 399, 299), &fLog));
	MenuOpeningView* view = new MenuOpeningView(BRect(0, 0, 299, 199), FloatingMenu());
	window->Lock();
	window->AddChild(view);
	window->Unlock();
	Settle(window.Get());
	links.Log().Take();

	// Pressed at (50, 50): the menu opens there, at (150, 150) on screen.
	PostPointer(window.Get(), B_MOUSE_DOWN, BPoint(50, 50), B_SECONDARY_MOUSE_BUTTON);
	BWindow* menuWindow = WaitForMenuWindow();
	ASSERT_NE(nullptr, menuWindow);
	EXPECT_EQ(BPoint(150, 150), menuWindow->Frame().LeftTop());
	// The window drew its new colour while the menu is open, and answers
	// the desktop's sync requests.
	ASSERT_TRUE(links.WaitFor("damage 0,0,299,199"));
	EXPECT_EQ(0x0000ffu, PixelAt(window.Get(), 10, 10));
	BMessage sync(RecordingLinks::kTestSync);
	sync.AddInt64("sync", 7);
	window->PostMessage(&sync);
	EXPECT_TRUE(links.WaitFor("synced 7"));

	// Released where it was pressed: the menu stays for a click. Dragged
	// to the second item and released there (the window that was clicked
	// gets these events): that item is chosen.
	PostPointer(window.Get(), B_MOUSE_UP, BPoint(50, 50), 0);
	BPoint remove = menuWindow->ConvertToScreen(ItemPoint(menuWindow, 1));
	BPoint inWindow = remove - window->Frame().LeftTop();
	snooze(50000);
	EXPECT_EQ(1u, OpenMenuWindows().size());
	PostPointer(window.Get(), B_MOUSE_DOWN, BPoint(50, 50), B_SECONDARY_MOUSE_BUTTON);
	EXPECT_TRUE(fLog.WaitFor(1));
	// That second press went to the window: it dismissed the menu.
	std::vector<BMessage> sent = fLog.Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ((uint32)'none', sent[0].what);

	PostPointer(window.Get(), B_MOUSE_DOWN, BPoint(50, 50), B_SECONDARY_MOUSE_BUTTON);
	menuWindow = WaitForMenuWindow();
	ASSERT_NE(nullptr, menuWindow);
	PostPointer(window.Get(), B_MOUSE_MOVED, inWindow, B_SECONDARY_MOUSE_BUTTON);
	PostPointer(window.Get(), B_MOUSE_UP, inWindow, 0);
	ASSERT_TRUE(fLog.WaitFor(1));
	sent = fLog.Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ((uint32)'CoVE', sent[0].what);
	EXPECT_TRUE(OpenMenuWindows().empty());

	// Keys the window receives go to the menu.
	PostPointer(window.Get(), B_MOUSE_DOWN, BPoint(50, 50), B_SECONDARY_MOUSE_BUTTON);
	ASSERT_NE(nullptr, WaitForMenuWindow());
	PostKey(window.Get(), "\x1f");
	PostKey(window.Get(), "\x1f");
	PostKey(window.Get(), "\n");
	ASSERT_TRUE(fLog.WaitFor(1));
	sent = fLog.Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ((uint32)'CoVE', sent[0].what);
}

TEST_F(MenuTest, AsynchronousGoDeliversLaterToTheOpenersWindow)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 399, 299), &fLog));
	MenuOpeningView* view = new MenuOpeningView(BRect(0, 0, 299, 199), FloatingMenu(), true);
	window->Lock();
	window->AddChild(view);
	window->Unlock();
	// Shown (and so active) before it is clicked, as on a desktop.
	Settle(window.Get());
	PostClick(window.Get(), BPoint(20, 30));
	BWindow* menuWindow = WaitForMenuWindow();
	ASSERT_NE(nullptr, menuWindow);
	EXPECT_EQ(BPoint(120, 130), menuWindow->Frame().LeftTop());
	// Go() returned at once; the window handles its messages meanwhile.
	ASSERT_TRUE(fLog.WaitFor(1));
	EXPECT_EQ((uint32)'asyn', fLog.Take()[0].what);
	PostPointer(menuWindow, B_MOUSE_MOVED, ItemPoint(menuWindow, 0), 0);
	PostClick(menuWindow, ItemPoint(menuWindow, 0));
	ASSERT_TRUE(fLog.WaitFor(1));
	BMessage sent = fLog.Take()[0];
	EXPECT_EQ((uint32)'SaVO', sent.what);
	EXPECT_EQ(0, sent.GetInt32("index", -1));

	// Deleted while open: the window goes and nothing is sent.
	BPopUpMenu* menu = FloatingMenu();
	std::thread opener([&] { menu->Go(BPoint(120, 130), true, false, true); });
	opener.join();
	ASSERT_NE(nullptr, WaitForMenuWindow());
	delete menu;
	EXPECT_TRUE(OpenMenuWindows().empty());
}

TEST_F(MenuTest, AnAsynchronousMenuThatDestructsItselfGoesOnceItCloses)
{
	class CountedItem : public BMenuItem {
	public:
		CountedItem(std::atomic<int32>* deleted)
			:
			BMenuItem("Midnight", new BMessage('PLAY')),
			fDeleted(deleted)
		{
		}
		~CountedItem() override { (*fDeleted)++; }

	private:
		std::atomic<int32>* fDeleted;
	};

	MessageSink* sink = MessageSink::Start(&fLog);
	std::atomic<int32> deleted(0);
	BPopUpMenu* menu = new BPopUpMenu("LauncherView", false, false);
	menu->AddItem(new CountedItem(&deleted));
	menu->SetTargetForItems(sink);
	menu->SetAsyncAutoDestruct(true);
	std::thread opener([&] { menu->Go(BPoint(10, 10), true, false, true); });
	opener.join();
	BWindow* menuWindow = WaitForMenuWindow();
	ASSERT_NE(nullptr, menuWindow);
	EXPECT_EQ(0, deleted.load());
	PostClick(menuWindow, ItemPoint(menuWindow, 0));
	ASSERT_TRUE(fLog.WaitFor(1));
	EXPECT_EQ((uint32)'PLAY', fLog.Take()[0].what);
	for (int32 i = 0; i < 300 && deleted.load() == 0; i++)
		snooze(10000);
	EXPECT_EQ(1, deleted.load());
	sink->QuitSink();
}
