#ifndef TRACKER_DESKTOP_ENTRIES_H
#define TRACKER_DESKTOP_ENTRIES_H

#include <Bitmap.h>

#include <memory>
#include <string>
#include <vector>

namespace tracker {

struct TrackerLook;

extern const char* const kHomeEntryName;	// "Home"
extern const char* const kTrashEntryName;	// "Trash"

// One icon of the desktop: an entry of the desktop folder.
struct DesktopEntry {
	std::string name;
	// 32x32 B_CMAP8, or null when neither the look nor the file-type
	// database gives one: only the label is drawn then.
	std::shared_ptr<BBitmap> icon;
};

// The entries of `folder` in the order the desktop shows them: Home first,
// then the others by name (ignoring case), the Trash last; names that
// begin with "." are hidden. Home (a folder or a link to one) and the Trash
// (a folder) take Tracker's own icons, the Trash its full icon while it
// holds anything; every other entry takes the icon the file-type database
// gives it (BNodeInfo::GetTrackerIcon), a link that of its target.
std::vector<DesktopEntry> ReadDesktopEntries(const char* folder, const TrackerLook& look);

}	// namespace tracker

#endif
