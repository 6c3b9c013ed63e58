/*
 * Does the start-up inside the constructor: finds the program folder, then opens the main window
 * or only refreshes the Deskbar launcher. DravellPath is set first because the window and the
 * launcher are built from it.
 */
#include "DravellApp.h"

#include "CentreOnScreen.h"
#include "DravellGlobals.h"
#include "LauncherView.h"
#include "MainWindow.h"
#include "ThemeApplyThread.h"

#include <Deskbar.h>
#include <Entry.h>
#include <Roster.h>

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
	// The Deskbar gets an archived copy, so the local view may go when the function returns.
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
		// Queued now and handled once Run() starts the message loop.
		PostMessage(B_QUIT_REQUESTED);
		return;
	}

	(new MainWindow(CentreOnScreen(BRect(0, 0, 450, 500))))->Show();
	ReplaceLauncher();
}

DravellApp::~DravellApp()
{
	WaitForThemeApplications();
}
