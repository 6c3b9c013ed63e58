/*
 * Shows a label whose colour follows the mouse and launches the address on a press. Every change
 * of look goes through _Restyle, which sets cursor, font and colour and then writes the label
 * again.
 */
#include "linkView.h"

#include <Cursor.h>
#include <Errors.h>
#include <Font.h>
#include <Roster.h>
#include <Window.h>

#include <stdio.h>

namespace {

const rgb_color kNormalColor = { 255, 0, 0, 255 };
const rgb_color kHoverColor = { 0, 0, 255, 255 };
const float kFontSize = 14;

}	// namespace

linkView::linkView(BRect frame, const char* url, const char* label, BRect textRect)
	:
	BTextView(frame, "linkView", textRect, B_FOLLOW_ALL, B_WILL_DRAW),
	label(label),
	url(url)
{
	_Restyle(kNormalColor);
	MakeEditable(false);
	MakeSelectable(false);
}

linkView::~linkView()
{
}

void
linkView::MouseMoved(BPoint where, uint32 transit, const BMessage*)
{
	printf("voila ou je move : (%g,%g)\n", where.x, where.y);
	if (transit == B_ENTERED_VIEW)
		_Restyle(kHoverColor);
	else if (transit == B_EXITED_VIEW)
		_Restyle(kNormalColor);
}

void
linkView::MouseUp(BPoint where)
{
	printf("voila ou je passe : (%g,%g)\n", where.x, where.y);
	if (Bounds().Contains(where))
		_Restyle(kHoverColor);
}

void
linkView::MouseDown(BPoint where)
{
	SelectAll();
	// Draws the selected label now, before the launch, rather than after this handler returns.
	if (BWindow* window = Window())
		window->UpdateIfNeeded();
	// The address of `url` serves as an argument array of one entry. An application that is
	// already running counts as success below.
	status_t status = be_roster->Launch("text/html", 1, &url);
	if (status != B_OK && status != B_ALREADY_RUNNING)
		printf("It do not work \n");
	BTextView::MouseDown(where);
}

void
linkView::_Restyle(rgb_color color)
{
	BCursor cursor(B_HAND_CURSOR);
	SetViewCursor(&cursor);
	BFont font(be_plain_font);
	font.SetSize(kFontSize);
	SetFontAndColor(&font, B_FONT_ALL, &color);
	// SetText replaces the old text, so repeated restyling still leaves a single label.
	SetText(label);
}
