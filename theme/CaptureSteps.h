#ifndef CAPTURE_STEPS_H
#define CAPTURE_STEPS_H

#include <String.h>
#include <SupportDefs.h>

#include "ThemeCapture.h"

// The parts of a capture (ThemeCapture.h), in the order it takes them, each
// writing into the new theme folder `folder`. Each returns B_OK when what it
// writes there was written whole; a part of the desktop that cannot be read
// is left out as the theme format allows and is no failure.

// "Settings/Preview.jpg": the whole screen with the cursor, in JPEG. No
// screen to take a picture of: no preview.
status_t CapturePreview(const BString& folder, capture_window_hook showWindow, void* window);

// "Settings/Description": the 21 bytes "This is a saved Theme".
status_t CaptureDescription(const BString& folder);

// "TrackerTheme": a resource file holding a copy of every resource of
// Tracker's executable (none when the executable cannot be read).
status_t CaptureTrackerResources(const BString& folder);

// One type icon file for each type of ThemeDestMime, with the type's large
// and mini icons as far as it has them.
status_t CaptureTypeIcons(const BString& folder);

// "Settings/WorkSpaces" and the background pictures: one record for each
// background entry of the desktop whose picture could be copied (an entry
// whose picture cannot be read is left out, with its record, so that the
// records and pictures still pair), then one colour record per workspace.
status_t CaptureWorkSpaces(const BString& folder);

// "Settings/Deskbar": the Deskbar's place code and expansion and the decor
// 0; place code 0 (no place) and not expanded when no Deskbar runs.
status_t CaptureDeskbar(const BString& folder);

// Writes `size` bytes as the whole content of the file at `path`, created
// when absent.
status_t WriteCaptureFile(const BString& path, const void* data, size_t size);

#endif
