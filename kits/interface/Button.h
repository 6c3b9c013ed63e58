#ifndef _BUTTON_H
#define _BUTTON_H

#include <Control.h>

// A push button: its label centred in a rounded bevelled face. Pressed
// while the mouse is held inside it, it invokes when released inside.
//
// The default button of its window (MakeDefault()) has a heavier frame and
// is pressed by Enter wherever the focus is. A button made default before
// it is added to a window becomes its window's default when attached.
class BButton : public BControl {
public:
	BButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BButton();

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void MouseUp(BPoint where);

	virtual void MakeDefault(bool isDefault);
	bool IsDefault() const;

	// Room for the label and the frame.
	virtual void GetPreferredSize(float* width, float* height);


private:
	bool fIsDefault;
};

#endif
