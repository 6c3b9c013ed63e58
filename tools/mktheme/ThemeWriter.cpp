/*
 * Writes a loaded theme into a sibling folder and swaps it in for the destination once everything
 * has been written. WriteTheme clears and creates the sibling, and WriteAll fills it with the
 * settings, pictures, type icons and Tracker resources. If filling it fails, the sibling is
 * deleted, the existing destination stays untouched and `error` holds one line.
 */
#include "ThemeWriter.h"

#include "ThemeFolder.h"

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <NodeInfo.h>
#include <Resources.h>
#include <Status.h>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string
Why(status_t status)
{
	return kit::StatusText(status);
}

bool
WriteFile(const std::string& path, const void* data, size_t size, std::string* error)
{
	BFile file(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
	status_t status = file.InitCheck();
	if (status == B_OK) {
		ssize_t written = file.Write(data, size);
		// Write gives a negative status or a byte count; a short count carries no status of its
		// own and becomes B_IO_ERROR.
		status = written < 0 ? (status_t)written : (size_t)written != size ? B_IO_ERROR : B_OK;
	}
	if (status != B_OK) {
		*error = path + ": " + Why(status);
		return false;
	}
	return true;
}

bool
WriteFile(const std::string& path, const std::string& text, std::string* error)
{
	return WriteFile(path, text.data(), text.size(), error);
}

// Comparing raw bytes works because both bitmaps are B_CMAP8 with the same bounds; ReadIcon makes
// the icons in that format.
bool
SameIcon(const BNodeInfo& info, const BBitmap& icon, icon_size which)
{
	BBitmap back(icon.Bounds(), B_CMAP8);
	return info.GetIcon(&back, which) == B_OK && back.BitsLength() == icon.BitsLength()
		&& memcmp(back.Bits(), icon.Bits(), (size_t)icon.BitsLength()) == 0;
}

bool
WriteTypeIcon(const std::string& folder, const ThemeSource::TypeIcon& icon, std::string* error)
{
	std::string path = folder + "/" + icon.fileName;
	if (!WriteFile(path, NULL, 0, error))
		return false;
	BNode node(path.c_str());
	BNodeInfo info(&node);
	status_t status = info.InitCheck();
	const struct {
		const BBitmap* bitmap;
		icon_size which;
	} icons[] = {{icon.large.get(), B_LARGE_ICON}, {icon.mini.get(), B_MINI_ICON}};
	for (const auto& entry : icons) {
		// `status` carries over from round to round: after a failure the rest is skipped, so the
		// first error is the one reported. A missing size is no error.
		if (entry.bitmap == NULL || status != B_OK)
			continue;
		status = info.SetIcon(entry.bitmap, entry.which);
		// Read back: an icon that does not come back was lost.
		if (status == B_OK && !SameIcon(info, *entry.bitmap, entry.which))
			status = B_IO_ERROR;
	}
	if (status == B_UNSUPPORTED) {
		*error = path + ": this file system keeps no attributes, and a theme's type icons"
			" live in them; build the theme on a file system that has user attributes";
		return false;
	}
	if (status != B_OK) {
		*error = path + ": cannot attach the icons: " + Why(status);
		return false;
	}
	return true;
}

// With `true`, SetTo starts from an empty set of resources; AddResourceItems fills it in memory
// and Sync puts it into the file. `resources` is declared after `file`, so it is destroyed first,
// while the file still exists.
bool
WriteTrackerTheme(const std::string& folder, const std::vector<ResourceItem>& items,
	std::string* error)
{
	std::string path = folder + kTrackerThemePath;
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	BResources resources;
	status_t status = file.InitCheck();
	if (status == B_OK)
		status = resources.SetTo(&file, true);
	if (status == B_OK)
		status = AddResourceItems(resources, items);
	if (status == B_OK)
		status = resources.Sync();
	if (status != B_OK) {
		*error = path + ": " + Why(status);
		return false;
	}
	return true;
}

bool
WriteAll(const ThemeSource& source, const std::string& folder, std::string* error)
{
	status_t status = create_directory((folder + kSettingsPath).c_str(), 0755);
	if (status != B_OK) {
		*error = folder + kSettingsPath + ": " + Why(status);
		return false;
	}
	if (!WriteFile(folder + kDescriptionPath, source.description, error)
		|| !WriteFile(folder + kDeskbarPath, source.deskbar, error)
		|| !WriteFile(folder + kWorkSpacesPath, source.workSpaces, error)
		|| (!source.windowShade.empty()
			&& !WriteFile(folder + kWindowShadePath, source.windowShade, error))
		|| !WriteFile(folder + kPreviewPath, source.preview.data(), source.preview.size(),
			error))
		return false;
	for (size_t k = 0; k < source.backgrounds.size(); k++) {
		const std::vector<uint8>& jpeg = source.backgrounds[k];
		if (!WriteFile(BackgroundPicturePath(folder.c_str(), (int32)k).String(), jpeg.data(),
				jpeg.size(), error))
			return false;
	}
	for (const ThemeSource::TypeIcon& icon : source.icons) {
		if (!WriteTypeIcon(folder, icon, error))
			return false;
	}
	return !source.hasTrackerTheme || WriteTrackerTheme(folder, source.trackerTheme, error);
}

}	// namespace

bool
WriteTheme(const ThemeSource& source, const std::string& destination, std::string* error)
{
	std::string folder = destination;
	// "themes/Blue/" must become "themes/Blue", or the building folder would be
	// "themes/Blue/.mktheme-new", inside the very folder that is removed before the rename. The
	// size test keeps a lone "/" from becoming empty.
	while (folder.size() > 1 && folder.back() == '/')
		folder.pop_back();
	std::string building = folder + ".mktheme-new";
	std::error_code failure;
	// Leftovers of an interrupted run would otherwise be merged into the new theme.
	fs::remove_all(building, failure);
	status_t status = create_directory(building.c_str(), 0755);
	if (status != B_OK) {
		*error = building + ": " + Why(status);
		return false;
	}
	if (!WriteAll(source, building, error)) {
		fs::remove_all(building, failure);
		return false;
	}
	// A folder cannot be renamed over one that has entries, so the old theme goes first. Removing
	// a destination that does not exist is no error.
	fs::remove_all(folder, failure);
	if (!failure)
		fs::rename(building, folder, failure);
	if (failure) {
		*error = folder + ": cannot replace: " + failure.message();
		// The message is composed before this call because the call overwrites `failure`.
		fs::remove_all(building, failure);
		return false;
	}
	return true;
}
