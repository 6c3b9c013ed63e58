/*
 * Writes the simpler parts of a captured theme: the description, Tracker's resources, the type
 * icons and the Deskbar file. The texts go through WriteCaptureFile, while resources and icons are
 * attached to files opened for reading and writing. What the desktop does not offer is passed
 * over, and a failure to write is returned.
 */
#include "CaptureSteps.h"

#include <Bitmap.h>
#include <Deskbar.h>
#include <File.h>
#include <MimeType.h>
#include <NodeInfo.h>
#include <Resources.h>

#include <string.h>

#include "DeskbarFile.h"
#include "ThemeFolder.h"
#include "TrackerProgram.h"

namespace {

// The type's icon of that size goes onto the file when the type has one.
status_t
CaptureIcon(const BMimeType& type, BNodeInfo& file, icon_size size)
{
	// A BRect includes its right and bottom edges, so a 32 pixel icon spans 0 to 31.
	BBitmap icon(BRect(0, 0, size - 1, size - 1), B_CMAP8);
	if (type.GetIcon(&icon, size) != B_OK)
		return B_OK;
	return file.SetIcon(&icon, size);
}

}	// namespace

status_t
WriteCaptureFile(const BString& path, const void* data, size_t size)
{
	BFile file(path.String(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
	status_t status = file.InitCheck();
	if (status != B_OK)
		return status;
	ssize_t written = file.Write(data, size);
	if (written < 0)
		return (status_t)written;
	// A short write has no error code of its own, so it is reported as an I/O error.
	return (size_t)written == size ? B_OK : B_IO_ERROR;
}

status_t
CaptureDescription(const BString& folder)
{
	return WriteCaptureFile(BString(folder) << kDescriptionPath, kSavedThemeDescription,
		strlen(kSavedThemeDescription));
}

status_t
CaptureTrackerResources(const BString& folder)
{
	BFile file((BString(folder) << kTrackerThemePath).String(), B_READ_WRITE | B_CREATE_FILE);
	status_t status = file.InitCheck();
	if (status != B_OK)
		return status;
	BResources resources;
	status = resources.SetTo(&file, false);
	if (status != B_OK)
		return status;
	// Only read: the capture does not change Tracker's executable.
	BFile tracker(kTrackerExecutable, B_READ_ONLY);
	// The result is not looked at: without a readable executable, the theme gets a resource file
	// with nothing merged in. The merged resources are held in memory until Sync() writes them
	// out.
	resources.MergeFrom(&tracker);
	return resources.Sync();
}

status_t
CaptureTypeIcons(const BString& folder)
{
	// The table has no count; an entry beginning with '@' ends it and must stay last.
	for (int32 i = 0; ThemeDestMime[i][0] != '@'; i++) {
		BString path(folder);
		path << "/" << MimeTypeToFileName(ThemeDestMime[i]);
		BMimeType type(ThemeDestMime[i]);
		BFile file(path.String(), B_READ_WRITE | B_CREATE_FILE);
		status_t status = file.InitCheck();
		if (status != B_OK)
			return status;
		BNodeInfo info(&file);
		status = CaptureIcon(type, info, B_LARGE_ICON);
		if (status == B_OK)
			status = CaptureIcon(type, info, B_MINI_ICON);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

status_t
CaptureDeskbar(const BString& folder)
{
	BDeskbar deskbar;
	// These values stand when no Deskbar runs and give "POS:0 EXP:0".
	int32 position = kNoDeskbarPosition;
	bool expanded = false;
	if (deskbar.IsRunning()) {
		position = PositionForDeskbarLocation(deskbar.Location());
		expanded = deskbar.IsExpanded();
	}
	BString text = FormatDeskbarFile(position, expanded);
	return WriteCaptureFile(BString(folder) << kDeskbarPath, text.String(), text.Length());
}
