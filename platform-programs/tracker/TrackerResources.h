#ifndef TRACKER_RESOURCES_H
#define TRACKER_RESOURCES_H

#include <SupportDefs.h>
#include <TypeConstants.h>

// Tracker's look, kept as resources of its own executable and read when it
// starts. A theme's "TrackerTheme" file carries a copy of these, and
// applying the theme merges them back, so everything here is what a theme
// may change about the desktop's own drawing.
//
// Colours are rgb_color records (red, green, blue, alpha; 4 bytes) of type
// B_RGB_COLOR_TYPE. Icons are B_CMAP8 pixels, row after row with no padding:
// B_LARGE_ICON_TYPE holds 32x32 (1024 bytes), B_MINI_ICON_TYPE 16x16 (256
// bytes); palette index 255 is transparent.
//
// Tracker's application icon is its Home icon: the application identity
// icons and the Home icon both take id 101 of the icon types.

namespace tracker {

struct LookResource {
	type_code type;
	int32 id;
	const char* name;
};

// Text of the labels under desktop icons.
constexpr int32 kLabelColorID = 1;
constexpr const char* kLabelColorName = "label color";
// Box behind the labels; alpha 0 draws no box.
constexpr int32 kLabelBackgroundID = 2;
constexpr const char* kLabelBackgroundName = "label background";
// Text and box of the label of a selected icon.
constexpr int32 kSelectedLabelColorID = 3;
constexpr const char* kSelectedLabelColorName = "selected label color";
constexpr int32 kSelectedLabelBackgroundID = 4;
constexpr const char* kSelectedLabelBackgroundName = "selected label background";

// Icons of the desktop's own entries, each at both sizes under one id.
constexpr int32 kHomeIconID = 101;
constexpr const char* kHomeIconName = "Home";
constexpr int32 kTrashIconID = 102;
constexpr const char* kTrashIconName = "Trash";
// The Trash while it holds something.
constexpr int32 kFullTrashIconID = 103;
constexpr const char* kFullTrashIconName = "Trash Full";

constexpr LookResource kLookResources[] = {
	{B_RGB_COLOR_TYPE, kLabelColorID, kLabelColorName},
	{B_RGB_COLOR_TYPE, kLabelBackgroundID, kLabelBackgroundName},
	{B_RGB_COLOR_TYPE, kSelectedLabelColorID, kSelectedLabelColorName},
	{B_RGB_COLOR_TYPE, kSelectedLabelBackgroundID, kSelectedLabelBackgroundName},
	{B_LARGE_ICON_TYPE, kHomeIconID, kHomeIconName},
	{B_MINI_ICON_TYPE, kHomeIconID, kHomeIconName},
	{B_LARGE_ICON_TYPE, kTrashIconID, kTrashIconName},
	{B_MINI_ICON_TYPE, kTrashIconID, kTrashIconName},
	{B_LARGE_ICON_TYPE, kFullTrashIconID, kFullTrashIconName},
	{B_MINI_ICON_TYPE, kFullTrashIconID, kFullTrashIconName},
};

}	// namespace tracker

#endif
