#ifndef _CONTROL_H
#define _CONTROL_H

#include <Invoker.h>
#include <View.h>

enum {
	B_CONTROL_OFF = 0,
	B_CONTROL_ON = 1
};

// A view the user works with to give a command or a value: a label, a
// value, enabled or not, and a message sent when it is used (Invoke(),
// with "source" the control itself).
//
// When attached, a control takes its parent's view colour (so that only
// its own shape shows) and, when it has no target yet, aims at its window.
// A disabled control draws greyed, ignores the mouse and keys and is
// skipped by keyboard navigation (it gives up B_NAVIGABLE until enabled
// again). The focus asked for before the control has a window is taken when
// it is attached (a parent's AttachedToWindow() runs before its children
// are attached).
class BControl : public BView, public BInvoker {
public:
	BControl(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode, uint32 flags);
	virtual ~BControl();

	virtual void AttachedToWindow();
	virtual void WindowActivated(bool active);
	virtual void MakeFocus(bool focus = true);
	// Space and Enter invoke an enabled control that has the focus.
	virtual void KeyDown(const char* bytes, int32 numBytes);

	virtual void SetLabel(const char* label);
	const char* Label() const;

	virtual void SetValue(int32 value);
	int32 Value() const;

	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	virtual status_t Invoke(BMessage* message = NULL);

protected:
	bool IsTracking() const;
	void SetTracking(bool tracking);
	// Changes the value without drawing again.
	void SetValueNoUpdate(int32 value);

private:
	char* fLabel;
	int32 fValue;
	bool fEnabled;
	bool fTracking;
	// B_NAVIGABLE as given, while the control is disabled.
	bool fNavigable;
	// Asked for the focus before it had a window: taken when attached.
	bool fFocusWanted;
};

#endif
