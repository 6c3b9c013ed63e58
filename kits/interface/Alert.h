#ifndef _ALERT_H
#define _ALERT_H

#include <InterfaceDefs.h>
#include <Window.h>

#include <memory>

class BButton;
class BInvoker;
class BTextView;

namespace kit {
struct AlertState;
}

enum alert_type {
	B_EMPTY_ALERT = 0,
	B_INFO_ALERT,
	B_IDEA_ALERT,
	B_WARNING_ALERT,
	B_STOP_ALERT
};

enum button_spacing {
	B_EVEN_SPACING = 0,
	B_OFFSET_SPACING
};

// A modal question: an icon for its type at the left (none for
// B_EMPTY_ALERT), the text (its line breaks kept, wrapped to the width)
// and one to three buttons, numbered 0 to 2 from the first label given.
//
// Buttons are laid out from the right, the last one rightmost; it is the
// default button, pressed by Enter. Widths: B_WIDTH_AS_USUAL at least 75
// pixels or the label's need, B_WIDTH_FROM_WIDEST all as wide as the widest
// label needs, B_WIDTH_FROM_LABEL each as its label needs. B_OFFSET_SPACING
// sets the first button apart from the others. SetShortcut() binds a key
// (B_ESCAPE, a letter) to a button. The alert lies centred on the screen,
// a little above the middle. The title may be empty.
//
// An alert is made with new and disposes of itself once answered.
class BAlert : public BWindow {
public:
	BAlert(const char* title, const char* text, const char* button1,
		const char* button2 = NULL, const char* button3 = NULL,
		button_width width = B_WIDTH_AS_USUAL, alert_type type = B_INFO_ALERT);
	BAlert(const char* title, const char* text, const char* button1, const char* button2,
		const char* button3, button_width width, button_spacing spacing,
		alert_type type = B_INFO_ALERT);
	virtual ~BAlert();

	void SetShortcut(int32 index, char key);
	char Shortcut(int32 index) const;

	// Shows the alert, waits for the answer and returns the index of the
	// button pressed (-1 if the alert went without one); the alert is gone
	// when it returns. Called on a window's own thread, that window goes on
	// drawing while it waits (its clicks and keys are the alert's to
	// refuse); on any other thread the call just blocks.
	int32 Go();
	// Shows the alert and returns at once. The answer goes to a copy of
	// the invoker's message with the index in "which" (int32); the alert
	// owns the invoker and deletes it. NULL: nobody is told.
	status_t Go(BInvoker* invoker);

	BButton* ButtonAt(int32 index) const;
	BTextView* TextView() const;
	alert_type Type() const;

	virtual void MessageReceived(BMessage* message);
	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual thread_id Run();

private:
	void _Init(const char* text, const char* const labels[3], button_width width,
		button_spacing spacing, alert_type type);
	void _Answer(int32 index);

	std::shared_ptr<kit::AlertState> fState;
	BTextView* fTextView;
	BButton* fButtons[3];
	char fShortcuts[3];
	int32 fButtonCount;
	alert_type fType;
	BInvoker* fInvoker;
};

#endif
