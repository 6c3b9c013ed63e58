/*
 * Draws a push button and turns a mouse press and release into an invocation. The control's value
 * doubles as the pressed look: MouseDown() starts tracking and sets it, MouseMoved() switches it
 * as the pointer leaves and returns, and MouseUp() clears it and invokes if released inside.
 * fIsDefault is kept in step with the window's default button.
 */
#include <Button.h>

#include <Window.h>

#include <ControlLook.h>

#include <math.h>

#include <algorithm>

using namespace kit::look;

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	:
	BControl(frame, name, label, message, resizingMode, flags),
	fIsDefault(false)
{
}

BButton::~BButton()
{
}

void
BButton::AttachedToWindow()
{
	BControl::AttachedToWindow();
	// The window forgets its default button when the button leaves it; the
	// flag stays, so the button is default again in its next window.
	if (fIsDefault)
		Window()->SetDefaultButton(this);
}

void
BButton::Draw(BRect)
{
	uint32 flags = 0;
	if (!IsEnabled())
		flags |= kDisabled;
	if (Value() != B_CONTROL_OFF)
		flags |= kPressed;
	if (fIsDefault)
		flags |= kDefault;
	BRect bounds = Bounds();
	DrawButtonFrame(this, bounds, flags);

	const char* label = Label();
	if (label == NULL || label[0] == '\0')
		return;
	font_height height;
	GetFontHeight(&height);
	float width = StringWidth(label);
	// Adding 0.5 before floorf() rounds to a whole pixel: a 40 wide label in bounds 74 wide starts
	// at floor(17 + 0.5) = 17.
	float x = floorf(bounds.left + (bounds.Width() - width) / 2 + 0.5f);
	float y = floorf(bounds.top + (bounds.Height() - (height.ascent + height.descent)) / 2
		+ height.ascent + 0.5f);
	SetDrawingMode(B_OP_OVER);
	SetHighColor(IsEnabled() ? kLabel : kDisabledLabel);
	DrawString(label, BPoint(x, y));
	// The focus mark shows only in the active window, which is why BControl redraws a focused
	// control when its window's activation changes.
	if (IsFocus() && Window()->IsActive()) {
		SetHighColor(kNavigation);
		StrokeLine(BPoint(x, y + 2), BPoint(x + width - 1, y + 2));
	}
	SetDrawingMode(B_OP_COPY);
}

void
BButton::MouseDown(BPoint)
{
	if (!IsEnabled())
		return;
	SetTracking(true);
	SetValue(B_CONTROL_ON);
	// Keeps pointer events coming while the button is held, even outside the view; otherwise a
	// release elsewhere would leave the button tracking.
	SetMouseEventMask(B_POINTER_EVENTS);
}

void
BButton::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!IsTracking())
		return;
	SetValue(Bounds().Contains(where) ? B_CONTROL_ON : B_CONTROL_OFF);
}

void
BButton::MouseUp(BPoint where)
{
	if (!IsTracking())
		return;
	// Tracking and the pressed look end before the message goes out, whether or not the release
	// was inside.
	SetTracking(false);
	SetValue(B_CONTROL_OFF);
	if (IsEnabled() && Bounds().Contains(where))
		Invoke();
}

void
BButton::MakeDefault(bool isDefault)
{
	if (isDefault == fIsDefault)
		return;
	// Set before the window is told, so that a call back into MakeDefault() with the same value
	// stops at the check above.
	fIsDefault = isDefault;
	Invalidate();
	BWindow* window = Window();
	if (window == NULL)
		return;
	// Gives up the window's default only if it is still this button, so another button that took
	// over keeps it.
	if (isDefault)
		window->SetDefaultButton(this);
	else if (window->DefaultButton() == this)
		window->SetDefaultButton(NULL);
}

bool
BButton::IsDefault() const
{
	return fIsDefault;
}

void
BButton::GetPreferredSize(float* width, float* height)
{
	font_height fontHeight;
	GetFontHeight(&fontHeight);
	const char* label = Label();
	float labelWidth = label != NULL ? StringWidth(label) : 0;
	// A 40 wide label would need 60 and gets the minimum of 75; a 60 wide one gets 80.
	if (width != NULL)
		*width = std::max(75.0f, ceilf(labelWidth) + 20);
	if (height != NULL)
		*height = ceilf(fontHeight.ascent + fontHeight.descent) + 11;
}
