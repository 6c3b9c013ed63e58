#ifndef THEME_CHECK_H
#define THEME_CHECK_H

#include <string>
#include <vector>

// What is wrong with a theme folder, one line each, every line beginning
// with the path of the file concerned inside the folder:
//  - a file that a captured theme holds ("TrackerTheme" and the
//    description, preview, WorkSpaces and Deskbar files of "Settings") that
//    is missing or cannot be read;
//  - "TrackerTheme" that is not a resource file;
//  - a WorkSpaces file without records, or a record that lacks a field;
//  - a Deskbar file without all of its three fields;
//  - a WindowShade file (it may be missing) that is refused as a whole or
//    whose words are not all hexadecimal;
//  - a picture (the preview, a background picture) that does not decode,
//    and a background picture that no record can reach because one with a
//    lower number is missing;
//  - a type icon file that cannot be read or carries no icon.
std::vector<std::string> CheckThemeFolder(const char* folder);

#endif
