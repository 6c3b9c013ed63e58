/*
 * Pairs a drawn label with a child text field and passes text, focus and enabled state on to that
 * child. The divider splits the width between the two, and _FieldFrame() derives the field's
 * bordered box from it for the constructor, Draw() and SetDivider(). The border is drawn by the
 * control and not by the field, so a change of focus has to redraw the control as well.
 */
#include <TextControl.h>

#include <Message.h>
#include <Window.h>

#include <ControlLook.h>
#include <TextInput.h>

#include <math.h>
#include <algorithm>

using namespace kit::look;

namespace {

// The field's frame lies two pixels outside the text view, which keeps a
// pixel around its one line.
const float kBorder = 2;
const float kPadding = 1;

}	// namespace

float
BTextControl::_FieldHeight()
{
	font_height height;
	be_plain_font->GetHeight(&height);
	return ceilf(height.ascent + height.descent + height.leading) + 2 * (kBorder + kPadding);
}

BRect
BTextControl::_Grown(BRect frame)
{
	float needed = _FieldHeight();
	// BRect's Height() is bottom minus top, one less than the rows covered: a frame from 0 to 9
	// has 10 rows, and a needed height of 19 moves its bottom to 18.
	if (frame.Height() + 1 < needed)
		frame.bottom = frame.top + needed - 1;
	return frame;
}

BTextControl::BTextControl(BRect frame, const char* name, const char* label,
	const char* initialText, BMessage* message, uint32 resizingMode, uint32 flags)
	:
	BControl(_Grown(frame), name, label, message, resizingMode, flags & ~B_NAVIGABLE),
	fField(NULL),
	fModificationMessage(NULL),
	fLabelAlignment(B_ALIGN_LEFT),
	fDivider(label != NULL && label[0] != '\0' ? ceilf(StringWidth(label)) + 6 : 0)
{
	BRect field = _FieldFrame().InsetByCopy(kBorder, kBorder);
	// The field is the tab stop, so B_NAVIGABLE was taken from the control and is passed on here
	// if the caller asked for it.
	fField = new kit::TextInput(field, this, B_WILL_DRAW | (flags & B_NAVIGABLE));
	fField->SetText(initialText);
	AddChild(fField);
}

BTextControl::~BTextControl()
{
	delete fModificationMessage;
}

BRect
BTextControl::_FieldFrame() const
{
	BRect bounds = Bounds();
	float height = _FieldHeight();
	// Centred: 30 rows and a field of 19 leave 11, so the top is 5 and the bottom 23.
	float top = floorf((bounds.Height() + 1 - height) / 2);
	return BRect(bounds.left + fDivider, top, bounds.right, top + height - 1);
}

void
BTextControl::AttachedToWindow()
{
	BControl::AttachedToWindow();
	fField->SetViewColor(IsEnabled() ? kDocument : kPanel);
}

void
BTextControl::Draw(BRect)
{
	BRect field = _FieldFrame();
	bool focused = fField->IsFocus() && Window()->IsActive();
	DrawBorder(this, field, B_FANCY_BORDER, focused);

	const char* label = Label();
	if (label == NULL || fDivider <= 0)
		return;
	font_height height;
	GetFontHeight(&height);
	float width = StringWidth(label);
	float x = 0;
	// With a divider of 60 and a label 40 wide, x is 16 when aligned right and 10 when centred.
	if (fLabelAlignment == B_ALIGN_RIGHT)
		x = fDivider - 4 - width;
	else if (fLabelAlignment == B_ALIGN_CENTER)
		x = floorf((fDivider - width) / 2);
	float baseline = field.top + kBorder + kPadding + ceilf(height.ascent);
	SetDrawingMode(B_OP_OVER);
	SetHighColor(IsEnabled() ? kLabel : kDisabledLabel);
	DrawString(label, BPoint(x, baseline));
	SetDrawingMode(B_OP_COPY);
}

void
BTextControl::MouseDown(BPoint)
{
	if (IsEnabled())
		fField->MakeFocus(true);
}

void
BTextControl::MakeFocus(bool focus)
{
	fField->MakeFocus(focus);
}

void
BTextControl::SetEnabled(bool enabled)
{
	if (enabled == IsEnabled())
		return;
	BControl::SetEnabled(enabled);
	fField->MakeEditable(enabled);
	fField->MakeSelectable(enabled);
	fField->SetViewColor(enabled ? kDocument : kPanel);
	if (enabled)
		fField->SetFlags(fField->Flags() | B_NAVIGABLE);
	else {
		if (fField->IsFocus())
			fField->MakeFocus(false);
		fField->SetFlags(fField->Flags() & ~B_NAVIGABLE);
	}
	fField->Invalidate();
}

void
BTextControl::SetText(const char* text)
{
	// Text set here sends no modification message; TextInput sends one only from its KeyDown().
	fField->SetText(text);
}

const char*
BTextControl::Text() const
{
	return fField->Text();
}

BTextView*
BTextControl::TextView() const
{
	return fField;
}

void
BTextControl::SetModificationMessage(BMessage* message)
{
	// Setting the message already held must not delete it.
	if (message != fModificationMessage)
		delete fModificationMessage;
	fModificationMessage = message;
}

BMessage*
BTextControl::ModificationMessage() const
{
	return fModificationMessage;
}

void
BTextControl::SetAlignment(alignment label, alignment text)
{
	fLabelAlignment = label;
	fField->SetAlignment(text);
	Invalidate();
}

void
BTextControl::GetAlignment(alignment* label, alignment* text) const
{
	if (label != NULL)
		*label = fLabelAlignment;
	if (text != NULL)
		*text = fField->Alignment();
}

void
BTextControl::SetDivider(float position)
{
	fDivider = std::max(0.0f, position);
	BRect field = _FieldFrame().InsetByCopy(kBorder, kBorder);
	fField->MoveTo(field.LeftTop());
	fField->ResizeTo(field.Width(), field.Height());
	// The text rectangle is in the field's own coordinates and leaves one pixel on each side, as
	// at construction.
	fField->SetTextRect(BRect(1, 1, field.Width() - 1, field.Height() - 1));
	Invalidate();
}

float
BTextControl::Divider() const
{
	return fDivider;
}
