#ifndef LOAD_THEME_H
#define LOAD_THEME_H

#include <SupportDefs.h>

// Applies one theme folder to the whole desktop: Tracker's resources, the
// workspace colours and the desktop background, the type icons, a Tracker
// restart, the window colours, the Deskbar's place and the window decor, in
// this order (ThemeApplication.h); each step runs whatever the one before
// it did.
//
// The body of a thread named "Load Theme" (priority 30): `data` is the
// theme folder's absolute path as NUL-terminated text, which is copied
// before anything else, so the caller's text need only last until the
// thread has started. A thread of that name is the sign that a theme is
// being applied; start it with spawn_unique_thread() so that a second one
// cannot start anywhere on the desktop while it runs. A path whose last
// part is not a valid theme name (ThemeName.h) is refused with one line on
// the standard output and changes nothing. Returns 1.
int32 LoadTheme(void* data);

// The thread's name and priority.
extern const char* const kLoadThemeThreadName;	// "Load Theme"
inline constexpr int32 kLoadThemePriority = 30;

#endif
