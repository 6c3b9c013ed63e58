/*
 * Builds the main window's controls and the menu of the secondary mouse button, and lists the
 * themes found on disk. The controls and menu items do not act themselves: they send commands that
 * the window carries out. The constructor reads the stored option and sets the shared flags
 * AutoSaved and Saved from it. The list is filled only on attachment, when there is a window to
 * take its messages.
 */
#include "MainView.h"

#include "BListViewCustom.h"
#include "CommandCodes.h"
#include "DravellGlobals.h"
#include "DravellItem.h"

#include <ThemeFolder.h>

#include <AppDefs.h>
#include <Bitmap.h>
#include <Button.h>
#include <Directory.h>
#include <Entry.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <ScrollView.h>
#include <String.h>
#include <TextView.h>
#include <TranslationUtils.h>
#include <Window.h>

#include <string.h>

MainView::MainView(BRect frame)
	:
	BView(frame, "MainView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	BString logoPath(DravellPath.Path());
	logoPath << "/logo";
	SetViewColor(0, 0, 0, 0);
	logo = BTranslationUtils::GetBitmap(logoPath.String());

	themeList = new BListViewCustom(BRect(0, 0, 145, 275).OffsetByCopy(10, 180), "Themes",
		B_SINGLE_SELECTION_LIST, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	themeList->SetInvocationMessage(new BMessage(MSG_THEME_ACTIVATE));
	themeList->SetSelectionMessage(new BMessage(MSG_THEME_SELECTED));
	AddChild(new BScrollView("Scroll Theme", themeList, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false,
		true, B_FANCY_BORDER));

	// The button has to name the list under "source", because the window ignores a theme command
	// without it.
	BMessage* activate = new BMessage(MSG_THEME_ACTIVATE);
	activate->AddPointer(kFieldSource, themeList);
	// Three buttons 130 wide in steps of 150 leave gaps of 20: their left edges are at 10, 160 and
	// 310, so Revert spans 310 to 440.
	BRect buttonFrame = BRect(0, 0, 130, 30).OffsetToCopy(10, 465);
	AddChild(new BButton(buttonFrame, "Activate", "Activate the Theme", activate));
	buttonFrame.OffsetBy(150, 0);
	AddChild(new BButton(buttonFrame, "Save", "Save current Theme",
		new BMessage(MSG_OPEN_SAVE_DIALOG)));
	buttonFrame.OffsetBy(150, 0);
	revertButton = new BButton(buttonFrame, "Revert", "Revert", new BMessage(MSG_REVERT));
	revertButton->SetEnabled(false);
	AddChild(revertButton);

	BRect descriptionFrame = BRect(0, 0, 220, 110).OffsetToCopy(200, 345);
	description = new BTextView(descriptionFrame, "Description",
		BRect(0, 0, descriptionFrame.Width(), descriptionFrame.Height()), B_FOLLOW_NONE,
		B_WILL_DRAW | B_NAVIGABLE);
	description->MakeEditable(false);
	description->MakeSelectable(false);
	AddChild(new BScrollView("scroll Description", description, B_FOLLOW_NONE, 0, false, true,
		B_PLAIN_BORDER));

	floatingMenu = new BPopUpMenu("FloatingMenu", false, false, B_ITEMS_IN_COLUMN);
	floatingMenu->SetFont(be_plain_font, B_FONT_ALL);
	BMenuItem* autoSave = new BMenuItem("Save current theme automatically",
		new BMessage(MSG_TOGGLE_AUTOSAVE));
	// With the option on, the first activation of the run captures the current look; with it off,
	// Saved is true from the start and nothing is captured.
	AutoSaved = ReadAutoSaveOption();
	if (AutoSaved) {
		autoSave->SetMarked(true);
		Saved = false;
	} else
		Saved = true;
	floatingMenu->AddItem(autoSave);
	floatingMenu->AddItem(new BMenuItem("Remove Deskbar icon",
		new BMessage(MSG_REMOVE_REPLICANT)));
	floatingMenu->AddItem(new BMenuItem("About Dravell", new BMessage(B_ABOUT_REQUESTED)));
}

MainView::~MainView()
{
	// The items outlive every use: an application thread has its own copy
	// of the path.
	for (int32 i = themeList->CountItems() - 1; i >= 0; i--)
		delete themeList->RemoveItem(i);
	delete floatingMenu;
	delete logo;
}

void
MainView::AttachedToWindow()
{
	AddThemeToList();
	// Posted, not handled at once: this runs inside the window's AddChild(mainView), before the
	// window has made prevView. The message also clears the description when the list is empty.
	BMessage selected(MSG_THEME_SELECTED);
	selected.AddPointer(kFieldSource, themeList);
	Window()->PostMessage(&selected);
}

void
MainView::Draw(BRect)
{
	MovePenTo(90, 0);
	if (logo != NULL)
		DrawBitmap(logo);
}

void
MainView::MouseDown(BPoint where)
{
	MakeFocus(true);
	// The buttons of this click; asking the mouse now would miss a click
	// already released.
	int32 buttons = 0;
	BMessage* message = Window()->CurrentMessage();
	if (message == NULL || message->FindInt32("buttons", &buttons) != B_OK) {
		BPoint location;
		uint32 held;
		GetMouse(&location, &held, true);
		buttons = (int32)held;
	}
	if ((buttons & B_SECONDARY_MOUSE_BUTTON) == 0)
		return;
	// Go() needs screen coordinates. With these flags it waits and returns the chosen item, or
	// NULL when the menu closes without a choice, and leaves the sending of the item's message to
	// the lines below.
	ConvertToScreen(&where);
	BMenuItem* chosen = floatingMenu->Go(where, false, false, false);
	if (chosen != NULL && chosen->Message() != NULL)
		Window()->PostMessage(chosen->Message());
}

void
MainView::AddThemeToList()
{
	BString folderPath(DravellPath.Path());
	folderPath << kThemesFolder;
	BDirectory folder(folderPath.String());
	// From last to first, so that a removal does not shift the items still to be removed.
	for (int32 i = themeList->CountItems() - 1; i >= 0; i--)
		delete themeList->RemoveItem(i);
	folder.Rewind();
	BEntry entry;
	while (folder.GetNextEntry(&entry, false) == B_OK) {
		BPath path;
		entry.GetPath(&path);
		if (strcmp(path.Leaf(), kReservedThemeName) == 0)
			continue;
		themeList->AddItem(new DravellItem(path.Leaf(), path.Path()));
	}
	themeList->Select(0);
	themeList->MakeFocus(true);
}
