#ifndef TRACKER_DESKTOP_WINDOW_H
#define TRACKER_DESKTOP_WINDOW_H

#include <Window.h>

#include <memory>

namespace tracker {

class Desktop;
class DesktopView;

// The window that is the desktop: the size of the screen, without decor,
// beneath every other window on all workspaces. It shows the current
// workspace's desktop and follows the desktop server's workspace notices.
class DesktopWindow : public BWindow {
public:
	DesktopWindow(BRect frame, std::unique_ptr<Desktop> desktop);
	virtual ~DesktopWindow();

	virtual void MessageReceived(BMessage* message);

private:
	DesktopView* fView;
};

}	// namespace tracker

#endif
