// The save dialog as the main window makes it.

#include "CommandCodes.h"
#include "NameView.h"
#include "NameWindow.h"

#include <Button.h>
#include <Message.h>
#include <TextControl.h>
#include <TextView.h>

#include <gtest/gtest.h>

namespace {

// Builds the dialog without showing it and checks the window, its view, the buttons and the name
// field in turn.
TEST(NameWindowLayoutTest, TheDialogHoldsTheFieldAndTwoButtons)
{
	// The main window's corner (286, 133) moved by 75 each way, which gives (361, 208).
	BRect frame = BRect(0, 0, 300, 100).OffsetByCopy(361, 208);
	NameWindow* dialog = new NameWindow(frame, NULL);
	EXPECT_STREQ(dialog->Title(), "Dravell");
	EXPECT_EQ(dialog->Type(), B_MODAL_WINDOW);
	EXPECT_EQ(dialog->Flags(), (uint32)(B_NOT_MOVABLE | B_NOT_RESIZABLE));
	EXPECT_EQ(dialog->Frame(), frame);

	NameView* view = dialog->nameView;
	ASSERT_EQ(dialog->ChildAt(0), view);
	EXPECT_STREQ(view->Name(), "MainView");
	EXPECT_EQ(view->Frame(), BRect(0, 0, 300, 100));
	EXPECT_EQ(view->ResizingMode(), (uint32)B_FOLLOW_ALL_SIDES);
	EXPECT_EQ(view->ViewColor(), make_color(0, 0, 0, 0));

	struct Expected {
		const char* name;
		BRect frame;
		uint32 command;
		bool isDefault;
	} buttons[] = { { "Cancel", BRect(20, 50, 100, 80), MSG_NAME_CANCEL, false },
		{ "Save", BRect(200, 50, 280, 80), MSG_NAME_CONFIRM, true } };
	for (const Expected& entry : buttons) {
		SCOPED_TRACE(entry.name);
		// NULL if the view is missing or is not a button.
		BButton* button = dynamic_cast<BButton*>(view->FindView(entry.name));
		ASSERT_NE(button, nullptr);
		EXPECT_STREQ(button->Label(), entry.name);
		EXPECT_EQ(button->Frame(), entry.frame);
		EXPECT_EQ(button->Command(), entry.command);
		EXPECT_EQ(button->IsDefault(), entry.isDefault);
		EXPECT_EQ(button->ResizingMode(), (uint32)(B_FOLLOW_LEFT | B_FOLLOW_TOP));
		EXPECT_EQ(button->Flags() & 0xffff0000u, B_WILL_DRAW | B_NAVIGABLE);
	}
	// The window's own record of the default button must agree with the button's IsDefault().
	EXPECT_EQ(dialog->DefaultButton(), view->FindView("Save"));

	BTextControl* field = view->nameControl;
	EXPECT_STREQ(field->Name(), "Save Name");
	EXPECT_EQ(field->Label(), nullptr);
	EXPECT_STREQ(field->Text(), "");
	// The same command as the Save button's, so Enter in the field confirms the name.
	EXPECT_EQ(field->Command(), MSG_NAME_CONFIRM);
	EXPECT_EQ(field->Frame().LeftTop(), BPoint(10, 10));
	// The height is left unchecked, since a text control fits it to its font.
	EXPECT_EQ(field->Frame().Width(), 275);
	// The keys go to the text view inside the control, not to the control itself, so typing works
	// as soon as the dialog opens.
	EXPECT_EQ(dialog->CurrentFocus(), static_cast<BView*>(field->TextView()));
	// Destroys the dialog together with its views.
	dialog->Quit();
}

}	// namespace
