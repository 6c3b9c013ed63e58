/*
 * A menu item without a label that stays disabled and draws itself as an engraved line.
 */
#include <SeparatorItem.h>

#include <Menu.h>

#include <ControlLook.h>

#include <math.h>

using namespace kit::look;

BSeparatorItem::BSeparatorItem()
	:
	BMenuItem("", NULL)
{
	// Calls the base class by name, because this class's own SetEnabled() ignores every request.
	BMenuItem::SetEnabled(false);
}

BSeparatorItem::~BSeparatorItem()
{
}

void
BSeparatorItem::SetEnabled(bool)
{
}

void
BSeparatorItem::GetContentSize(float* width, float* height)
{
	if (width != NULL)
		*width = 0;
	if (height != NULL)
		*height = 4;
}

void
BSeparatorItem::Draw()
{
	BMenu* menu = Menu();
	BRect frame = Frame();
	menu->SetDrawingMode(B_OP_COPY);
	menu->SetHighColor(kMenu);
	menu->FillRect(frame);
	// The shadow line with the shine line one pixel below it gives the engraved look.
	float y = floorf((frame.top + frame.bottom) / 2);
	menu->SetHighColor(kShadow);
	menu->StrokeLine(BPoint(frame.left + 4, y), BPoint(frame.right - 4, y));
	menu->SetHighColor(kShine);
	menu->StrokeLine(BPoint(frame.left + 4, y + 1), BPoint(frame.right - 4, y + 1));
}
