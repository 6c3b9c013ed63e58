// The main window's commands, sent to it in this process on a headless
// desktop: which codes it takes, and the messages it refuses.

#include "BListViewCustom.h"
#include "DravellGlobals.h"
#include "DravellItem.h"
#include "MainView.h"
#include "MainWindow.h"

#include "DesktopServerProcess.h"
#include "TempBootRoot.h"

#include <Message.h>
#include <Messenger.h>
#include <Node.h>
#include <TypeConstants.h>

#include <ServerLink.h>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

class MainWindowCommandsTest : public testing::Test {
protected:
	void SetUp() override
	{
		std::filesystem::create_directories(fRoot.HostPath("/boot/apps/Dravell/Themes/First"));
		ASSERT_TRUE(fServer.Start()) << fServer.Log();
		// The option on: the first Activate would capture the look.
		uint8 on = 1;
		BNode("/boot/apps/Dravell").WriteAttr("Saved", B_RAW_TYPE, 0, &on, 1);
		DravellPath.SetTo("/boot/apps/Dravell");
		fWindow = new MainWindow(BRect(286, 133, 736, 633));
		fWindow->Show();
	}

	void TearDown() override
	{
		if (fWindow->Lock())
			fWindow->Quit();
		DravellPath.Unset();
		kit::ServerLink::Default().Disconnect();
	}

	// Sends a command and waits until the window has handled it.
	void Send(BMessage* message)
	{
		BMessage reply;
		ASSERT_EQ(BMessenger(fWindow).SendMessage(message, &reply), B_OK);
	}

	bool ThemeExists(const char* name) const
	{
		return fRoot.Exists(std::string("/boot/apps/Dravell/Themes/") + name);
	}

	std::vector<std::string> Labels()
	{
		std::vector<std::string> labels;
		fWindow->Lock();
		BListViewCustom* list = fWindow->mainView->themeList;
		for (int32 i = 0; i < list->CountItems(); i++)
			labels.push_back(static_cast<DravellItem*>(list->ItemAt(i))->Text());
		fWindow->Unlock();
		return labels;
	}

	TempBootRoot fRoot;
	DesktopServerProcess fServer;
	MainWindow* fWindow;
};

// 'save' (0x73617665) captures under the name and lists it; 'Save'
// (0x53617665), the dialog's own code, is not taken for it.
TEST_F(MainWindowCommandsTest, OnlyTheSaveThemeCodeSaves)
{
	BMessage confirm(0x53617665);
	confirm.AddString("SaveName", "Wrong");
	Send(&confirm);
	EXPECT_FALSE(ThemeExists("Wrong"));
	EXPECT_EQ(Labels(), std::vector<std::string>({ "First" }));

	BMessage save(0x73617665);
	save.AddString("SaveName", "Right");
	Send(&save);
	EXPECT_TRUE(ThemeExists("Right/Settings/Description"));
	EXPECT_EQ(Labels(), std::vector<std::string>({ "First", "Right" }));
	fWindow->Lock();
	EXPECT_EQ(fWindow->mainView->themeList->CurrentSelection(0), 1);
	fWindow->Unlock();

	// Saving an existing name again leaves the list alone.
	Send(&save);
	EXPECT_EQ(Labels(), std::vector<std::string>({ "First", "Right" }));
}

// A name that is not one folder name is refused by the capture and gets no
// item; nothing outside Themes is touched.
TEST_F(MainWindowCommandsTest, ARefusedNameGetsNoItem)
{
	for (const char* name : { "..", ".", "a/b", "" }) {
		SCOPED_TRACE(name);
		BMessage save(0x73617665);
		save.AddString("SaveName", name);
		Send(&save);
		EXPECT_EQ(Labels(), std::vector<std::string>({ "First" }));
	}
	EXPECT_TRUE(fRoot.Exists("/boot/apps/Dravell/Themes/First"));
	EXPECT_FALSE(fRoot.Exists("/boot/apps/Dravell/Themes/a"));
}

// Activate and selection commands whose "source" is not the window's own
// list are ignored: the pointer is never followed, and nothing is captured
// or applied.
TEST_F(MainWindowCommandsTest, CommandsFromAnotherSourceAreIgnored)
{
	for (uint32 command : { (uint32)'them', (uint32)'Prev' }) {
		BMessage message(command);
		message.AddPointer("source", (const void*)0x1234);
		Send(&message);
		BMessage bare(command);
		Send(&bare);
	}
	EXPECT_FALSE(ThemeExists("DravellReservedTheme"));
	EXPECT_EQ(find_thread("Load Theme"), B_NAME_NOT_FOUND);
}

}	// namespace
