/*
 * Turns the server link's notices into messages for one target, by way of two handlers on the
 * process's default link. WatchWorkspaces() installs both before it sends the watch request, so a
 * notice that follows at once finds its handler.
 */
#include "WorkspaceWatch.h"

#include <AppDefs.h>
#include <GraphicsDefs.h>
#include <Message.h>

#include <ServerLink.h>
#include <ServerProtocol.h>

using namespace kit::protocol;

namespace tracker {

status_t
WatchWorkspaces(const BMessenger& target)
{
	kit::ServerLink& link = kit::ServerLink::Default();
	// Captures the messenger by value, since the handler outlives this call.
	link.SetHandler(kWorkspaceActivated, [target](BMessage& notice) {
		BMessage message(B_WORKSPACE_ACTIVATED);
		message.AddInt32("workspace", notice.GetInt32(kFieldWorkspace, 0));
		target.SendMessage(&message);
	});
	// Both namespaces have a kDesktopColorChanged; the qualified names keep the server's notice
	// code apart from the message code sent on.
	link.SetHandler(kit::protocol::kDesktopColorChanged, [target](BMessage& notice) {
		rgb_color color;
		if (notice.FindColor(kFieldColor, &color) != B_OK)
			return;
		BMessage message(tracker::kDesktopColorChanged);
		message.AddInt32("workspace", notice.GetInt32(kFieldWorkspace, 0));
		message.AddColor("color", color);
		target.SendMessage(&message);
	});
	BMessage request(kWatch);
	request.AddBool(kFieldWatch, true);
	return link.Request(request, NULL);
}

void
StopWatchingWorkspaces()
{
	kit::ServerLink& link = kit::ServerLink::Default();
	link.SetHandler(kWorkspaceActivated, NULL);
	link.SetHandler(kit::protocol::kDesktopColorChanged, NULL);
}

}	// namespace tracker
