/*
 * Reads the label colours and icons out of a resource file, starting from the built-in values.
 * TrackerLook's constructor sets those colours, and each colour read replaces its own value only
 * if the resource is there at the right size. The overload that takes a path opens the file and
 * passes its resources to the other one.
 */
#include "TrackerLook.h"

#include "TrackerResources.h"

#include <File.h>
#include <Resources.h>

#include <cstring>

namespace tracker {

namespace {

const int32 kLargeIconBytes = 32 * 32;

void
ReadColor(BResources& resources, int32 id, rgb_color* color)
{
	size_t size = 0;
	const void* data = resources.LoadResource(B_RGB_COLOR_TYPE, id, &size);
	// A record of another size is ignored; copying it would read past its end or take only part of
	// it.
	if (data != NULL && size == sizeof(rgb_color))
		memcpy(color, data, sizeof(rgb_color));
}

std::shared_ptr<BBitmap>
ReadLargeIcon(BResources& resources, int32 id)
{
	size_t size = 0;
	const void* data = resources.LoadResource(B_LARGE_ICON_TYPE, id, &size);
	if (data == NULL || size != (size_t)kLargeIconBytes)
		return nullptr;
	auto icon = std::make_shared<BBitmap>(BRect(0, 0, 31, 31), B_CMAP8);
	// The source rows are 32 bytes with no padding; ImportBits() fits them to the bitmap's own row
	// length.
	if (icon->InitCheck() != B_OK
		|| icon->ImportBits(data, kLargeIconBytes, 32, 0, B_CMAP8) != B_OK)
		return nullptr;
	return icon;
}

}	// namespace

TrackerLook::TrackerLook()
	:
	labelColor(make_color(255, 255, 255)),
	labelBackground(make_color(0, 0, 0, 0)),
	selectedLabelColor(make_color(0, 0, 0)),
	selectedLabelBackground(make_color(255, 255, 255))
{
}

TrackerLook
ReadTrackerLook(BResources& resources)
{
	TrackerLook look;
	ReadColor(resources, kLabelColorID, &look.labelColor);
	ReadColor(resources, kLabelBackgroundID, &look.labelBackground);
	ReadColor(resources, kSelectedLabelColorID, &look.selectedLabelColor);
	ReadColor(resources, kSelectedLabelBackgroundID, &look.selectedLabelBackground);
	look.homeIcon = ReadLargeIcon(resources, kHomeIconID);
	look.trashIcon = ReadLargeIcon(resources, kTrashIconID);
	look.fullTrashIcon = ReadLargeIcon(resources, kFullTrashIconID);
	return look;
}

TrackerLook
ReadTrackerLook(const char* path)
{
	BFile file(path, B_READ_ONLY);
	BResources resources;
	if (file.InitCheck() != B_OK || resources.SetTo(&file) != B_OK)
		return TrackerLook();
	return ReadTrackerLook(resources);
}

}	// namespace tracker
