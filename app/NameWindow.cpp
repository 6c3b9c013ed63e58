/*
 * Checks a typed theme name and passes it to the owner window as a message. _Confirm tests in
 * order for an empty name, an invalid name and an existing theme, and a refusal leaves the dialog
 * open for another try. An accepted name or Cancel closes the dialog.
 */
#include "NameWindow.h"

#include "CommandCodes.h"
#include "DravellGlobals.h"
#include "NameView.h"

#include <ThemeFolder.h>
#include <ThemeName.h>

#include <Alert.h>
#include <Directory.h>
#include <Entry.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>
#include <String.h>
#include <TextControl.h>

#include <string.h>

NameWindow::NameWindow(BRect frame, BWindow* owner)
	:
	BWindow(frame, "Dravell", B_MODAL_WINDOW, B_NOT_MOVABLE | B_NOT_RESIZABLE,
		B_CURRENT_WORKSPACE),
	owner(owner)
{
	nameView = new NameView(Bounds());
	AddChild(nameView);
}

void
NameWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case MSG_NAME_CONFIRM:
			_Confirm();
			break;
		case MSG_NAME_CANCEL:
			Lock();
			Quit();
			break;
		default:
			BWindow::MessageReceived(message);
			break;
	}
}

void
NameWindow::_Confirm()
{
	BString typed(nameView->nameControl->Text());
	const char* name = typed.String();
	if (name[0] == '\0') {
		(new BAlert("", "You have to give a name to the Theme", "Ok", NULL, NULL,
			B_WIDTH_AS_USUAL, B_INFO_ALERT))->Go();
		return;
	}
	// The name becomes one folder inside Themes, which a save replaces
	// whole: "/", "." and ".." would reach other folders.
	if (!IsValidThemeName(name)) {
		(new BAlert("", "A Theme name cannot contain \"/\", nor be \".\" or \"..\"", "Ok",
			NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT))->Go();
		nameView->nameControl->MakeFocus(true);
		return;
	}
	if (!_MayOverwrite(name)) {
		nameView->nameControl->MakeFocus(true);
		return;
	}

	BMessage save(MSG_SAVE_THEME);
	save.AddString(kFieldSaveName, name);
	// Must come before Quit(), which, called on the window's own thread, destroys the window and
	// does not return.
	BMessenger(owner).SendMessage(&save);
	Lock();
	Quit();
}

// Looks for an entry with exactly this name, upper and lower case being different. A missing
// Themes folder yields no entries and so no question.
bool
NameWindow::_MayOverwrite(const char* name)
{
	BString folderPath(DravellPath.Path());
	folderPath << kThemesFolder;
	BDirectory folder(folderPath.String());
	folder.Rewind();
	BEntry entry;
	while (folder.GetNextEntry(&entry, false) == B_OK) {
		BPath path;
		entry.GetPath(&path);
		if (path.Leaf() == NULL || strcmp(path.Leaf(), name) != 0)
			continue;
		BAlert* question = new BAlert("",
			"A Theme with the same name already exist !\nWanna overwrite it ?", "Yes", "No",
			NULL, B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
		question->SetShortcut(0, B_ESCAPE);
		// Go() waits and returns the index of the button pressed: 0 for "Yes", 1 for "No".
		if (question->Go() == 1)
			return false;
	}
	return true;
}
