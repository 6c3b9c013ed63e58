/*
 * Ties a listed theme to its folder and starts applying it on a separate thread.
 */
#include "DravellItem.h"

#include "ThemeApplyThread.h"

DravellItem::DravellItem(const char* label, const char* path)
	:
	BStringItem(label),
	themePath(path)
{
}

void
DravellItem::apply()
{
	if (StartThemeApplication(themePath.String()) == B_NAME_IN_USE)
		ShowThemeApplicationRunning();
}
