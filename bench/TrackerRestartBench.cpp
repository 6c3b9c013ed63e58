// A Tracker restart as applying a theme does it: the quit request to its
// signature, waiting until the roster no longer lists it, the launch by
// signature, until its desktop window shows and has drawn (the desktop
// server's wait-idle). Run in a headless desktop session on a new boot
// root; median and spread over the runs, with the parts of a run. Beside
// it, what Tracker itself does at its start: reading the desktop and
// drawing it into a picture of the screen.

#include "Desktop.h"
#include "DesktopPainter.h"

#include <AppDefs.h>
#include <Messenger.h>
#include <OS.h>
#include <Roster.h>
#include <Screen.h>

#include <BootRoot.h>
#include <PixelBuffer.h>

#include <SessionProcess.h>
#include <TempBootRoot.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

const int kRuns = 20;
const char* const kSignature = "application/x-vnd.Be-TRAK";
const char* const kExecutable = "/boot/beos/system/Tracker";
// Between two looks at the roster or the window list.
const bigtime_t kPoll = 500;

double
Milliseconds(bigtime_t from, bigtime_t to)
{
	return (to - from) / 1000.0;
}

struct Figures {
	std::vector<double> values;

	void Add(double value) { values.push_back(value); }
	void Print(const char* what)
	{
		std::sort(values.begin(), values.end());
		printf("  %-36s median %8.2f ms   min %8.2f   max %8.2f\n", what,
			values[values.size() / 2], values.front(), values.back());
	}
};

bool
Until(bool (*condition)())
{
	for (int attempt = 0; attempt < 20000; attempt++) {
		if (condition())
			return true;
		snooze(kPoll);
	}
	return false;
}

}	// namespace

int
main()
{
	// The session fixture finds the build through this variable; this
	// program lives in build/bench.
	std::string build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
	setenv("DRAVELL_BUILD_DIR", build.c_str(), 0);

	TempBootRoot root;
	SessionProcess session;
	if (!session.Start()) {
		fprintf(stderr, "the session did not start:\n%s", session.Log().c_str());
		return 1;
	}

	Figures whole;
	Figures quitting;
	Figures launching;
	Figures drawing;
	for (int run = 0; run < kRuns; run++) {
		bigtime_t start = system_time();
		BMessenger(kSignature).SendMessage(B_QUIT_REQUESTED);
		if (!Until([] { return !be_roster->IsRunning(kSignature); }))
			return 1;
		bigtime_t gone = system_time();
		if (be_roster->Launch(kSignature) != B_OK)
			return 1;
		if (!Until([] { return ShowsWindowOf(kSignature); }))
			return 1;
		bigtime_t shown = system_time();
		if (!WaitIdle())
			return 1;
		bigtime_t drawn = system_time();
		whole.Add(Milliseconds(start, drawn));
		quitting.Add(Milliseconds(start, gone));
		launching.Add(Milliseconds(gone, shown));
		drawing.Add(Milliseconds(shown, drawn));
	}

	// Tracker's own part, in this process: read everything, draw it all.
	Figures own;
	BRect frame = BScreen().Frame();
	for (int run = 0; run < kRuns; run++) {
		bigtime_t start = system_time();
		tracker::Desktop desktop;
		desktop.Load(kExecutable, frame);
		kit::PixelBuffer pixels(frame.IntegerWidth() + 1, frame.IntegerHeight() + 1);
		tracker::DesktopPainter().Draw(&pixels, desktop, 0, make_color(51, 102, 152));
		own.Add(Milliseconds(start, system_time()));
	}
	session.Stop();

	printf("Tracker restart in a headless session (%d runs, %dx%d screen, default desktop)\n",
		kRuns, frame.IntegerWidth() + 1, frame.IntegerHeight() + 1);
	whole.Print("quit request to redrawn desktop");
	quitting.Print("  quit request to gone");
	launching.Print("  launch to window shown");
	drawing.Print("  window shown to drawn");
	own.Print("reading and drawing the desktop");
	return 0;
}
