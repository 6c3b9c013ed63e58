#ifndef TRACKER_DESKTOP_LAYER_H
#define TRACKER_DESKTOP_LAYER_H

#include <SupportDefs.h>

class BWindow;

namespace tracker {

// Puts a window of this process beneath all others, in the desktop
// server's desktop layer, without decor. The window kit has no feel for
// the desktop, so the window is found among the server's windows by this
// team and its title, and its layer is set through the connection that
// made it, the process's own. B_NAME_NOT_FOUND when no such window is
// there.
status_t PutOnDesktopLayer(BWindow* window);

}	// namespace tracker

#endif
