#ifndef DESKBAR_SETTING_H
#define DESKBAR_SETTING_H

#include <Deskbar.h>

// The Deskbar setting of a theme: a place code and whether the Deskbar is
// expanded, applied as soon as the object is made.
//
// Place codes run around the screen from the top right corner: 1 right
// top, 2 top, 3 left top, 4 left bottom, 5 bottom, 6 right bottom. Any
// other code places nothing and expands nothing.
class DeskbarSetting {
public:
	// Stores both values and places the Deskbar (location(position)).
	DeskbarSetting(int position, bool expanded);
	~DeskbarSetting();

	// Moves the Deskbar to the place of `position` with its expanded flag
	// false, then expands it when isExpanded(); does not store `position`.
	void location(int position);
	bool isExpanded();
	// Stores true and asks the Deskbar to expand.
	void Expand();

	bool expanded;
	int32 position;
	BDeskbar deskbar;
};

#endif
