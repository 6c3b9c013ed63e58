/*
 * Stands in for a desktop where there is none to show windows: it opens nothing on a screen and
 * only keeps track of which window is active. sActive is shared by all links and guarded by sLock;
 * when it moves, the old window is told before the new one.
 */
#include <OffscreenLink.h>

#include <AppDefs.h>
#include <Message.h>
#include <Window.h>

#include <mutex>

namespace kit {

namespace {

std::mutex sLock;
BMessenger sActive;

void
TellActivated(const BMessenger& window, bool active)
{
	BMessage message(B_WINDOW_ACTIVATED);
	message.AddInt64("when", system_time());
	message.AddBool("active", active);
	window.SendMessage(&message);
}

}	// namespace

OffscreenLink::OffscreenLink(BWindow* window)
	:
	fWindow(window),
	fFlags(0),
	fHidden(true)
{
}

OffscreenLink::~OffscreenLink()
{
	std::lock_guard<std::mutex> guard(sLock);
	if (sActive == fWindow)
		sActive = BMessenger();
}

status_t
OffscreenLink::Open(const WindowSettings& settings, const SharedPixels&, uint32* workspaces)
{
	fFlags = settings.flags;
	*workspaces = settings.workspaces == B_CURRENT_WORKSPACE ? 1 : settings.workspaces;
	return B_OK;
}

void
OffscreenLink::SetLook(WindowFrameLook, WindowLayer, uint32 flags)
{
	// Kept for SetHidden(), which reads B_AVOID_FOCUS from the latest flags.
	fFlags = flags;
}

uint32
OffscreenLink::SetWorkspaces(uint32 workspaces)
{
	return workspaces == B_CURRENT_WORKSPACE ? 1 : workspaces;
}

void
OffscreenLink::SetHidden(bool hidden)
{
	fHidden = hidden;
	// fHidden is already false here, or Activate() would return at once. Activate() takes sLock
	// itself, so it must be called without the lock held.
	if (!hidden) {
		if ((fFlags & B_AVOID_FOCUS) == 0)
			Activate();
		return;
	}
	std::lock_guard<std::mutex> guard(sLock);
	if (sActive == fWindow) {
		sActive = BMessenger();
		TellActivated(fWindow, false);
	}
}

void
OffscreenLink::Activate()
{
	if (fHidden)
		return;
	std::lock_guard<std::mutex> guard(sLock);
	if (sActive == fWindow)
		return;
	if (sActive.IsValid())
		TellActivated(sActive, false);
	sActive = fWindow;
	TellActivated(fWindow, true);
}

}	// namespace kit
