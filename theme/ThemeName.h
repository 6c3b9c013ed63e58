#ifndef THEME_NAME_H
#define THEME_NAME_H

#include <SupportDefs.h>

// A theme's name is the name of its folder inside the folder of themes, so
// a name must stand for exactly one folder there: an empty name, "." and
// "..", and names holding '/' are refused.
bool IsValidThemeName(const char* name);

// Whether the last part of a theme folder's path (after its last '/') is a
// valid theme name: "/x/Themes/Midnight" is, "/x/Themes/.." and
// "/x/Themes/" are not.
bool IsValidThemeFolderPath(const char* path);

#endif
