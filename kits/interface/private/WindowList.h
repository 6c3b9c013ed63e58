#ifndef KIT_WINDOW_LIST_H
#define KIT_WINDOW_LIST_H

#include <Messenger.h>

#include <vector>

class BWindow;

namespace kit {

// The windows of this application, for quitting them all when the
// application quits and for modal windows, which block the input of the
// others while they show. Any thread may ask.
class WindowList {
public:
	static void Add(BWindow* window);
	static void Remove(BWindow* window);

	// Whether the window is a shown modal window.
	static void SetBlocking(BWindow* window, bool blocking);
	static bool IsBlocked(const BWindow* window);

	static std::vector<BMessenger> Windows();

	// Asks each window to quit, as the application does when it quits;
	// false as soon as one refuses.
	static bool QuitAll();
};

}	// namespace kit

#endif
