/*
 * Reads and writes the Deskbar's lasting state as one flattened BMessage. Load puts the object
 * back to its defaults and then overlays the stored values that pass their check, so the members
 * are usable whatever status comes back. Save builds the same message from the members, flattens
 * it into a temporary file and renames that over the target.
 */
#include "DeskbarSettings.h"

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Path.h>

#include <DeskbarProtocol.h>

#include "BarLayout.h"

#include <unistd.h>

#include <string>

namespace {

const uint32 kSettingsCode = 'DBst';
const char* const kFieldItem = "item";

// The type is checked as well as the name: an int32 under either field name does not count.
bool
IsItem(const BMessage& item)
{
	type_code type;
	return (item.GetInfo(deskbar::kFieldArchive, &type) == B_OK && type == B_MESSAGE_TYPE)
		|| (item.GetInfo(deskbar::kFieldAddOn, &type) == B_OK && type == B_STRING_TYPE);
}

}	// namespace

DeskbarSettings::DeskbarSettings()
	:
	location(B_DESKBAR_RIGHT_TOP),
	expanded(true)
{
}

status_t
DeskbarSettings::Load(const char* path)
{
	*this = DeskbarSettings();
	BFile file(path, B_READ_ONLY);
	status_t status = file.InitCheck();
	if (status != B_OK)
		return status;
	BMessage stored;
	if (stored.Unflatten(&file) != B_OK || stored.what != kSettingsCode)
		return B_BAD_DATA;

	// The reset above put the default into location, so a missing field simply yields that
	// default.
	int32 storedLocation = stored.GetInt32("location", location);
	if (IsLocation(storedLocation))
		location = (deskbar_location)storedLocation;
	expanded = stored.GetBool("expanded", expanded);
	BMessage item;
	// The first index without a message ends the loop. Skipped items close up: of stored items 0,
	// 1 and 2 with 1 malformed, 0 and 2 remain, in that order.
	for (int32 i = 0; stored.FindMessage(kFieldItem, i, &item) == B_OK; i++) {
		if (IsItem(item))
			items.push_back(item);
	}
	return B_OK;
}

status_t
DeskbarSettings::Save(const char* path) const
{
	BMessage stored(kSettingsCode);
	stored.AddInt32("location", location);
	stored.AddBool("expanded", expanded);
	for (const BMessage& item : items)
		stored.AddMessage(kFieldItem, &item);

	BPath target(path);
	BPath folder;
	status_t status = target.InitCheck();
	if (status == B_OK)
		status = target.GetParent(&folder);
	if (status == B_OK)
		status = create_directory(folder.Path(), 0755);
	if (status != B_OK)
		return status;

	// Named after the process, so that two writers never share one.
	std::string temporary = std::string(target.Path()) + ".new-" + std::to_string(getpid());
	BFile file(temporary.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
	status = file.InitCheck();
	if (status == B_OK)
		status = stored.Flatten(&file);
	// Synced before the rename, so that the target's name is not given to data still waiting to be
	// written.
	if (status == B_OK)
		status = file.Sync();
	file.Unset();
	BEntry entry(temporary.c_str());
	if (status == B_OK)
		status = entry.Rename(target.Path(), true);
	// The target has not been replaced on this path; only the temporary goes.
	if (status != B_OK)
		entry.Remove();
	return status;
}
