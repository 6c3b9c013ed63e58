#ifndef THEME_CAPTURE_H
#define THEME_CAPTURE_H

#include <String.h>
#include <SupportDefs.h>

// Captures the current look of the desktop as the theme `name` in
// `themesFolder` (the program folder's "Themes"): a JPEG picture of the
// whole screen at its full size, the fixed description, a copy of Tracker's
// resources, the icons of the types of ThemeDestMime, the desktop's
// background entries with copies of their pictures, the desktop colour of
// every workspace (each workspace is shown in turn while it is read) and
// the Deskbar's place and expansion. Window colours and decor are not
// captured: the theme gets no WindowShade file and the decor 0.
//
// It first waits until no thread named "Load Theme" runs anywhere on the
// desktop, so that it never reads a desktop that a theme application is
// changing. The theme is built in a new folder beside the old one and takes
// its place only when it is complete: a theme of that name is then
// replaced as a whole (files the capture does not write are gone), and a
// capture that fails leaves it as it was. A part of the desktop that cannot
// be read is left out as the theme format allows (no Deskbar: place code
// 0, which applies no place; a background picture that cannot be read: its
// entry is left out; a type without icons: an icon file without them) and
// is no failure.
//
// `showWindow`, when given, is called with `window` and false just before
// the screen picture is taken and with true right after, so that the
// caller's window is not in the picture.
//
// Errors: B_BAD_VALUE for a refused name (ThemeName.h), the status of the
// first file or folder that could not be written.
typedef void (*capture_window_hook)(void* window, bool visible);
status_t CaptureTheme(const char* themesFolder, const BString& name,
	capture_window_hook showWindow = NULL, void* window = NULL);

// The main window's form: `windowToHide` is hidden (Hide()) for the moment
// of the screen picture and shown again (Show()).
template<class Window>
status_t
CaptureTheme(const char* themesFolder, const BString& name, Window* windowToHide)
{
	capture_window_hook showWindow = [](void* window, bool visible) {
		if (visible)
			static_cast<Window*>(window)->Show();
		else
			static_cast<Window*>(window)->Hide();
	};
	return CaptureTheme(themesFolder, name, windowToHide != NULL ? showWindow : NULL,
		windowToHide);
}

// Rewrites `path` so that a POSIX shell reads it back as exactly one word
// standing for exactly these characters: the whole is put in single quotes,
// and each single quote inside becomes the four characters '\''.
void ConvertPathForTerminal(BString& path);

// How long a capture pauses between two looks for a running theme
// application.
inline constexpr bigtime_t kCaptureWaitPause = 20000;

#endif
