#include "CaptureSteps.h"

#include <Entry.h>
#include <File.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Screen.h>

#include <vector>

#include "BackgroundAttribute.h"
#include "BackgroundInfo.h"
#include "ThemeFolder.h"
#include "WorkSpacesRecord.h"

namespace {

enum copy_result {
	kCopied,
	kSourceUnreadable,
	kCopyFailed
};

// Copies the picture byte for byte; `status` tells what failed.
copy_result
CopyPicture(const char* source, const BString& destination, status_t* status)
{
	BFile from(source, B_READ_ONLY);
	*status = from.InitCheck();
	if (*status != B_OK)
		return kSourceUnreadable;
	BFile to(destination.String(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
	*status = to.InitCheck();
	if (*status != B_OK)
		return kCopyFailed;

	char buffer[64 * 1024];
	while (true) {
		ssize_t read = from.Read(buffer, sizeof(buffer));
		if (read < 0) {
			*status = (status_t)read;
			return kSourceUnreadable;
		}
		if (read == 0)
			return kCopied;
		ssize_t written = to.Write(buffer, read);
		if (written != read) {
			*status = written < 0 ? (status_t)written : B_IO_ERROR;
			return kCopyFailed;
		}
	}
}

// Each workspace is made current in turn and its colour read; the current
// workspace is made current again at the end.
std::vector<rgb_color>
ReadDesktopColors()
{
	int32 count = count_workspaces();
	std::vector<rgb_color> colors;
	int32 current = current_workspace();
	for (int32 i = 0; i < count; i++) {
		activate_workspace(i);
		colors.push_back(BScreen(B_MAIN_SCREEN_ID).DesktopColor());
	}
	activate_workspace(current);
	return colors;
}

}	// namespace

status_t
CaptureWorkSpaces(const BString& folder)
{
	// A desktop without the attribute has no background entries.
	BMessage background;
	ReadBackgroundAttribute(&background);
	std::vector<rgb_color> colors = ReadDesktopColors();

	BString text;
	WorkSpacesRecord last;
	BackgroundEntry entry;
	int32 pictures = 0;
	for (int32 index = 0; ReadBackgroundEntry(background, index, &entry); index++) {
		status_t status;
		BString copy = BackgroundPicturePath(folder.String(), pictures);
		copy_result result = CopyPicture(entry.path.String(), copy, &status);
		if (result == kCopyFailed)
			return status;
		if (result == kSourceUnreadable) {
			// Left out with its record; a partial copy is dropped, so that
			// the next entry's picture takes this number.
			BEntry(copy.String()).Remove();
			continue;
		}
		last = BackgroundRecordForEntry(entry);
		text << FormatWorkSpacesRecord(last);
		pictures++;
	}

	// The colour records carry the last background record's other values,
	// which mean nothing there.
	for (size_t i = 0; i < colors.size(); i++) {
		WorkSpacesRecord record = last;
		record.red = colors[i].red;
		record.green = colors[i].green;
		record.blue = colors[i].blue;
		record.workspaces = (uint32)1 << i;
		text << FormatWorkSpacesRecord(record);
	}
	return WriteCaptureFile(BString(folder) << kWorkSpacesPath, text.String(), text.Length());
}
