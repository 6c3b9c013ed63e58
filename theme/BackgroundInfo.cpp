/*
 * Converts background entries between three shapes: the parallel arrays of a BMessage, the
 * BackgroundEntry struct and a WorkSpacesRecord. A capture reads entries from the message and
 * turns each into a record; the other direction makes an entry from a record and a picture path
 * and appends it to a message.
 */
#include "BackgroundInfo.h"

#include <math.h>

#include <Message.h>

const char* const kBackgroundPathField = "be:bgndimginfopath";
const char* const kBackgroundOffsetField = "be:bgndimginfooffset";
const char* const kBackgroundWorkspacesField = "be:bgndimginfoworkspaces";
const char* const kBackgroundModeField = "be:bgndimginfomode";
const char* const kBackgroundEraseTextField = "be:bgndimginfoerasetext";

namespace {

int32
TruncateCoordinate(float coordinate)
{
	// Converting NaN or an out-of-range float to int32 is undefined, so these cases are settled
	// before the cast. The upper bound is 2^31 because a float cannot hold INT32_MAX exactly. In
	// range, the cast drops the fraction: -3.7 gives -3.
	if (isnan(coordinate))
		return 0;
	if (coordinate <= -2147483648.0f)
		return INT32_MIN;
	if (coordinate >= 2147483648.0f)
		return INT32_MAX;
	return (int32)coordinate;
}

}	// namespace

status_t
AddBackgroundEntry(BMessage* message, const BackgroundEntry& entry)
{
	status_t status = message->AddString(kBackgroundPathField, entry.path);
	if (status == B_OK && entry.mode == kBackgroundModeAtOffset)
		status = message->AddPoint(kBackgroundOffsetField, entry.offset);
	if (status == B_OK)
		status = message->AddInt32(kBackgroundWorkspacesField, (int32)entry.workspaces);
	if (status == B_OK)
		status = message->AddInt32(kBackgroundModeField, entry.mode);
	if (status == B_OK)
		status = message->AddBool(kBackgroundEraseTextField, entry.eraseText);
	return status;
}

bool
ReadBackgroundEntry(const BMessage& message, int32 index, BackgroundEntry* entry)
{
	const char* path;
	if (message.FindString(kBackgroundPathField, index, &path) != B_OK)
		return false;
	entry->path = path;

	// Each value goes through a local, so a missing element keeps what the entry held. With modes
	// 1 and 0 appended by AddBackgroundEntry, the only offset stands at index 0: reading entry 0
	// picks it up, and entry 1 finds none at index 1 and keeps it.
	BPoint offset;
	if (message.FindPoint(kBackgroundOffsetField, index, &offset) == B_OK)
		entry->offset = offset;
	int32 workspaces;
	if (message.FindInt32(kBackgroundWorkspacesField, index, &workspaces) == B_OK)
		entry->workspaces = (uint32)workspaces;
	int32 mode;
	if (message.FindInt32(kBackgroundModeField, index, &mode) == B_OK)
		entry->mode = mode;
	bool eraseText;
	if (message.FindBool(kBackgroundEraseTextField, index, &eraseText) == B_OK)
		entry->eraseText = eraseText;
	return true;
}

BackgroundEntry
BackgroundEntryForRecord(const WorkSpacesRecord& record, const char* path)
{
	BackgroundEntry entry;
	entry.path = path;
	entry.offset = BPoint((float)record.x, (float)record.y);
	entry.workspaces = record.workspaces;
	entry.mode = record.mode;
	entry.eraseText = record.eraseText;
	return entry;
}

WorkSpacesRecord
BackgroundRecordForEntry(const BackgroundEntry& entry)
{
	WorkSpacesRecord record;
	record.mode = entry.mode;
	record.eraseText = entry.eraseText;
	record.x = TruncateCoordinate(entry.offset.x);
	record.y = TruncateCoordinate(entry.offset.y);
	record.workspaces = entry.workspaces;
	return record;
}
