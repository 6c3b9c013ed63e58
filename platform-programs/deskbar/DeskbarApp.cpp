/*
 * Creates the bar window and its request handler at start, passes protocol messages on to that
 * handler, and takes both down at the end. A NULL fWindow means that nobody can answer, so
 * MessageReceived replies itself.
 */
#include "DeskbarApp.h"

#include <DeskbarProtocol.h>

#include "BarWindow.h"
#include "DeskbarRequests.h"
#include "DeskbarSettings.h"

#include <stdio.h>

using namespace deskbar;

DeskbarApp::DeskbarApp()
	:
	BApplication(kSignature),
	fWindow(NULL),
	fRequests(NULL)
{
}

void
DeskbarApp::ReadyToRun()
{
	DeskbarSettings settings;
	status_t status = settings.Load();
	// A missing settings file is no error and passes without a message.
	if (status != B_OK && status != B_ENTRY_NOT_FOUND)
		fprintf(stderr, "Deskbar: unreadable settings, starting afresh\n");
	// A new window is locked by this thread until it is shown.
	fWindow = new BarWindow(settings.location, settings.expanded);
	fRequests = new DeskbarRequests(fWindow, settings);
	// The handler must belong to the window before a request can be posted to it.
	fWindow->AddHandler(fRequests);
	fWindow->Show();
}

bool
DeskbarApp::QuitRequested()
{
	if (fWindow != NULL && fWindow->Lock()) {
		// The handler leaves while the window still exists and is locked. Quit then destroys the
		// window, so no Unlock follows.
		fWindow->RemoveHandler(fRequests);
		fWindow->Quit();
		delete fRequests;
		fWindow = NULL;
		fRequests = NULL;
	}
	return true;
}

void
DeskbarApp::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kGetLocation:
		case kSetLocation:
		case kIsExpanded:
		case kExpand:
		case kGetFrame:
		case kCountItems:
		case kGetItemInfo:
		case kRemoveItem:
		case kAddItem:
		{
			BMessage forward(DeskbarRequests::kForwardedRequest);
			// Detaching keeps the looper from deleting the request when this method returns. Only
			// its address is forwarded, so whoever receives it must delete it; if posting fails,
			// that is done here.
			BMessage* request = DetachCurrentMessage();
			forward.AddPointer("request", request);
			if (fWindow == NULL || fWindow->PostMessage(&forward, fRequests) != B_OK) {
				// The Deskbar is ending.
				BMessage reply(kReply);
				reply.AddInt32(kFieldStatus, B_NO_INIT);
				request->SendReply(&reply);
				delete request;
			}
			break;
		}
		default:
			BApplication::MessageReceived(message);
	}
}
