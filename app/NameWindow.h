#ifndef NAME_WINDOW_H
#define NAME_WINDOW_H

#include <Window.h>

class NameView;

// The modal dialog that asks for the name of a theme to save. It refuses
// an empty name and names that are not one folder name, asks before an
// existing theme is overwritten, and posts MSG_SAVE_THEME with the name to
// `owner`; it writes nothing itself.
class NameWindow : public BWindow {
public:
	NameWindow(BRect frame, BWindow* owner);

	virtual void MessageReceived(BMessage* message);

	BWindow* owner;
	NameView* nameView;

private:
	void _Confirm();
	// Whether the name may be taken: asks before an existing theme of that
	// name is overwritten.
	bool _MayOverwrite(const char* name);
};

#endif
