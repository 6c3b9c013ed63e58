#include "ThemeApplication.h"

#include <File.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Screen.h>

#include "BackgroundAttribute.h"
#include "BackgroundInfo.h"
#include "SettingsFile.h"
#include "ThemeFolder.h"
#include "WorkSpacesReader.h"

namespace {

// A workspace mask has one bit for each of the first 32 workspaces.
const int32 kMaskBits = 32;

void
ColorWorkspaces(const WorkSpacesRecord& record)
{
	rgb_color color = make_color(record.red, record.green, record.blue, 0);
	for (int32 i = 0; i < count_workspaces() && i < kMaskBits; i++) {
		if ((record.workspaces & ((uint32)1 << i)) == 0)
			continue;
		activate_workspace(i);
		BScreen(B_MAIN_SCREEN_ID).SetDesktopColor(color, true);
	}
}

}	// namespace

void
ApplyWorkSpaces(const BString& theme)
{
	BString text;
	if (ReadSettingsFile((BString(theme) << kWorkSpacesPath).String(), &text) != B_OK || text.IsEmpty())
		return;

	BMessage background(0);
	int32 current = current_workspace();
	int32 picture = 0;
	WorkSpacesReader reader(text.String());
	WorkSpacesRecord record;
	while (reader.Next(&record)) {
		ColorWorkspaces(record);

		// A record claims the next picture only when it exists, so a
		// missing picture leaves every later record without one as well.
		BString path = BackgroundPicturePath(theme.String(), picture);
		BFile file(path.String(), B_READ_ONLY);
		if (file.InitCheck() == B_OK) {
			AddBackgroundEntry(&background, BackgroundEntryForRecord(record, path.String()));
			picture++;
		}
	}
	activate_workspace(current);
	WriteBackgroundAttribute(background);
}
