/*
 * Defines the names that make up a theme folder and the conversions between MIME types and icon
 * file names. The path pieces begin with '/' so that they can be appended directly to a folder's
 * path, while the two entry names have none because they are compared with leaf names. A change to
 * any of these strings changes which files of existing themes are found.
 */
#include "ThemeFolder.h"

#include <string.h>

// The closing "@" is the only end mark: the header declares the array without a size, so other
// files cannot count it. New types must go before it.
const char* const ThemeDestMime[] = {
	"application",
	"application/x-vnd.Be-elfexecutable",
	"application/x-vnd.Be-query",
	"application/x-vnd.Be-root",
	"application/x-vnd.Be-volume",
	"application/x-vnd.Be-bookmark",
	"application/x-vnd.Be-directory",
	"application/octet-stream",
	"application/x-gzip",
	"application/x-person",
	"application/x-vnd.Be-symlink",
	"application/x-tar",
	"application/x-truetype",
	"application/x-vnd.Be-queryTemplate",
	"application/x-vnd.Be.printer",
	"application/x-vnd.Be.printer-spool",
	"application/x-zip-compressed",
	"application/zip",

	"audio",
	"audio/x-aifc",
	"audio/aiff",
	"audio/x-aiff",
	"audio/x-midi",
	"audio/x-mpeg",
	"audio/mpeg",
	"audio/vnd.rn-realaudio",
	"audio/x-realaudio",
	"audio/x-pn-realaudio",
	"audio/riff",
	"audio/x-riff",
	"audio/basic",
	"audio/wav",
	"audio/x-wav",

	// "image/bmp" stands three times; each capture of it writes the same
	// file.
	"image",
	"image/bmp",
	"image/bmp",
	"image/gif",
	"image/jpeg",
	"image/x-photoshop",
	"image/bmp",
	"image/png",
	"image/x-targa",
	"image/tiff",
	"image/x-pcx",
	"image/x-tiff",

	"text",
	"text/x-email",
	"text/html",
	"text/plain",

	"video",
	"video/x-msvideo",
	"video/mpeg",
	"video/quicktime",
	"video/vnd.rn-realvideo",

	"@"
};

const char* const kReservedThemeName = "DravellReservedTheme";
const char* const kThemesFolder = "/Themes";

const char* const kTrackerThemePath = "/TrackerTheme";
const char* const kSettingsPath = "/Settings";
const char* const kWorkSpacesPath = "/Settings/WorkSpaces";
const char* const kBackgroundPathPrefix = "/Settings/Background";
const char* const kBackgroundPathSuffix = ".jpg";
const char* const kWindowShadePath = "/Settings/WindowShade";
const char* const kDeskbarPath = "/Settings/Deskbar";
const char* const kDescriptionPath = "/Settings/Description";
const char* const kPreviewPath = "/Settings/Preview.jpg";

const char* const kTrackerThemeName = "TrackerTheme";
const char* const kSettingsName = "Settings";

const char* const kSavedThemeDescription = "This is a saved Theme";

bool
IsTypeIconEntry(const char* name)
{
	return strcmp(name, kTrackerThemeName) != 0 && strcmp(name, kSettingsName) != 0;
}

BString
MimeTypeToFileName(const char* type)
{
	BString name(type);
	// A file name cannot contain '/', so "text/html" becomes "text|html"; a supertype such as
	// "text" passes through unchanged in both directions.
	name.ReplaceFirst('/', '|');
	return name;
}

BString
FileNameToMimeType(const char* fileName)
{
	BString type(fileName);
	type.ReplaceFirst('|', '/');
	return type;
}

BString
BackgroundPicturePath(const char* themePath, int32 number)
{
	BString path(themePath);
	// For the theme path "/t" and number 0 this gives "/t/Settings/Background0.jpg";
	// ApplyWorkSpaces counts its pictures from 0.
	path << kBackgroundPathPrefix << number << kBackgroundPathSuffix;
	return path;
}
