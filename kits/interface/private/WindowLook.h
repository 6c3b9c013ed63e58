#ifndef KIT_WINDOW_LOOK_H
#define KIT_WINDOW_LOOK_H

#include <GraphicsDefs.h>

#include <ServerProtocol.h>

namespace kit {

// The six window colours (in the order of protocol::WindowColorIndex) and
// the decor, as the desktop server keeps them.
struct WindowLook {
	rgb_color colors[protocol::kWindowColorCount];
	int32 decor;
};

status_t GetWindowLook(WindowLook* look);
// Sets all six colours; `refresh` asks every window to draw itself again.
status_t SetWindowColors(const rgb_color colors[protocol::kWindowColorCount], bool refresh);
status_t SetWindowDecor(int32 decor);

}	// namespace kit

#endif
