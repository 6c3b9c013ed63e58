/*
 * Holds the state of one menu entry, measures and draws it, and sends its message. An item has no
 * view of its own: fonts, colors and drawing go through fMenu, so measuring and drawing need a
 * menu, while the setters also work without one. The setters store the new value first and then
 * tell the menu, if there is one, what to redraw.
 */
#include <MenuItem.h>

#include <Menu.h>
#include <Message.h>

#include <ControlLook.h>
#include <Invocation.h>

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

using namespace kit::look;

namespace {

// Room left of the label for the check mark, between the label and the
// shortcut, right of the shortcut, and above and below the content.
const float kMarkRoom = 20;
const float kShortcutGap = 20;
const float kRightMargin = 10;
const float kPadding = 2;

}	// namespace

BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
	:
	BInvoker(message, NULL, NULL),
	fLabel(strdup(label != NULL ? label : "")),
	fMenu(NULL),
	fShortcut(shortcut),
	fModifiers(shortcut != 0 ? modifiers : 0),
	fEnabled(true),
	fMarked(false),
	fSelected(false)
{
}

BMenuItem::~BMenuItem()
{
	free(fLabel);
}

void
BMenuItem::_SetMenu(BMenu* menu)
{
	fMenu = menu;
}

void
BMenuItem::SetLabel(const char* label)
{
	free(fLabel);
	// The width of the item depends on its label, so this goes through the menu's _Invalidate()
	// and not just a redraw of fFrame, as a change of the enabled state does.
	fLabel = strdup(label != NULL ? label : "");
	if (fMenu != NULL)
		fMenu->_Invalidate();
}

const char*
BMenuItem::Label() const
{
	return fLabel;
}

void
BMenuItem::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	if (fMenu != NULL)
		fMenu->Invalidate(fFrame);
}

bool
BMenuItem::IsEnabled() const
{
	// The item's own flag stays apart from the menu's, so enabling the menu again brings back each
	// item's earlier state.
	return fEnabled && (fMenu == NULL || fMenu->IsEnabled());
}

void
BMenuItem::SetMarked(bool marked)
{
	if (marked == fMarked)
		return;
	fMarked = marked;
	if (fMenu != NULL) {
		fMenu->Invalidate(fFrame);
		// Only marking is reported to the menu, and only after fMarked is set. Unmarking an item
		// therefore never starts another round of unmarking.
		if (marked)
			fMenu->_MarkChanged(this);
	}
}

bool
BMenuItem::IsMarked() const
{
	return fMarked;
}

void
BMenuItem::SetShortcut(char shortcut, uint32 modifiers)
{
	fShortcut = shortcut;
	fModifiers = shortcut != 0 ? modifiers : 0;
	if (fMenu != NULL)
		fMenu->_Invalidate();
}

char
BMenuItem::Shortcut(uint32* modifiers) const
{
	if (modifiers != NULL)
		*modifiers = fModifiers;
	return fShortcut;
}

BMenu*
BMenuItem::Menu() const
{
	return fMenu;
}

BRect
BMenuItem::Frame() const
{
	return fFrame;
}

bool
BMenuItem::IsSelected() const
{
	return fSelected;
}

status_t
BMenuItem::Invoke(BMessage* message)
{
	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;
	// "index" goes into a copy, so invoking twice does not pile up fields in the item's own
	// message.
	BMessage copy(*message);
	if (fMenu != NULL)
		copy.AddInt32("index", fMenu->IndexOf(this));
	return kit::SendInvocation(*this, copy, static_cast<BMenuItem*>(this));
}

// An empty buffer means no shortcut, which callers test by its first character. The cast keeps
// toupper() away from negative values where char is signed.
void
BMenuItem::_ShortcutText(char* buffer, size_t size) const
{
	buffer[0] = '\0';
	if (fShortcut == 0)
		return;
	// The command key is the one the keyboard marks Alt.
	snprintf(buffer, size, "%s%s%s%s%c", (fModifiers & B_SHIFT_KEY) ? "Shift+" : "",
		(fModifiers & B_CONTROL_KEY) ? "Ctrl+" : "",
		(fModifiers & B_OPTION_KEY) ? "Opt+" : "", "Alt+", toupper((uint8)fShortcut));
}

// For a label 50 wide and a shortcut 40 wide the width is 20 + 50 + 20 + 40 + 10 = 140; without a
// shortcut the gap goes too, leaving 80.
void
BMenuItem::_PreferredSize(float* width, float* height)
{
	float contentWidth, contentHeight;
	GetContentSize(&contentWidth, &contentHeight);
	char shortcut[40];
	_ShortcutText(shortcut, sizeof(shortcut));
	float shortcutWidth = shortcut[0] != '\0' ? kShortcutGap + ceilf(fMenu->StringWidth(shortcut))
		: 0;
	*width = kMarkRoom + contentWidth + shortcutWidth + kRightMargin;
	*height = contentHeight + 2 * kPadding;
}

void
BMenuItem::GetContentSize(float* width, float* height)
{
	font_height fontHeight;
	fMenu->GetFontHeight(&fontHeight);
	if (width != NULL)
		*width = ceilf(fMenu->StringWidth(fLabel));
	if (height != NULL)
		*height = ceilf(fontHeight.ascent + fontHeight.descent + fontHeight.leading);
}

void
BMenuItem::DrawContent()
{
	fMenu->SetHighColor(IsEnabled() ? kLabel : kDisabledLabel);
	fMenu->DrawString(fLabel);
}

void
BMenuItem::Highlight(bool highlighted)
{
	fSelected = highlighted;
	if (fMenu != NULL)
		fMenu->Invalidate(fFrame);
}

void
BMenuItem::Draw()
{
	BMenu* menu = fMenu;
	bool highlighted = fSelected && IsEnabled();
	menu->SetDrawingMode(B_OP_COPY);
	menu->SetHighColor(highlighted ? kMenuSelection : kMenu);
	menu->FillRect(fFrame);

	font_height fontHeight;
	menu->GetFontHeight(&fontHeight);
	float contentHeight;
	GetContentSize(NULL, &contentHeight);
	// Height() is one less than the number of pixel rows. A frame from 0 to 17 has 18 rows, so
	// content 14 high starts at row 2.
	float top = floorf(fFrame.top + (fFrame.Height() + 1 - contentHeight) / 2);
	float baseline = top + ceilf(fontHeight.ascent);
	rgb_color ink = IsEnabled() ? kLabel : kDisabledLabel;

	if (fMarked) {
		// A check mark: a short stroke down and a long one up, two pixels
		// thick.
		float x = fFrame.left + 6;
		float y = floorf(top + contentHeight / 2);
		menu->SetHighColor(ink);
		// The second pass, one pixel lower, gives the thickness. The mark ends 15 pixels from the
		// left edge, inside kMarkRoom.
		for (float dy = 0; dy < 2; dy++) {
			menu->StrokeLine(BPoint(x, y - 1 + dy), BPoint(x + 3, y + 2 + dy));
			menu->StrokeLine(BPoint(x + 3, y + 2 + dy), BPoint(x + 9, y - 4 + dy));
		}
	}

	menu->SetDrawingMode(B_OP_OVER);
	menu->MovePenTo(fFrame.left + kMarkRoom, baseline);
	DrawContent();
	char shortcut[40];
	_ShortcutText(shortcut, sizeof(shortcut));
	if (shortcut[0] != '\0') {
		// DrawContent() is virtual and may leave another high color, so the ink is set again.
		menu->SetHighColor(ink);
		float width = menu->StringWidth(shortcut);
		menu->DrawString(shortcut, BPoint(fFrame.right - kRightMargin - width, baseline));
	}
	menu->SetDrawingMode(B_OP_COPY);
}

