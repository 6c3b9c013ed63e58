/*
 * Keeps the window, the tray and the application list in step with the bar's place and items. Each
 * change ends in LayOut, which measures the tray's children, has LayOutBar compute the geometry
 * and then moves the window and its views to match.
 */
#include "BarWindow.h"

#include <Application.h>
#include <Screen.h>

#include "BarLayout.h"
#include "TeamListView.h"
#include "TrayView.h"

#include <vector>

BarWindow::BarWindow(deskbar_location location, bool expanded)
	:
	BWindow(BRect(0, 0, 0, 0), "Deskbar", B_NO_BORDER_WINDOW_LOOK, B_FLOATING_ALL_WINDOW_FEEL,
		B_NOT_MOVABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE | B_NOT_RESIZABLE
			| B_AVOID_FOCUS | B_WILL_ACCEPT_FIRST_CLICK,
		B_ALL_WORKSPACES),
	fTray(new TrayView),
	fTeams(new TeamListView),
	fLocation(location),
	fExpanded(expanded)
{
	AddChild(fTray);
	AddChild(fTeams);
	// In microseconds: views that ask for pulses get one a second.
	SetPulseRate(1000000);
	LayOut();
}

void
BarWindow::SetPlace(deskbar_location location, bool expanded)
{
	fLocation = location;
	fExpanded = expanded;
	LayOut();
}

void
BarWindow::AddReplicant(BView* view)
{
	fTray->AddChild(view);
	LayOut();
}

void
BarWindow::RemoveReplicant(BView* view)
{
	view->RemoveSelf();
	// RemoveSelf only detaches the view, so it still has to be deleted here.
	delete view;
	LayOut();
}

void
BarWindow::LayOut()
{
	std::vector<ItemSize> sizes;
	for (int32 i = 0; i < fTray->CountChildren(); i++) {
		BRect frame = fTray->ChildAt(i)->Frame();
		// Sizes are gathered in child order, and the loop below uses the same index into the
		// geometry, so the children must not change in between.
		sizes.push_back({ frame.Width() + 1, frame.Height() + 1 });
	}
	if (fExpanded)
		fTeams->Refresh();
	BarGeometry bar = LayOutBar(BScreen(this).Frame(), fLocation, fExpanded, sizes,
		fTray->ClockWidth(), fTeams->CountTeams());

	MoveTo(bar.frame.LeftTop());
	ResizeTo(bar.frame.Width(), bar.frame.Height());

	fTray->MoveTo(bar.tray.LeftTop());
	fTray->ResizeTo(bar.tray.Width(), bar.tray.Height());
	fTray->SetClockFrame(bar.trayContent.clock);
	for (int32 i = 0; i < fTray->CountChildren(); i++) {
		BView* item = fTray->ChildAt(i);
		BRect place = bar.trayContent.items[i];
		// An unchanged size causes no resize. A clamped one sticks, as the next LayOut measures
		// the new frame: an item 100 wide becomes 64 and stays so.
		if (item->Frame().Width() != place.Width() || item->Frame().Height() != place.Height())
			item->ResizeTo(place.Width(), place.Height());
		item->MoveTo(place.LeftTop());
	}
	fTray->Invalidate();

	fTeams->SetGeometry(bar);
	if (bar.teams.IsValid()) {
		fTeams->MoveTo(bar.teams.LeftTop());
		fTeams->ResizeTo(bar.teams.Width(), bar.teams.Height());
		// Hide and Show calls nest, so each is made only when the state really changes; a second
		// Hide would need a second Show.
		if (fTeams->IsHidden())
			fTeams->Show();
		fTeams->Invalidate();
	} else if (!fTeams->IsHidden()) {
		fTeams->Hide();
	}
}

bool
BarWindow::QuitRequested()
{
	be_app->PostMessage(B_QUIT_REQUESTED);
	return false;
}
