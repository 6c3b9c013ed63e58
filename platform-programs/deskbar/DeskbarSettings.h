#ifndef DESKBAR_SETTINGS_H
#define DESKBAR_SETTINGS_H

#include <Deskbar.h>
#include <Message.h>

#include <vector>

// What the Deskbar keeps across restarts: its place, its expansion and
// what each replicant of the tray was made from, in tray order. The file
// is one flattened message: "location" (int32), "expanded" (bool) and an
// "item" message per replicant holding the view's archive under
// deskbar::kFieldArchive or the add-on's path under deskbar::kFieldAddOn.
class DeskbarSettings {
public:
	static constexpr const char* kPath = "/boot/home/config/settings/Deskbar_settings";

	DeskbarSettings();

	// The defaults when the file is missing (B_ENTRY_NOT_FOUND) or cannot
	// be read as settings (B_BAD_DATA); a stored location out of range
	// leaves the default place, items that are neither form are left out.
	status_t Load(const char* path = kPath);
	// Writes a new file beside the old one and renames it over it, so that
	// a crash leaves either the old settings or the new ones.
	status_t Save(const char* path = kPath) const;

	deskbar_location location;
	bool expanded;
	std::vector<BMessage> items;
};

#endif
