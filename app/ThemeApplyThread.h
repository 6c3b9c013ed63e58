#ifndef THEME_APPLY_THREAD_H
#define THEME_APPLY_THREAD_H

#include <SupportDefs.h>

// Starting the application of a theme folder (LoadTheme) on a thread named
// "Load Theme", priority 30, for the theme list, Revert and the Deskbar
// replicant alike.
//
// At most one application runs on the whole desktop: the thread is made
// only when no thread of that name exists in any application, and the
// look-up and the creation are one step. The thread gets its own copy of
// the path, so the caller's text (a list item, a menu item) may go at once.
//
// Returns B_OK when the thread runs, B_NAME_IN_USE when a theme is being
// applied already, or another error when no thread could be made.
status_t StartThemeApplication(const char* themePath);

// What the user sees when StartThemeApplication() says B_NAME_IN_USE: a
// modal alert, and after it is closed one line on the standard output.
void ShowThemeApplicationRunning();

// Waits until every theme application started by this process has ended,
// so that the process never ends while Tracker is being restarted.
void WaitForThemeApplications();

#endif
