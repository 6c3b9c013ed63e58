#ifndef TRACKER_BACKGROUND_LIST_H
#define TRACKER_BACKGROUND_LIST_H

#include <BackgroundInfo.h>

#include <vector>

class BMessage;

namespace tracker {

// Every entry of the desktop's background message, in entry order.
//
// The offsets belong to the entries placed at their offset (mode 0), one
// each in entry order, as the theme engine writes them; a message with
// exactly one offset per entry (another writer's way) is read by entry
// number instead. Both readings agree when every entry is of mode 0. A
// field without an element for an entry gives: mode 0, offset (0, 0), all
// workspaces, no erasing of text.
std::vector<BackgroundEntry> ReadBackgroundList(const BMessage& message);

// The entries of the desktop folder's background attribute; none when the
// folder or the attribute is missing or unreadable.
std::vector<BackgroundEntry> ReadDesktopBackgrounds();

// Whether the entry is drawn on the workspace (numbered from 0).
bool CoversWorkspace(const BackgroundEntry& entry, int32 workspace);

}	// namespace tracker

#endif
