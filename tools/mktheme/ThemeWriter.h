#ifndef MKTHEME_THEME_WRITER_H
#define MKTHEME_THEME_WRITER_H

#include "ThemeSource.h"

#include <string>

// Writes the theme folder `destination` from a checked source, through the
// storage kit: the settings files and pictures in Settings/, one empty type
// icon file per type carrying its icons as node icons, and TrackerTheme as a
// resource file. The folder is built beside the destination and renamed
// over it at the end, so a stale theme is replaced, never merged into, and
// a failure leaves no half-made theme. False with one line on failure;
// a file system that keeps no attributes is such a failure.
bool WriteTheme(const ThemeSource& source, const std::string& destination, std::string* error);

#endif
