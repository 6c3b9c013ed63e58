#ifndef WINDOW_DECOR_SETTING_H
#define WINDOW_DECOR_SETTING_H

#include <SupportDefs.h>

// A theme's window decor: the values 0 to 3 name the four decors; no other
// value means anything.
enum window_Style : int32 {};

// The window decor setting: switches the decor of all windows and records
// the style in the user boot script, where the tool WindowDecor sets it
// again at the next boot.
class windowdecor {
public:
	windowdecor(window_Style style);

	// Stores the style and applies it.
	void operator<<(window_Style style);

	void apply();
	void toBootScript();

	window_Style style;
};

#endif
