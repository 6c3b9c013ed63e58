#ifndef KIT_CONTROL_HOOKS_H
#define KIT_CONTROL_HOOKS_H

#include <InterfaceDefs.h>

class BButton;
class BScrollBar;
class BView;

namespace kit {

// Windows and views reach the controls' classes through these, set once by
// the controls' code: the window sends Enter to its default button and
// tells the old and the new default button, and a view that scrolls
// moves the scroll bars that follow it.
struct ControlHooks {
	BView* (*buttonView)(BButton* button) = nullptr;
	void (*setButtonDefault)(BButton* button, bool isDefault) = nullptr;
	void (*scrollBarFollow)(BScrollBar* bar, float value) = nullptr;
};

void SetControlHooks(const ControlHooks& hooks);
const ControlHooks& GetControlHooks();

}	// namespace kit

#endif
