#ifndef _TEXT_CONTROL_H
#define _TEXT_CONTROL_H

#include <Control.h>

class BTextView;

namespace kit {
class TextInput;
}

// A label and a one-line editable field.
//
// The label (none when NULL) stands at the left; the field fills the rest,
// from the divider on. The control grows taller than its frame when its
// font needs it. The field takes the keys: typing, the caret and the
// selection as in BTextView; Enter sends the control's message (Invoke(),
// "source" the control), and each change the user makes sends the
// modification message. Leaving the field sends nothing, so that a message
// used as a command (a dialog's confirmation) comes only from Enter. Tab
// moves the focus on, and MakeFocus() gives the focus to the field.
class BTextControl : public BControl {
public:
	BTextControl(BRect frame, const char* name, const char* label, const char* initialText,
		BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BTextControl();

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MakeFocus(bool focus = true);
	virtual void SetEnabled(bool enabled);

	virtual void SetText(const char* text);
	const char* Text() const;
	BTextView* TextView() const;

	// Takes ownership of the message.
	virtual void SetModificationMessage(BMessage* message);
	BMessage* ModificationMessage() const;

	virtual void SetAlignment(alignment label, alignment text);
	void GetAlignment(alignment* label, alignment* text) const;
	// Where the field begins, from the control's left.
	virtual void SetDivider(float position);
	float Divider() const;

private:
	friend class kit::TextInput;

	static float _FieldHeight();
	static BRect _Grown(BRect frame);
	BRect _FieldFrame() const;

	kit::TextInput* fField;
	BMessage* fModificationMessage;
	alignment fLabelAlignment;
	float fDivider;
};

#endif
