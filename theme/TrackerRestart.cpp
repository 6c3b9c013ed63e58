#include "ThemeApplication.h"

#include <AppDefs.h>
#include <List.h>
#include <Message.h>
#include <Messenger.h>
#include <Roster.h>

#include <stdio.h>

#include "TrackerProgram.h"

void
RestartTracker()
{
	BMessenger tracker(kTrackerSignature, -1);
	BMessage quit(B_QUIT_REQUESTED);
	tracker.SendMessage(&quit, (BHandler*)NULL, B_INFINITE_TIMEOUT);

	// The new Tracker must not start before the old one has gone, or it
	// would find it running and not start at all.
	bigtime_t deadline = system_time() + kTrackerQuitWait;
	BList teams;
	while (true) {
		teams.MakeEmpty();
		be_roster->GetAppList(kTrackerSignature, &teams);
		if (teams.IsEmpty())
			break;
		if (system_time() >= deadline) {
			printf("Tracker did not quit within %d seconds; launching it anyway\n",
				(int)(kTrackerQuitWait / 1000000));
			fflush(stdout);
			break;
		}
		snooze(kTrackerQueryPause);
	}
	be_roster->Launch(kTrackerSignature, (BMessage*)NULL);
}
