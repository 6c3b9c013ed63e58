#ifndef TRACKER_DESKTOP_H
#define TRACKER_DESKTOP_H

#include "DesktopEntries.h"
#include "IconLayout.h"
#include "PictureCache.h"
#include "TrackerLook.h"

#include <BackgroundInfo.h>
#include <Font.h>
#include <Rect.h>

#include <vector>

namespace tracker {

// Everything the desktop shows, read when Tracker starts: its look, the
// desktop folder's background entries and its entries as placed icons,
// and which icon is selected.
class Desktop {
public:
	Desktop();

	// Reads the look from the executable at `executable`, the background
	// attribute and the entries of the desktop folder, and places the
	// icons on a screen of that frame. The selection is cleared.
	void Load(const char* executable, BRect screen);

	// The same from given parts, for a desktop that is not read from disk.
	void SetLook(const TrackerLook& look);
	void SetBackgrounds(const std::vector<BackgroundEntry>& backgrounds);
	void SetEntries(const std::vector<DesktopEntry>& entries, BRect screen);

	const TrackerLook& Look() const { return fLook; }
	const std::vector<BackgroundEntry>& Backgrounds() const { return fBackgrounds; }
	const std::vector<DesktopEntry>& Entries() const { return fEntries; }
	const std::vector<PlacedIcon>& Icons() const { return fIcons; }
	const BFont& LabelFont() const { return fFont; }
	BRect Screen() const { return fScreen; }
	PictureCache& Pictures() { return fPictures; }

	// -1 when no icon is selected.
	int32 Selection() const { return fSelection; }
	void Select(int32 index);

	// Labels lose their box on a workspace whose last background entry
	// asks for it.
	bool ErasesText(int32 workspace) const;

private:
	TrackerLook fLook;
	std::vector<BackgroundEntry> fBackgrounds;
	std::vector<DesktopEntry> fEntries;
	std::vector<PlacedIcon> fIcons;
	BFont fFont;
	BRect fScreen;
	PictureCache fPictures;
	int32 fSelection;
};

extern const char* const kDesktopFolder;	// "/boot/home/Desktop"

}	// namespace tracker

#endif
