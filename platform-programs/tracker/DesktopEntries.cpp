/*
 * Lists the visible entries of a folder, finds an icon for each and sorts them for the desktop.
 * Home and the Trash ask the look first; the others, and these two when the look has no icon, go
 * to the file-type database. An entry without an icon stays in the list with a null pointer.
 */
#include "DesktopEntries.h"

#include "TrackerLook.h"

#include <Directory.h>
#include <Entry.h>
#include <Mime.h>
#include <NodeInfo.h>

#include <strings.h>

#include <algorithm>

namespace tracker {

const char* const kHomeEntryName = "Home";
const char* const kTrashEntryName = "Trash";

namespace {

// Where an entry stands in the column: Home, the others, the Trash.
int
Rank(const std::string& name)
{
	if (name == kHomeEntryName)
		return 0;
	if (name == kTrashEntryName)
		return 2;
	return 1;
}

bool
IsFolder(const BEntry& entry)
{
	BEntry target(entry);
	entry_ref ref;
	// The `true` follows links, so a link to a folder counts as a folder.
	if (entry.GetRef(&ref) != B_OK || target.SetTo(&ref, true) != B_OK)
		return false;
	return target.IsDirectory();
}

bool
HoldsAnything(const BEntry& folder)
{
	BDirectory directory(&folder);
	BEntry inside;
	return directory.InitCheck() == B_OK && directory.GetNextEntry(&inside) == B_OK;
}

// A link shows what it leads to; a broken link shows the icon for links.
std::shared_ptr<BBitmap>
DatabaseIcon(const BEntry& entry)
{
	entry_ref ref;
	if (entry.GetRef(&ref) != B_OK)
		return nullptr;
	BEntry target(&ref, true);
	// The ref moves on only to a target that exists; a broken link keeps its own ref and so its
	// own icon.
	if (target.InitCheck() == B_OK && target.Exists())
		target.GetRef(&ref);
	auto icon = std::make_shared<BBitmap>(BRect(0, 0, 31, 31), B_CMAP8);
	if (icon->InitCheck() != B_OK
		|| BNodeInfo::GetTrackerIcon(&ref, icon.get(), B_LARGE_ICON) != B_OK)
		return nullptr;
	return icon;
}

std::shared_ptr<BBitmap>
IconFor(const std::string& name, const BEntry& entry, const TrackerLook& look)
{
	std::shared_ptr<BBitmap> own;
	// IsFolder() follows links, but IsDirectory() on the entry itself does not, so a link named
	// "Trash" takes the icon of its target. A filled Trash shows the plain icon when the look has
	// no full one.
	if (name == kHomeEntryName && IsFolder(entry))
		own = look.homeIcon;
	else if (name == kTrashEntryName && entry.IsDirectory())
		own = HoldsAnything(entry) && look.fullTrashIcon ? look.fullTrashIcon : look.trashIcon;
	return own ? own : DatabaseIcon(entry);
}

}	// namespace

std::vector<DesktopEntry>
ReadDesktopEntries(const char* folder, const TrackerLook& look)
{
	std::vector<DesktopEntry> entries;
	BDirectory directory(folder);
	if (directory.InitCheck() != B_OK)
		return entries;
	BEntry entry;
	char name[B_FILE_NAME_LENGTH];
	while (directory.GetNextEntry(&entry) == B_OK) {
		if (entry.GetName(name) != B_OK || name[0] == '.')
			continue;
		entries.push_back({name, IconFor(name, entry, look)});
	}
	std::sort(entries.begin(), entries.end(),
		[](const DesktopEntry& a, const DesktopEntry& b) {
			int rankA = Rank(a.name);
			int rankB = Rank(b.name);
			if (rankA != rankB)
				return rankA < rankB;
			// strcasecmp() finds "Notes" and "notes" equal; the byte comparison then puts "Notes"
			// first, so the order does not depend on how the folder was read.
			int order = strcasecmp(a.name.c_str(), b.name.c_str());
			return order != 0 ? order < 0 : a.name < b.name;
		});
	return entries;
}

}	// namespace tracker
