#ifndef BAR_WINDOW_H
#define BAR_WINDOW_H

#include <Deskbar.h>
#include <Window.h>

class TeamListView;
class TrayView;

// The bar: a window without tab or border on every workspace, above the
// normal windows, that the user can neither move nor close, holding the
// tray and the list of running applications. The replicants in the tray
// run on this window's thread. Every call needs the window locked.
class BarWindow : public BWindow {
public:
	BarWindow(deskbar_location location, bool expanded);

	void SetPlace(deskbar_location location, bool expanded);
	// The tray takes the view over and lays it out after the others.
	void AddReplicant(BView* view);
	// Takes the view out of the tray and deletes it.
	void RemoveReplicant(BView* view);

	// Places the window and its parts for the place, the tray's items and
	// the running applications.
	void LayOut();

	// The application ends the window; a request from elsewhere to close
	// it is a request to end the Deskbar.
	bool QuitRequested() override;

private:
	TrayView* fTray;
	TeamListView* fTeams;
	deskbar_location fLocation;
	bool fExpanded;
};

#endif
