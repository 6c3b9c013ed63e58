/*
 * Sets up the desktop's window and keeps its view on the current workspace. The constructor puts
 * the window on the desktop layer, starts the watch, then builds the view with the workspace and
 * colour of that moment. From then on the notices arrive in MessageReceived(), which hands them to
 * fView.
 */
#include "DesktopWindow.h"

#include "Desktop.h"
#include "DesktopLayer.h"
#include "DesktopView.h"
#include "WorkspaceWatch.h"

#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Screen.h>

#include <stdio.h>

namespace tracker {

namespace {

const uint32 kDesktopFlags = B_NOT_MOVABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE
	| B_NOT_MINIMIZABLE | B_NOT_RESIZABLE | B_AVOID_FOCUS;

}	// namespace

DesktopWindow::DesktopWindow(BRect frame, std::unique_ptr<Desktop> desktop)
	:
	BWindow(frame, "Desktop", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, kDesktopFlags,
		B_ALL_WORKSPACES)
{
	if (PutOnDesktopLayer(this) != B_OK && BScreen().IsValid())
		fprintf(stderr, "Tracker: the desktop window is not beneath the others\n");

	WatchWorkspaces(BMessenger(this));
	int32 workspace = current_workspace();
	fView = new DesktopView(Bounds(), std::move(desktop), workspace,
		BScreen().DesktopColor((uint32)workspace));
	// The window owns the view from here and deletes it with its other children.
	AddChild(fView);
}

DesktopWindow::~DesktopWindow()
{
	StopWatchingWorkspaces();
}

void
DesktopWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case B_WORKSPACE_ACTIVATED: {
			int32 workspace = message->GetInt32("workspace", 0);
			fView->ShowWorkspace(workspace, BScreen().DesktopColor((uint32)workspace));
			break;
		}
		case kDesktopColorChanged: {
			rgb_color color;
			// A notice without a colour is dropped, leaving the view as it is.
			if (message->FindColor("color", &color) == B_OK)
				fView->SetDesktopColor(message->GetInt32("workspace", 0), color);
			break;
		}
		default:
			BWindow::MessageReceived(message);
			break;
	}
}

}	// namespace tracker
