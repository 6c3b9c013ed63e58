#ifndef NORMAL_WINDOW_H
#define NORMAL_WINDOW_H

#include <Window.h>

// A plain window, the base of the about window.
class NormalWindow : public BWindow {
public:
	NormalWindow(BRect frame, const char* title, window_type type, uint32 flags,
		uint32 workspace = B_CURRENT_WORKSPACE);
};

#endif
