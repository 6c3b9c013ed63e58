/*
 * Applies a theme's Deskbar file: it is read and parsed, the Deskbar is placed, and then the
 * window decor is applied. Without a readable, complete file, neither is changed.
 */
#include "ThemeApplication.h"

#include "DeskbarFile.h"
#include "DeskbarSetting.h"
#include "SettingsFile.h"
#include "ThemeFolder.h"
#include "windowdecor.h"

void
ApplyDeskbarAndDecor(const BString& theme)
{
	BString text;
	DeskbarFileValues values;
	if (ReadSettingsFile((BString(theme) << kDeskbarPath).String(), &text) != B_OK
		|| !ParseDeskbarFile(text.String(), &values))
		return;

	{
		// Made and released at once: making it places the Deskbar.
		DeskbarSetting setting(values.position, values.expanded);
	}
	windowdecor decor((window_Style)values.decor);
	decor.apply();
}
