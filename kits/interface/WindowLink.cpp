#include <WindowLink.h>

#include <OffscreenLink.h>

namespace kit {

std::unique_ptr<WindowLink>
MakeWindowLink(BWindow* window)
{
	return std::make_unique<OffscreenLink>(window);
}

}	// namespace kit
