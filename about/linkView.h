#ifndef LINK_VIEW_H
#define LINK_VIEW_H

#include <TextView.h>

// A one-line text view that acts as a hyperlink: its label in red, blue
// while the mouse is over it, a hand cursor, and a click that opens `url`
// in the preferred application for "text/html". The label and the address
// are not copied; they must live as long as the view.
class linkView : public BTextView {
public:
	linkView(BRect frame, const char* url, const char* label, BRect textRect);
	virtual ~linkView();

	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);

	const char* label;
	const char* url;

private:
	// The whole label again, in the plain font at 14 points and `color`.
	void _Restyle(rgb_color color);
};

#endif
