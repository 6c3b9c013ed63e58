#ifndef NAME_VIEW_H
#define NAME_VIEW_H

#include <View.h>

class BTextControl;

// The save dialog's content: the name field and the buttons "Cancel" and
// "Save" (the default button).
class NameView : public BView {
public:
	NameView(BRect frame);

	virtual void AttachedToWindow();

	BTextControl* nameControl;
};

#endif
