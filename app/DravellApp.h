#ifndef DRAVELL_APP_H
#define DRAVELL_APP_H

#include <Application.h>

// The application. Its constructor does the whole start-up: it finds the
// program folder (DravellPath) and either opens the main window and puts a
// new launcher into the Deskbar, or, with "--deskbar" as the first
// argument, only puts the launcher there and quits.
class DravellApp : public BApplication {
public:
	DravellApp(int argc, char** argv);
	// Waits for a theme application this process still runs, so that the
	// program never ends in the middle of one (with Tracker gone).
	virtual ~DravellApp();
};

#endif
