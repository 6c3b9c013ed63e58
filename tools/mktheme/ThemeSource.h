#ifndef MKTHEME_THEME_SOURCE_H
#define MKTHEME_THEME_SOURCE_H

#include "ResourceDefinition.h"

#include <Bitmap.h>

#include <memory>
#include <string>
#include <vector>

// A theme's source folder in the repository, read whole and checked:
//
//   Description        text, shown as it is
//   WindowShade        text, six window colours (optional)
//   Deskbar            text "POS:%d EXP:%d\nDECOR:%d", place 1 to 6, decor 0 to 3
//   WorkSpaces         text records, each with all eight fields
//   backgrounds/N.png  pictures 0, 1, 2 ... without gaps
//   preview.png        the preview picture
//   icons/NAME-32.png, icons/NAME-16.png
//                      the icons of the type icon file NAME, at least both
//                      icons of every type of the capture table
//   tracker/TrackerTheme.rdef
//                      Tracker's look as a resource definition (optional)
struct ThemeSource {
	struct TypeIcon {
		std::string fileName;
		std::unique_ptr<BBitmap> large;		// either may be null
		std::unique_ptr<BBitmap> mini;
	};

	std::string description;
	std::string windowShade;	// empty without the file
	std::string deskbar;
	std::string workSpaces;
	std::vector<std::vector<uint8>> backgrounds;	// JPEG
	std::vector<uint8> preview;						// JPEG
	std::vector<TypeIcon> icons;
	bool hasTrackerTheme = false;
	std::vector<ResourceItem> trackerTheme;
};

// Reads and checks everything; false with one line saying what is wrong.
bool LoadThemeSource(const std::string& folder, ThemeSource* source, std::string* error);

#endif
