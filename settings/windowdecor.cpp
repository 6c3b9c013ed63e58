/*
 * Applying a style records it for the next boot first and then switches the desktop, translating
 * the style number only for the switch.
 */
#include "windowdecor.h"

#include <InterfaceDefs.h>
#include <Path.h>
#include <String.h>

#include "AddonTool.h"
#include "BootScript.h"

namespace {

// The desktop's decor number for each style: styles 1 and 2 are swapped.
const int32 kDecorForStyle[] = { 0, 2, 1, 3 };

}	// namespace

windowdecor::windowdecor(window_Style style)
	:
	style(style)
{
}

void
windowdecor::operator<<(window_Style newStyle)
{
	style = newStyle;
	apply();
}

void
windowdecor::apply()
{
	if (style < 0 || style > 3)
		return;
	// Style 1 gives decor 2 here, while the boot script still receives the untranslated 1.
	int32 decor = kDecorForStyle[style];
	toBootScript();
	__set_window_decor(decor);
}

void
windowdecor::toBootScript()
{
	BPath tool;
	if (findAddonTool("WindowDecor", &tool) != B_OK)
		return;
	BString number;
	number << (int32)style;
	editBootScript("WindowDecor", "", tool.Path(), number.String());
}
