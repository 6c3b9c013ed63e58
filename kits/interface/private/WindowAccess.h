#ifndef KIT_WINDOW_ACCESS_H
#define KIT_WINDOW_ACCESS_H

#include <Window.h>

#include <PixelBuffer.h>
#include <WindowData.h>

namespace kit {

// The feel of the windows that menus open in: above every other layer,
// never blocked by a modal window. Within the enumeration's range (the
// platform's feels end at 6), so that it is a valid window_feel.
const window_feel kMenuWindowFeel = (window_feel)7;

// Internals of a window for the kit and its tests.
class WindowAccess {
public:
	static const PixelBuffer& Buffer(const BWindow* window) { return window->fData->buffer; }
	// The update pass, by any thread that holds the window's lock.
	static void DrawPending(BWindow* window) { window->_DrawPending(); }
	// For a window's own thread that waits in a handler (a synchronous
	// alert or menu): draws what is invalidated and answers the desktop's
	// idle questions waiting in the queue, leaving all else queued. Call it
	// now and then while waiting.
	static void ServeDesktop(BWindow* window) { window->_ServeDesktop(); }
};

}	// namespace kit

#endif
