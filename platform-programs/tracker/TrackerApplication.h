#ifndef TRACKER_TRACKER_APPLICATION_H
#define TRACKER_TRACKER_APPLICATION_H

#include <Application.h>

namespace tracker {

extern const char* const kTrackerSignature;	// "application/x-vnd.Be-TRAK"

// Tracker: when it is ready, it reads its look from its own executable,
// the desktop folder's background and entries, and opens the desktop. It
// quits on B_QUIT_REQUESTED as applications do.
class TrackerApplication : public BApplication {
public:
	TrackerApplication();

	virtual void ReadyToRun();
};

}	// namespace tracker

#endif
