/*
 * Turns the desktop folder's background message into a list of entries, with defaults for missing
 * values, and tells which workspaces an entry covers. The path field sets how many entries there
 * are; the other fields are matched to it by index, except that offsets may be counted separately.
 */
#include "BackgroundList.h"

#include <BackgroundAttribute.h>

#include <Message.h>

namespace tracker {

namespace {

const uint32 kAllWorkspaces = 0xffffffff;

int32
CountField(const BMessage& message, const char* name)
{
	type_code type;
	int32 count = 0;
	if (message.GetInfo(name, &type, &count) != B_OK)
		return 0;
	return count;
}

}	// namespace

std::vector<BackgroundEntry>
ReadBackgroundList(const BMessage& message)
{
	std::vector<BackgroundEntry> entries;
	int32 count = CountField(message, kBackgroundPathField);
	bool offsetPerEntry = CountField(message, kBackgroundOffsetField) == count;
	// Advances only for entries placed at their offset. With modes 0, 2, 0 and two offsets, entry
	// 2 takes offset 1; with three offsets it takes offset 2.
	int32 nextOffset = 0;
	for (int32 i = 0; i < count; i++) {
		BackgroundEntry entry;
		const char* path;
		if (message.FindString(kBackgroundPathField, i, &path) != B_OK)
			continue;
		entry.path = path;
		int32 mode;
		entry.mode = message.FindInt32(kBackgroundModeField, i, &mode) == B_OK
			? mode : kBackgroundModeAtOffset;
		int32 workspaces;
		entry.workspaces = message.FindInt32(kBackgroundWorkspacesField, i, &workspaces) == B_OK
			? (uint32)workspaces : kAllWorkspaces;
		bool eraseText;
		entry.eraseText = message.FindBool(kBackgroundEraseTextField, i, &eraseText) == B_OK
			&& eraseText;
		int32 offsetIndex = -1;
		if (offsetPerEntry)
			offsetIndex = i;
		else if (entry.mode == kBackgroundModeAtOffset)
			offsetIndex = nextOffset++;
		BPoint offset;
		if (entry.mode == kBackgroundModeAtOffset && offsetIndex >= 0
			&& message.FindPoint(kBackgroundOffsetField, offsetIndex, &offset) == B_OK)
			entry.offset = offset;
		entries.push_back(entry);
	}
	return entries;
}

std::vector<BackgroundEntry>
ReadDesktopBackgrounds()
{
	BMessage message;
	if (ReadBackgroundAttribute(&message) != B_OK)
		return {};
	return ReadBackgroundList(message);
}

bool
CoversWorkspace(const BackgroundEntry& entry, int32 workspace)
{
	// The range is checked first because shifting by a negative count, or by 32 or more, is
	// undefined. Workspace 3 tests bit 0x8.
	return workspace >= 0 && workspace < 32 && (entry.workspaces & (1u << workspace)) != 0;
}

}	// namespace tracker
