// mktheme: builds one theme folder from its plain source folder.
//
//   mktheme SOURCE_FOLDER THEME_FOLDER
//
// THEME_FOLDER (its name is the theme's name) is made anew in the layout
// the theme engine reads: TrackerTheme, one type icon file per MIME type,
// and Settings/ with WorkSpaces, Background<N>.jpg, WindowShade, Deskbar,
// Description and Preview.jpg. What SOURCE_FOLDER holds is described in
// ThemeSource.h. A source with anything missing, undecodable or malformed is
// refused with one line on the standard error and exit status 1, and so is
// a destination whose file system keeps no attributes.

#include "ThemeSource.h"
#include "ThemeWriter.h"

#include <cstdio>

int
main(int argc, char** argv)
{
	if (argc != 3) {
		fprintf(stderr, "usage: mktheme SOURCE_FOLDER THEME_FOLDER\n");
		return 2;
	}
	ThemeSource source;
	std::string error;
	if (!LoadThemeSource(argv[1], &source, &error) || !WriteTheme(source, argv[2], &error)) {
		fprintf(stderr, "mktheme: %s\n", error.c_str());
		return 1;
	}
	return 0;
}
