#ifndef _ALERT_H
#define _ALERT_H

#include <InterfaceDefs.h>
#include <String.h>

class BInvoker;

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

// A modal question with one to three buttons, numbered 0 to 2 from the
// first label given. An alert is made with new and disposes of itself when
// it has been answered.
class BAlert {
public:
	BAlert(const char* title, const char* text, const char* button1,
		const char* button2 = NULL, const char* button3 = NULL,
		button_width width = B_WIDTH_AS_USUAL, alert_type type = B_INFO_ALERT);
	BAlert(const char* title, const char* text, const char* button1, const char* button2,
		const char* button3, button_width width, button_spacing spacing,
		alert_type type = B_INFO_ALERT);
	virtual ~BAlert();

	// A key that presses the button as well as a click does.
	void SetShortcut(int32 index, char key);
	char Shortcut(int32 index) const;

	// Shows the alert, waits for the answer and returns the index of the
	// button pressed; the alert is gone afterwards.
	int32 Go();
	// Shows the alert and returns at once; the answer goes to `invoker`'s
	// message with the button's index in "which". NULL: nobody is told.
	status_t Go(BInvoker* invoker);

private:
	BString fTitle;
	BString fText;
	BString fButtons[3];
	char fShortcuts[3];
	int32 fButtonCount;
	button_width fWidth;
	button_spacing fSpacing;
	alert_type fType;
};

#endif
