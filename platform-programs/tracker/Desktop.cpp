/*
 * Gathers what the desktop shows and keeps its parts in step: new backgrounds start with an empty
 * picture cache, and new entries get new icon places and no selection. The look has to be set
 * before the entries are read, since they take icons from it.
 */
#include "Desktop.h"

#include "BackgroundList.h"

#include <BackgroundAttribute.h>

namespace tracker {

const char* const kDesktopFolder = kDesktopPath;

Desktop::Desktop()
	:
	fFont(be_plain_font),
	fSelection(-1)
{
}

void
Desktop::Load(const char* executable, BRect screen)
{
	SetLook(ReadTrackerLook(executable));
	SetBackgrounds(ReadDesktopBackgrounds());
	SetEntries(ReadDesktopEntries(kDesktopFolder, fLook), screen);
}

void
Desktop::SetLook(const TrackerLook& look)
{
	fLook = look;
}

void
Desktop::SetBackgrounds(const std::vector<BackgroundEntry>& backgrounds)
{
	fBackgrounds = backgrounds;
	fPictures = PictureCache();
}

void
Desktop::SetEntries(const std::vector<DesktopEntry>& entries, BRect screen)
{
	fEntries = entries;
	fScreen = screen;
	fIcons = PlaceIcons(fEntries, screen, fFont);
	fSelection = -1;
}

void
Desktop::Select(int32 index)
{
	fSelection = index >= 0 && index < (int32)fIcons.size() ? index : -1;
}

bool
Desktop::ErasesText(int32 workspace) const
{
	bool erase = false;
	// A later entry overrides an earlier one, even to turn erasing off; with no covering entry the
	// answer is false.
	for (const BackgroundEntry& entry : fBackgrounds) {
		if (CoversWorkspace(entry, workspace))
			erase = entry.eraseText;
	}
	return erase;
}

}	// namespace tracker
