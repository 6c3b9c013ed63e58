#ifndef WINDOW_SHADE_WRAPPER_H
#define WINDOW_SHADE_WRAPPER_H

#include <String.h>

class rgbValue;

// The window colour setting: runs the tool WindowShade with the six
// colours and records the same command in the user boot script.
class WindowShadeWrapper {
public:
	// The colours of the active tab, active title, inactive title, active
	// border, inactive border and frame. When every component is
	// hexadecimal, each value's components are appended to its rgbText
	// and the argument text is built; otherwise nothing changes and the
	// argument text stays empty.
	WindowShadeWrapper(rgbValue* activeTab, rgbValue* activeTitle, rgbValue* inactiveTitle,
		rgbValue* activeBorder, rgbValue* inactiveBorder, rgbValue* frame);
	WindowShadeWrapper(WindowShadeWrapper* other);
	~WindowShadeWrapper();

	void apply();
	void toBootScript(BString toolPath);

	// " -activetab rrggbb ... -frame rrggbb -refresh \n": 129 characters
	// with two-digit components, empty when the colours were refused.
	BString arguments;
};

#endif
