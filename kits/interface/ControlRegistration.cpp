#include <Button.h>
#include <ScrollBar.h>

#include <ControlHooks.h>

// Windows and views reach the buttons and scroll bars through hooks, set
// here once when the library loads.

namespace {

struct Registration {
	Registration()
	{
		kit::ControlHooks hooks;
		hooks.buttonView = [](BButton* button) -> BView* { return button; };
		hooks.setButtonDefault = [](BButton* button, bool isDefault) {
			button->MakeDefault(isDefault);
		};
		// A bar whose target scrolled takes the new offset; scrolling the
		// target there again does nothing.
		hooks.scrollBarFollow = [](BScrollBar* bar, float value) { bar->SetValue(value); };
		kit::SetControlHooks(hooks);
	}
};

const Registration sRegistration;

}	// namespace
