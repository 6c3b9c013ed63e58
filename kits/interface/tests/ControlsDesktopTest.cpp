// Controls on a real headless desktop server, driven through desktopctl as
// a person would: clicks, typing and keys reach the button, the list and
// the text control, whose messages arrive; an alert and a pop-up menu
// opened from a window's own thread leave that window drawing and the
// desktop answering wait-idle while they wait.

#include <Alert.h>
#include <Bitmap.h>
#include <Button.h>
#include <ListView.h>
#include <Message.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <Screen.h>
#include <ScrollView.h>
#include <TextControl.h>
#include <TextView.h>

#include <ControlLook.h>

#include "ControlTesting.h"
#include "DesktopServerFixture.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <math.h>

#include <memory>

namespace {

typedef std::vector<std::string> Lines;

class ControlsDesktopTest : public DesktopServerFixture {
protected:
	// desktopctl with these arguments; how long it took, in microseconds.
	static bigtime_t Ctl(const std::vector<std::string>& arguments)
	{
		std::vector<std::string> argv = { BuildDir() + "/bin/desktopctl" };
		argv.insert(argv.end(), arguments.begin(), arguments.end());
		bigtime_t start = system_time();
		RunResult result = RunProgram(argv);
		EXPECT_EQ(0, result.exitCode) << arguments[0] << ": " << result.errors;
		return system_time() - start;
	}

	static void Click(BPoint where, const char* option = NULL)
	{
		std::vector<std::string> arguments = { "click", std::to_string((int)where.x),
			std::to_string((int)where.y) };
		if (option != NULL)
			arguments.push_back(option);
		Ctl(arguments);
	}

	static uint32 ScreenPixel(BPoint where)
	{
		Ctl({ "wait-idle" });
		BBitmap* picture = NULL;
		BRect frame(where.x, where.y, where.x, where.y);
		if (BScreen().GetBitmap(&picture, false, &frame) != B_OK || picture == NULL)
			return 0xdeadbeef;
		uint32 pixel = *(uint32*)picture->Bits() & 0xffffff;
		delete picture;
		return pixel;
	}

	// The codes of the messages that came, each with its "index" values.
	std::vector<std::string> Sent()
	{
		std::vector<std::string> lines;
		for (const BMessage& message : fLog.Take()) {
			std::string line = Code(message.what);
			for (int32 index : Indexes(message))
				line += " " + std::to_string(index);
			lines.push_back(line);
		}
		return lines;
	}

	MessageLog fLog;
};

// A view that, clicked, shows a new colour and then asks its question or
// opens its menu synchronously, on the window's thread, posting the answer
// to its window.
class AskingView : public BView {
public:
	AskingView(BRect frame)
		:
		BView(frame, "asking", B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
		fMenu(new BPopUpMenu("FloatingMenu", false, false))
	{
		SetViewColor(0, 0, 0);
		fMenu->AddItem(new BMenuItem("Save current theme automatically",
			new BMessage('SaVO')));
		fMenu->AddItem(new BMenuItem("Remove Deskbar icon", new BMessage('CoVE')));
		fMenu->AddItem(new BMenuItem("About Dravell", new BMessage('_ABR')));
	}

	~AskingView() override { delete fMenu; }

	void MouseDown(BPoint where) override
	{
		uint32 buttons = 0;
		Window()->CurrentMessage()->FindInt32("buttons", (int32*)&buttons);
		if ((buttons & B_SECONDARY_MOUSE_BUTTON) != 0) {
			SetViewColor(0, 0, 255);
			Invalidate();
			BMenuItem* chosen = fMenu->Go(ConvertToScreen(where), false, false, false);
			Window()->PostMessage(chosen != NULL ? chosen->Message()->what : 'none');
			return;
		}
		SetViewColor(255, 0, 0);
		Invalidate();
		BAlert* alert = new BAlert("", "A Theme with the same name already exist !\nWanna "
			"overwrite it ?", "Yes", "No", NULL, B_WIDTH_AS_USUAL, B_OFFSET_SPACING,
			B_WARNING_ALERT);
		alert->SetShortcut(0, B_ESCAPE);
		BMessage answer('answ');
		answer.AddInt32("index", alert->Go());
		Window()->PostMessage(&answer);
	}

private:
	BPopUpMenu* fMenu;
};

}	// namespace


TEST_F(ControlsDesktopTest, ClicksTypingAndKeysReachTheControlsAndTheirMessagesArrive)
{
	BRect frame(100, 100, 419, 339);
	// The list does not own its items; they outlive the window.
	std::vector<std::unique_ptr<BStringItem>> items;
	RunningWindow window(new TestWindow(frame, &fLog, B_TITLED_WINDOW, false));
	window->Lock();
	BView* background = new BView(window->Bounds(), "MainView", B_FOLLOW_ALL_SIDES,
		B_WILL_DRAW);
	background->SetViewColor(kit::look::kPanel);
	window->AddChild(background);
	BButton* button = new BButton(BRect(10, 10, 110, 40), "Apply", "Apply",
		new BMessage('aply'));
	background->AddChild(button);
	BListView* list = new BListView(BRect(12, 62, 151, 211), "Themes");
	for (const char* name : { "Midnight", "Ember", "Meadow", "Dusk", "Tide" }) {
		items.emplace_back(new BStringItem(name));
		list->AddItem(items.back().get());
	}
	list->SetSelectionMessage(new BMessage('sel '));
	list->SetInvocationMessage(new BMessage('inv '));
	background->AddChild(new BScrollView("Scroll Theme", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0,
		false, true));
	BTextControl* name = new BTextControl(BRect(170, 62, 310, 72), "Save Name", "Name:", NULL,
		new BMessage('name'));
	name->SetModificationMessage(new BMessage('mod '));
	background->AddChild(name);
	BPoint buttonMiddle = window->ConvertToScreen(BPoint(60, 25));
	BRect row = list->ItemFrame(1);
	BPoint second = list->ConvertToScreen(BPoint(30, (row.top + row.bottom) / 2));
	BRect field = name->TextView()->Bounds();
	BPoint fieldMiddle = name->TextView()->ConvertToScreen(
		BPoint(field.right / 2, field.bottom / 2));
	window->Unlock();
	window->Show();
	Ctl({ "wait-idle" });
	EXPECT_TRUE(Sent().empty());

	Click(buttonMiddle);
	Click(second);
	Click(second, "--double");
	Ctl({ "key", "Down" });
	Ctl({ "key", "Return" });
	Ctl({ "wait-idle" });
	EXPECT_EQ((Lines{ "aply", "sel  1", "inv  1", "sel  2", "inv  2" }), Sent());
	// The selected row, on screen in the highlight colour at its right end.
	row = list->ItemFrame(2);
	window->Lock();
	BPoint third = list->ConvertToScreen(BPoint(row.right - 2, (row.top + row.bottom) / 2));
	window->Unlock();
	EXPECT_EQ(Rgb(kit::look::kSelection), ScreenPixel(third));

	Click(fieldMiddle);
	Ctl({ "type", "Ember" });
	Ctl({ "key", "Backspace" });
	Ctl({ "key", "Return" });
	Ctl({ "wait-idle" });
	EXPECT_EQ((Lines{ "mod ", "mod ", "mod ", "mod ", "mod ", "mod ", "name" }), Sent());
	window->Lock();
	EXPECT_STREQ("Embe", name->Text());
	EXPECT_EQ(name->TextView(), window->CurrentFocus());
	window->Unlock();
	// Tab goes on round to the list (the button takes no keyboard focus
	// from a click, but it is navigable).
	Ctl({ "key", "Tab" });
	Ctl({ "key", "Space" });
	Ctl({ "wait-idle" });
	EXPECT_EQ((Lines{ "aply" }), Sent());
}

TEST_F(ControlsDesktopTest, AnAlertAndAMenuFromAWindowsThreadLeaveItDrawing)
{
	BRect frame(100, 100, 399, 299);
	RunningWindow window(new TestWindow(frame, &fLog, B_TITLED_WINDOW, false));
	window->Lock();
	window->AddChild(new AskingView(window->Bounds()));
	window->Unlock();
	window->Show();
	Ctl({ "wait-idle" });
	BPoint inside(150, 150);
	EXPECT_EQ(0x000000u, ScreenPixel(inside));

	// The alert is up: the window drew its new colour, and wait-idle (which
	// needs every window's answer) comes back at once.
	Click(BPoint(120, 120));
	bigtime_t waited = Ctl({ "wait-idle" });
	EXPECT_LT(waited, 2000000);
	EXPECT_EQ(0xff0000u, ScreenPixel(inside));
	BWindow* alert = WaitForWindow(IsAlert);
	ASSERT_NE(nullptr, alert);
	// Clicks on the blocked window do nothing; Escape answers "Yes".
	Click(BPoint(130, 130));
	Ctl({ "key", "Escape" });
	Ctl({ "wait-idle" });
	EXPECT_EQ((Lines{ "answ 0" }), Sent());
	EXPECT_TRUE(ShownWindows(IsAlert).empty());

	// The menu, opened by the secondary button at the pointer.
	Click(BPoint(140, 160), "--secondary");
	waited = Ctl({ "wait-idle" });
	EXPECT_LT(waited, 2000000);
	EXPECT_EQ(0x0000ffu, ScreenPixel(inside));
	BWindow* menu = WaitForMenuWindow();
	ASSERT_NE(nullptr, menu);
	EXPECT_EQ(BPoint(140, 160), menu->Frame().LeftTop());
	BRect item;
	menu->Lock();
	item = dynamic_cast<BMenu*>(menu->ChildAt(0))->ItemAt(1)->Frame();
	menu->Unlock();
	// The menu shows on screen, over the window.
	EXPECT_EQ(Rgb(kit::look::kMenu), ScreenPixel(BPoint(140 + item.right - 2,
		160 + item.top + 1)));
	Ctl({ "move", std::to_string(140 + (int)item.left + 30),
		std::to_string(160 + (int)((item.top + item.bottom) / 2)) });
	Click(BPoint(140 + item.left + 30, 160 + (item.top + item.bottom) / 2));
	Ctl({ "wait-idle" });
	EXPECT_EQ((Lines{ "CoVE" }), Sent());
	EXPECT_TRUE(OpenMenuWindows().empty());

	// Dismissed by Escape: nothing chosen.
	Click(BPoint(140, 160), "--secondary");
	ASSERT_NE(nullptr, WaitForMenuWindow());
	Ctl({ "key", "Escape" });
	Ctl({ "wait-idle" });
	EXPECT_EQ((Lines{ "none" }), Sent());
}

// An asynchronous menu, as a replicant opens one: its window's thread goes
// on at once; a click on another window dismisses the menu.
TEST_F(ControlsDesktopTest, AnAsynchronousMenuClosesWhenAnotherWindowIsClicked)
{
	class Launcher : public BView {
	public:
		Launcher(BRect frame)
			:
			BView(frame, "Launcher", B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
			fMenu(NULL)
		{
		}
		~Launcher() override { delete fMenu; }
		void MouseDown(BPoint where) override
		{
			delete fMenu;
			fMenu = new BPopUpMenu("LauncherView", false, false);
			fMenu->AddItem(new BMenuItem("Midnight", new BMessage('PLAY')));
			fMenu->AddItem(new BMenuItem("Ember", new BMessage('PLAY')));
			fMenu->SetTargetForItems(this);
			fMenu->Go(ConvertToScreen(where), true, false, true);
		}
		void MessageReceived(BMessage* message) override
		{
			if (message->what == 'PLAY') {
				Window()->PostMessage(message);
				return;
			}
			BView::MessageReceived(message);
		}

	private:
		BPopUpMenu* fMenu;
	};

	RunningWindow window(new TestWindow(BRect(100, 100, 299, 199), &fLog, B_TITLED_WINDOW,
		false));
	RunningWindow other(new TestWindow(BRect(500, 100, 699, 199), &fLog, B_TITLED_WINDOW,
		false));
	window->Lock();
	window->AddChild(new Launcher(window->Bounds()));
	window->Unlock();
	window->Show();
	other->Show();
	Ctl({ "wait-idle" });

	Click(BPoint(150, 150));
	ASSERT_NE(nullptr, WaitForMenuWindow());
	Click(BPoint(600, 150));
	Ctl({ "wait-idle" });
	for (int32 i = 0; i < 100 && !OpenMenuWindows().empty(); i++)
		snooze(10000);
	EXPECT_TRUE(OpenMenuWindows().empty());
	EXPECT_TRUE(Sent().empty());

	// Opened again and chosen: the item's message reaches its target.
	Click(BPoint(150, 150));
	BWindow* menu = WaitForMenuWindow();
	ASSERT_NE(nullptr, menu);
	menu->Lock();
	BRect item = dynamic_cast<BMenu*>(menu->ChildAt(0))->ItemAt(1)->Frame();
	BPoint leftTop = menu->Frame().LeftTop();
	menu->Unlock();
	Click(leftTop + BPoint(item.left + 20, (item.top + item.bottom) / 2));
	Ctl({ "wait-idle" });
	std::vector<BMessage> sent = fLog.Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ((uint32)'PLAY', sent[0].what);
	EXPECT_EQ(1, sent[0].GetInt32("index", -1));
}
