#ifndef TRACKER_LOOK_H
#define TRACKER_LOOK_H

#include <Bitmap.h>
#include <GraphicsDefs.h>

#include <memory>

class BResources;

namespace tracker {

// What Tracker draws the desktop's own parts with, read from the resources
// of its executable (TrackerResources.h). A resource that is missing or
// not of its size leaves the built-in value, so a theme that carries only
// some of them changes only those.
struct TrackerLook {
	rgb_color labelColor;
	rgb_color labelBackground;			// alpha 0: no box behind labels
	rgb_color selectedLabelColor;
	rgb_color selectedLabelBackground;
	// 32x32 B_CMAP8; null when the executable carries none.
	std::shared_ptr<BBitmap> homeIcon;
	std::shared_ptr<BBitmap> trashIcon;
	std::shared_ptr<BBitmap> fullTrashIcon;

	TrackerLook();
};

TrackerLook ReadTrackerLook(BResources& resources);

// The look in the resources of the executable at `path`; the built-in look
// when it cannot be read.
TrackerLook ReadTrackerLook(const char* path);

}	// namespace tracker

#endif
