#include "ThemeApplication.h"

#include <File.h>
#include <Resources.h>

#include "ThemeFolder.h"
#include "TrackerProgram.h"

void
MergeTrackerTheme(const BString& theme)
{
	BFile tracker(kTrackerExecutable, B_READ_WRITE);
	BResources resources;
	resources.SetTo(&tracker, false);
	// Only read: a theme on a volume that cannot be written applies as well.
	BFile themeResources((BString(theme) << kTrackerThemePath).String(), B_READ_ONLY);
	resources.MergeFrom(&themeResources);
	// Releasing the resources writes them, before the next step begins.
}
