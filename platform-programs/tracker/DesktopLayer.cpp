/*
 * Looks a window up in the desktop server's window list, then removes its decor and moves it to
 * the desktop layer in one request. The server must already list the window under its current
 * title.
 */
#include "DesktopLayer.h"

#include <Message.h>
#include <OS.h>
#include <Window.h>

#include <ServerLink.h>
#include <ServerProtocol.h>

#include <string.h>

using namespace kit::protocol;

namespace tracker {

status_t
PutOnDesktopLayer(BWindow* window)
{
	kit::ServerLink& link = kit::ServerLink::Default();
	BMessage windows;
	status_t status = link.Request(BMessage(kGetWindows), &windows);
	if (status != B_OK)
		return status;
	int32 id = -1;
	const char* title;
	for (int32 i = 0; windows.FindString(kFieldTitle, i, &title) == B_OK; i++) {
		// The loop goes on after a match, so among this team's windows with the same title the
		// last one listed is taken.
		if (windows.GetInt32(kFieldTeam, i, -1) == current_team()
			&& strcmp(title, window->Title()) == 0)
			id = windows.GetInt32(kFieldWindow, i, -1);
	}
	if (id < 0)
		return B_NAME_NOT_FOUND;
	BMessage request(kSetWindowLook);
	request.AddInt32(kFieldWindow, id);
	request.AddInt32(kFieldLook, kLookNone);
	request.AddInt32(kFieldLayer, kLayerDesktop);
	return link.Request(request, NULL);
}

}	// namespace tracker
