#ifndef BACKGROUND_INFO_H
#define BACKGROUND_INFO_H

#include <Point.h>
#include <String.h>
#include <SupportDefs.h>

#include "WorkSpacesRecord.h"

class BMessage;

// The fields of the desktop's background message (see BackgroundAttribute.h):
// arrays indexed by the background entry's number.
extern const char* const kBackgroundPathField;			// "be:bgndimginfopath"
extern const char* const kBackgroundOffsetField;		// "be:bgndimginfooffset"
extern const char* const kBackgroundWorkspacesField;	// "be:bgndimginfoworkspaces"
extern const char* const kBackgroundModeField;			// "be:bgndimginfomode"
extern const char* const kBackgroundEraseTextField;		// "be:bgndimginfoerasetext"

// The placement mode that puts the picture at its offset; only entries of
// this mode carry an offset.
enum {
	kBackgroundModeAtOffset = 0
};

struct BackgroundEntry {
	BString path;			// absolute path of the picture
	BPoint offset;			// used with kBackgroundModeAtOffset
	uint32 workspaces = 0;	// bit i stands for workspace i
	int32 mode = 0;
	bool eraseText = false;
};

// Appends one entry as theme application writes it: the path, the offset
// only when the mode is kBackgroundModeAtOffset, then the workspace mask,
// the mode and the erase-text flag. The offsets of such a message are
// therefore not indexed by entry number once an entry of another mode
// stands before them. Returns the first failure of the message.
status_t AddBackgroundEntry(BMessage* message, const BackgroundEntry& entry);

// Reads entry `index` as theme capture does, over the values already in
// `entry`: false when the path field has no element `index`; otherwise the
// path and every other field that has an element `index` replace the
// values in `entry`, and a field without one leaves the earlier value in
// force. Read entries 0, 1, 2, ... in turn, starting from a
// default-constructed entry, so that "earlier" means entry index - 1 (zero
// before the first).
bool ReadBackgroundEntry(const BMessage& message, int32 index, BackgroundEntry* entry);

// The entry a WorkSpaces record makes with the picture at `path`.
BackgroundEntry BackgroundEntryForRecord(const WorkSpacesRecord& record, const char* path);

// The background record a capture writes for an entry: black, with the
// entry's mode, flag and mask, and the offset truncated toward zero (a
// coordinate that is not a number counts as 0; one beyond the 32-bit range
// is held at its end).
WorkSpacesRecord BackgroundRecordForEntry(const BackgroundEntry& entry);

#endif
