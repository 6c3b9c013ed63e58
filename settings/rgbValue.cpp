/*
 * Makes a colour from its component texts; rgbText starts empty.
 */
#include "rgbValue.h"

rgbValue::rgbValue()
{
}

rgbValue::rgbValue(const char* red, const char* green, const char* blue)
	:
	red(red),
	green(green),
	blue(blue)
{
}
