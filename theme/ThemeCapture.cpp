/*
 * Builds a theme from the present desktop by running the capture steps one after another into a
 * staged folder. One status is handed from step to step, so the first failure skips all later
 * steps, including the swap, and becomes the caller's result. Because the staged folder is a local
 * object, its destructor cleans up on each of those failures.
 */
#include "ThemeCapture.h"

#include <Directory.h>
#include <OS.h>

#include "CaptureSteps.h"
#include "LoadTheme.h"
#include "StagedThemeFolder.h"
#include "ThemeFolder.h"
#include "ThemeName.h"

namespace {

void
WaitForThemeApplications()
{
	while (find_thread(kLoadThemeThreadName) >= 0)
		snooze(kCaptureWaitPause);
}

status_t
CaptureInto(const BString& folder, capture_window_hook showWindow, void* window)
{
	BDirectory theme(folder.String());
	status_t status = theme.InitCheck();
	// The Settings folder is made before the steps run because paths such as kPreviewPath lie
	// inside it.
	if (status == B_OK)
		status = theme.CreateDirectory((BString(folder) << kSettingsPath).String(), NULL);
	if (status == B_OK)
		status = CapturePreview(folder, showWindow, window);
	if (status == B_OK)
		status = CaptureDescription(folder);
	if (status == B_OK)
		status = CaptureTrackerResources(folder);
	if (status == B_OK)
		status = CaptureTypeIcons(folder);
	if (status == B_OK)
		status = CaptureWorkSpaces(folder);
	if (status == B_OK)
		status = CaptureDeskbar(folder);
	return status;
}

}	// namespace

status_t
CaptureTheme(const char* themesFolder, const BString& name, capture_window_hook showWindow,
	void* window)
{
	if (themesFolder == NULL || !IsValidThemeName(name.String()))
		return B_BAD_VALUE;

	WaitForThemeApplications();
	StagedThemeFolder folder(themesFolder, name.String());
	status_t status = folder.Create();
	if (status == B_OK)
		status = CaptureInto(folder.Path(), showWindow, window);
	if (status == B_OK)
		status = folder.Install();
	return status;
}

void
ConvertPathForTerminal(BString& path)
{
	BString quoted("'");
	for (const char* c = path.String(); *c != '\0'; c++) {
		// A single-quoted word cannot hold a quote, so the word is closed, an escaped quote added
		// and the word reopened: it's becomes 'it'\''s'.
		if (*c == '\'')
			quoted << "'\\''";
		else
			quoted << *c;
	}
	quoted << "'";
	path = quoted;
}
