#include "DravellApp.h"

#include "DravellGlobals.h"
#include "LauncherView.h"
#include "MainWindow.h"
#include "ThemeApplyThread.h"

#include <Deskbar.h>
#include <Entry.h>
#include <Roster.h>
#include <Screen.h>

#include <string.h>

namespace {

// One earlier launcher goes, a new one made from the program folder comes.
void
ReplaceLauncher()
{
	BDeskbar deskbar;
	if (deskbar.HasItem(kLauncherName))
		deskbar.RemoveItem(kLauncherName);
	LauncherView launcher(DravellPath);
	deskbar.AddItem(&launcher);
}

}	// namespace

DravellApp::DravellApp(int argc, char** argv)
	:
	BApplication(kAppSignature)
{
	app_info info;
	GetAppInfo(&info);
	BEntry entry;
	entry.SetTo(&info.ref, false);
	BPath path;
	entry.GetPath(&path);
	path.GetParent(&path);
	DravellPath = path;

	if (argc != 1 && strcmp(argv[1], "--deskbar") == 0) {
		ReplaceLauncher();
		PostMessage(B_QUIT_REQUESTED);
		return;
	}

	BRect frame(0, 0, 450, 500);
	BRect screenFrame;
	{
		BScreen screen(B_MAIN_SCREEN_ID);
		screenFrame = screen.Frame();
	}
	double dx = 0.5 * (screenFrame.right - screenFrame.left) - 0.5 * (frame.right - frame.left);
	double dy = 0.5 * (screenFrame.bottom - screenFrame.top) - 0.5 * (frame.bottom - frame.top);
	frame.OffsetBy((float)(int32)dx, (float)(int32)dy);
	(new MainWindow(frame))->Show();
	ReplaceLauncher();
}

DravellApp::~DravellApp()
{
	WaitForThemeApplications();
}
