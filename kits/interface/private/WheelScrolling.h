#ifndef KIT_WHEEL_SCROLLING_H
#define KIT_WHEEL_SCROLLING_H

class BMessage;
class BView;

namespace kit {

// Scrolls a view by a B_MOUSE_WHEEL_CHANGED message through its scroll
// bars, vertical first (three small steps a notch); false when it has no
// bar that could take it.
bool ScrollWithWheel(BView* view, const BMessage* message);

}	// namespace kit

#endif
