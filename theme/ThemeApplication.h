#ifndef THEME_APPLICATION_H
#define THEME_APPLICATION_H

#include <OS.h>
#include <String.h>

// The steps of applying a theme folder, in the order LoadTheme (LoadTheme.h)
// takes them. Each step stands on its own, reports nothing and leaves its
// part of the desktop alone when the theme lacks the files it reads.

// Merges the theme's "TrackerTheme" resources into Tracker's executable; a
// resource of the same type and id is replaced. The executable is written
// whole into a new file that is renamed over it before this returns.
void MergeTrackerTheme(const BString& theme);

// Colours the workspaces and writes the desktop's background attribute
// from "Settings/WorkSpaces" and the background pictures, then makes the
// workspace that was current at the start current again. A theme without
// that file, or with an empty one, changes neither.
void ApplyWorkSpaces(const BString& theme);

// Gives every type of a type icon file of the theme that file's icons,
// removes the icons the file lacks, and removes the icons that the type's
// preferred application declares for it.
void ApplyTypeIcons(const BString& theme);

// Asks Tracker to quit, waits until none runs (a query every
// kTrackerQueryPause, for at most kTrackerQuitWait, after which one line
// on the standard output says that it did not quit) and launches it again.
void RestartTracker();
inline constexpr bigtime_t kTrackerQueryPause = 5000;
inline constexpr bigtime_t kTrackerQuitWait = 10000000;

// Runs the window colour setting with the theme's "Settings/WindowShade",
// or with the default colours when that file is missing or is refused (a
// keyword or word missing, a word longer than two characters).
void ApplyWindowColors(const BString& theme);

// Places the Deskbar and sets the window decor from "Settings/Deskbar". A
// theme without that file, or whose file lacks one of its three fields,
// changes neither.
void ApplyDeskbarAndDecor(const BString& theme);

#endif
