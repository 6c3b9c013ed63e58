/*
 * The thread body that applies a theme: it checks the folder path, then runs the steps in turn
 * without asking how they ended.
 */
#include "LoadTheme.h"

#include <String.h>

#include <stdio.h>

#include "ThemeApplication.h"
#include "ThemeName.h"

const char* const kLoadThemeThreadName = "Load Theme";

int32
LoadTheme(void* data)
{
	BString theme(data != NULL ? (const char*)data : "");
	if (!IsValidThemeFolderPath(theme.String())) {
		printf("Load Theme: \"%s\" does not name a theme folder\n", theme.String());
		fflush(stdout);
		return 1;
	}

	// The background has to be set before RestartTracker(), because Tracker reads it on starting.
	MergeTrackerTheme(theme);
	ApplyWorkSpaces(theme);
	ApplyTypeIcons(theme);
	RestartTracker();
	ApplyWindowColors(theme);
	ApplyDeskbarAndDecor(theme);
	return 1;
}
