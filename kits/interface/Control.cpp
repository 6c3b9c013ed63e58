/*
 * Gives controls their shared state and behaviour: label, value, enabling, focus and the message
 * sent on use. Setters return early when nothing changes and otherwise redraw through
 * Invalidate(). Invoke() is the one way out, reached from KeyDown() here and from subclasses such
 * as BButton.
 */
#include <Control.h>

#include <Message.h>
#include <Window.h>

#include <Invocation.h>

#include <stdlib.h>
#include <string.h>

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	BInvoker(message, NULL, NULL),
	fLabel(label != NULL ? strdup(label) : NULL),
	fValue(B_CONTROL_OFF),
	fEnabled(true),
	fTracking(false),
	fNavigable((flags & B_NAVIGABLE) != 0),
	fFocusWanted(false)
{
}

BControl::~BControl()
{
	free(fLabel);
}

void
BControl::AttachedToWindow()
{
	if (BView* parent = Parent())
		SetViewColor(parent->ViewColor());
	// Has to follow the line above, so that the low colour matches the colour just taken from the
	// parent.
	SetLowColor(ViewColor());
	if (!Messenger().IsValid())
		SetTarget(Window());
	if (fFocusWanted) {
		// The window exists now, so MakeFocus() no longer just notes the wish; it still refuses if
		// the control was disabled meanwhile.
		fFocusWanted = false;
		MakeFocus(true);
	}
}

void
BControl::WindowActivated(bool)
{
	if (IsFocus())
		Invalidate();
}

void
BControl::MakeFocus(bool focus)
{
	// A disabled control cannot gain the focus but can still lose it, which SetEnabled() relies
	// on.
	if (focus && !fEnabled)
		return;
	if (Window() == NULL) {
		fFocusWanted = focus;
		return;
	}
	// The window has moved the focus already when it tells the view that
	// lost it, so the mark is drawn again either way.
	BView::MakeFocus(focus);
	Invalidate();
}

void
BControl::KeyDown(const char* bytes, int32 numBytes)
{
	// Both keys are used up even when the control is disabled; other keys go on to BView.
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		if (fEnabled)
			Invoke();
		return;
	}
	BView::KeyDown(bytes, numBytes);
}

void
BControl::SetLabel(const char* label)
{
	if ((label == NULL && fLabel == NULL)
		|| (label != NULL && fLabel != NULL && strcmp(label, fLabel) == 0))
		return;
	free(fLabel);
	fLabel = label != NULL ? strdup(label) : NULL;
	Invalidate();
}

const char*
BControl::Label() const
{
	return fLabel;
}

void
BControl::SetValue(int32 value)
{
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
}

int32
BControl::Value() const
{
	return fValue;
}

void
BControl::SetValueNoUpdate(int32 value)
{
	fValue = value;
}

void
BControl::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	if (!enabled) {
		// Noted before the flag is removed, so that enabling again restores B_NAVIGABLE only to a
		// control that had it.
		fNavigable = (Flags() & B_NAVIGABLE) != 0;
		SetFlags(Flags() & ~B_NAVIGABLE);
		if (IsFocus())
			MakeFocus(false);
		// Ends a press in progress: the coming MouseUp() finds no tracking and does not invoke.
		fTracking = false;
	} else if (fNavigable) {
		SetFlags(Flags() | B_NAVIGABLE);
	}
	Invalidate();
}

bool
BControl::IsEnabled() const
{
	return fEnabled;
}

status_t
BControl::Invoke(BMessage* message)
{
	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;
	// Sending works on a copy, so the control's own message stays as it is for the next
	// invocation.
	BMessage copy(*message);
	return kit::SendInvocation(*this, copy, static_cast<BControl*>(this));
}

bool
BControl::IsTracking() const
{
	return fTracking;
}

void
BControl::SetTracking(bool tracking)
{
	fTracking = tracking;
}
