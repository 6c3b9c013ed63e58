/*
 * Picks the link for a new window: the factory if one is set, else the desktop server if it
 * connects, else an offscreen link.
 */
#include <WindowLink.h>

#include <DesktopLink.h>
#include <OffscreenLink.h>
#include <ServerLink.h>

#include <mutex>

namespace kit {

namespace {

std::mutex sLock;
WindowLinkFactory sFactory;

}	// namespace

std::unique_ptr<WindowLink>
MakeWindowLink(BWindow* window)
{
	{
		std::lock_guard<std::mutex> guard(sLock);
		// Called with sLock held, so the factory must not call SetWindowLinkFactory() or
		// MakeWindowLink().
		if (sFactory)
			return sFactory(window);
	}
	if (ServerLink::Default().Connect() == B_OK)
		return std::make_unique<DesktopLink>(window);
	return std::make_unique<OffscreenLink>(window);
}

void
SetWindowLinkFactory(WindowLinkFactory factory)
{
	std::lock_guard<std::mutex> guard(sLock);
	sFactory = factory;
}

}	// namespace kit
