#ifndef THEME_FOLDER_H
#define THEME_FOLDER_H

#include <String.h>
#include <SupportDefs.h>

// The layout of a theme folder: its fixed names, the table of MIME types
// whose icons a capture saves, and the file names that stand for types.

// The types whose icons a capture saves, in the order a capture writes them.
// The table ends with the entry "@"; walk it until an entry begins with '@'.
extern const char* const ThemeDestMime[];

// The theme that holds the automatic capture; theme lists never show it.
extern const char* const kReservedThemeName;	// "DravellReservedTheme"

// The folder of theme folders inside the program folder.
extern const char* const kThemesFolder;		// "/Themes"

// Pieces appended to a theme folder's path, exactly as they stand.
extern const char* const kTrackerThemePath;		// "/TrackerTheme"
extern const char* const kSettingsPath;			// "/Settings"
extern const char* const kWorkSpacesPath;		// "/Settings/WorkSpaces"
extern const char* const kBackgroundPathPrefix;	// "/Settings/Background"
extern const char* const kBackgroundPathSuffix;	// ".jpg"
extern const char* const kWindowShadePath;		// "/Settings/WindowShade"
extern const char* const kDeskbarPath;			// "/Settings/Deskbar"
extern const char* const kDescriptionPath;		// "/Settings/Description"
extern const char* const kPreviewPath;			// "/Settings/Preview.jpg"

// The top-level entries that are not type icon files (exact names).
extern const char* const kTrackerThemeName;		// "TrackerTheme"
extern const char* const kSettingsName;			// "Settings"

// What a capture writes into the description file (no line break).
extern const char* const kSavedThemeDescription;	// "This is a saved Theme"

// Whether a top-level entry of a theme folder is a type icon file: every
// entry except "TrackerTheme" and "Settings" (case-sensitive).
bool IsTypeIconEntry(const char* name);

// "image/jpeg" is kept in the file "image|jpeg": only the first '/' turns
// into '|', and a supertype without '/' keeps its name.
BString MimeTypeToFileName(const char* type);
// The way back: only the first '|' turns into '/' ("audio|x-foo|bar" is
// the type "audio/x-foo|bar").
BString FileNameToMimeType(const char* fileName);

// themePath + "/Settings/Background" + number in decimal + ".jpg".
BString BackgroundPicturePath(const char* themePath, int32 number);

#endif
