#ifndef DRAVELL_ITEM_H
#define DRAVELL_ITEM_H

#include <String.h>
#include <StringItem.h>

// A theme in a list or a menu: its label is the theme's name, themePath
// the full path of its folder.
class DravellItem : public BStringItem {
public:
	DravellItem(const char* label, const char* path);

	// Starts applying the theme, or, when a theme is being applied anywhere
	// on the desktop, tells the user so and changes nothing.
	void apply();

	BString themePath;
};

#endif
