#ifndef MAIN_VIEW_H
#define MAIN_VIEW_H

#include <View.h>

class BBitmap;
class BButton;
class BListViewCustom;
class BPopUpMenu;
class BTextView;

// Everything in the main window but the preview: the logo, the theme list,
// the buttons "Activate the Theme", "Save current Theme" and "Revert", the
// description, and the menu of the secondary mouse button. Its controls
// send their commands to the window (CommandCodes.h); the window reads and
// fills the members below.
class MainView : public BView {
public:
	MainView(BRect frame);
	virtual ~MainView();

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);

	// Fills the list from the theme folders, in the folder's order, leaving
	// out the reserved theme; selects the first and gives the list the
	// keys.
	void AddThemeToList();

	BListViewCustom* themeList;
	BTextView* description;
	BBitmap* logo;
	BButton* revertButton;
	BPopUpMenu* floatingMenu;
};

#endif
