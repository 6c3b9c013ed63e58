#ifndef LAUNCHER_VIEW_H
#define LAUNCHER_VIEW_H

#include <String.h>
#include <View.h>

#include <vector>

class BPath;
class BPopUpMenu;
class DravellItem;

// The replicant in the Deskbar: a red "K" that opens a menu of the
// installed themes on any click and applies the one chosen.
//
// Start-up makes one from the program folder only to hand its archive to
// the Deskbar, which re-creates it in its own process (Instantiate); the
// re-created view finds the themes through the folder kept in its archive.
class LauncherView : public BView {
public:
	LauncherView(const BPath& appFolder);
	LauncherView(BMessage* archive);
	virtual ~LauncherView();

	static BArchivable* Instantiate(BMessage* archive);
	virtual status_t Archive(BMessage* archive, bool deep = true) const;

	virtual void MessageReceived(BMessage* message);
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);

	BPopUpMenu* menu;
	BString appFolder;

private:
	void _DeleteMenu();

	// The themes of the menu shown last, which its items point at.
	std::vector<DravellItem*> fItems;
};

#endif
