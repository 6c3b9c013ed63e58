/*
 * Draws one text row of a list with the geometry that Update() works out from the font, so
 * Update() has to run before DrawItem() for the baseline to be right.
 */
#include <StringItem.h>

#include <Font.h>
#include <View.h>

#include <ControlLook.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>

using namespace kit::look;

namespace {

const float kTextInset = 4;
const float kLevelIndent = 10;

}	// namespace

BStringItem::BStringItem(const char* text, uint32 outlineLevel, bool expanded)
	:
	BListItem(outlineLevel, expanded),
	fText(text != NULL ? strdup(text) : NULL),
	fBaselineOffset(0)
{
}

BStringItem::~BStringItem()
{
	free(fText);
}

void
BStringItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	rgb_color background = IsSelected() ? kSelection : owner->ViewColor();
	// An unselected row is filled only on a complete redraw; otherwise the text goes over what is
	// there.
	if (IsSelected() || complete) {
		owner->SetDrawingMode(B_OP_COPY);
		owner->SetHighColor(background);
		owner->FillRect(frame);
	}
	if (fText == NULL)
		return;
	owner->SetDrawingMode(B_OP_OVER);
	owner->SetHighColor(IsEnabled() ? kLabel : kDisabledLabel);
	// At outline level 2 the text starts 4 + 2 * 10 = 24 pixels from the frame's left.
	owner->DrawString(fText, BPoint(frame.left + kTextInset + OutlineLevel() * kLevelIndent,
		frame.top + fBaselineOffset));
	owner->SetDrawingMode(B_OP_COPY);
}

void
BStringItem::SetText(const char* text)
{
	free(fText);
	fText = text != NULL ? strdup(text) : NULL;
}

const char*
BStringItem::Text() const
{
	return fText;
}

void
BStringItem::Update(BView* owner, const BFont* font)
{
	font_height height;
	font->GetHeight(&height);
	SetWidth(owner->Bounds().Width());
	// Ascent 9.3, descent 2.4 and leading 0.5 give a height of 13 + 2 = 15 and a baseline at 11.
	SetHeight(ceilf(height.ascent + height.descent + height.leading) + 2);
	fBaselineOffset = 1 + ceilf(height.ascent);
}

float
BStringItem::BaselineOffset() const
{
	return fBaselineOffset;
}
