/*
 * Starts the application: ReadyToRun() finds the executable's path, loads the Desktop with it for
 * the screen's frame and opens the window on it.
 */
#include "TrackerApplication.h"

#include "Desktop.h"
#include "DesktopWindow.h"

#include <Path.h>
#include <Roster.h>
#include <Screen.h>

#include <stdio.h>

namespace tracker {

const char* const kTrackerSignature = "application/x-vnd.Be-TRAK";

namespace {

// Where the desktop server shows nothing, the screen it would have.
const BRect kDefaultScreen(0, 0, 1023, 767);

}	// namespace

TrackerApplication::TrackerApplication()
	:
	BApplication(kTrackerSignature)
{
}

void
TrackerApplication::ReadyToRun()
{
	app_info info;
	BPath executable;
	if (GetAppInfo(&info) != B_OK || executable.SetTo(&info.ref) != B_OK)
		fprintf(stderr, "Tracker: cannot find its own executable; drawing the built-in look\n");

	BScreen screen;
	BRect frame = screen.IsValid() ? screen.Frame() : kDefaultScreen;
	// Load() comes before the window is made, because the window takes the desktop over and its
	// view draws it at once.
	auto desktop = std::make_unique<Desktop>();
	desktop->Load(executable.Path() != NULL ? executable.Path() : "", frame);
	DesktopWindow* window = new DesktopWindow(frame, std::move(desktop));
	window->Show();
}

}	// namespace tracker
