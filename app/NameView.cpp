/*
 * Lays out the save dialog; the Save button and Enter in the name field send the same
 * MSG_NAME_CONFIRM, so both lead to one check.
 */
#include "NameView.h"

#include "CommandCodes.h"

#include <Button.h>
#include <Message.h>
#include <TextControl.h>

NameView::NameView(BRect frame)
	:
	BView(frame, "MainView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(0, 0, 0, 0);

	BRect buttonFrame = BRect(0, 0, 80, 30).OffsetByCopy(20, 50);
	AddChild(new BButton(buttonFrame, "Cancel", "Cancel", new BMessage(MSG_NAME_CANCEL)));
	buttonFrame.OffsetBy(180, 0);
	BButton* save = new BButton(buttonFrame, "Save", "Save", new BMessage(MSG_NAME_CONFIRM));
	save->MakeDefault(true);
	AddChild(save);

	nameControl = new BTextControl(BRect(0, 0, 275, 10).OffsetToCopy(10, 10), "Save Name", NULL,
		NULL, new BMessage(MSG_NAME_CONFIRM));
	AddChild(nameControl);
}

void
NameView::AttachedToWindow()
{
	// Focus can be given only once the view has a window, hence not in the constructor.
	nameControl->MakeFocus(true);
}
