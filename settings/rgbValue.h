#ifndef RGB_VALUE_H
#define RGB_VALUE_H

#include <String.h>

// One window colour as text: its red, green and blue components (two
// hexadecimal digits each in a theme) and the joined text, which the window
// colour setting fills in from them.
class rgbValue {
public:
	rgbValue();
	rgbValue(const char* red, const char* green, const char* blue);

	BString rgbText;
	BString red;
	BString green;
	BString blue;
};

#endif
