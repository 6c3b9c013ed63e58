/*
 * Carries out the program's commands on the window's own thread. MessageReceived picks the method
 * for a command; the theme commands read the selected item from the list in mainView and then
 * update the description and prevView, or start the theme. Captures run here and hold the window
 * until they end, while applying a theme goes to a separate thread. The flag Saved links the
 * methods: _Activate captures the look only while it is false.
 */
#include "MainWindow.h"

#include "BListViewCustom.h"
#include "CommandCodes.h"
#include "DravellGlobals.h"
#include "DravellItem.h"
#include "MainView.h"
#include "NameWindow.h"
#include "PrevView.h"
#include "ThemeApplyThread.h"

#include <ThemeCapture.h>
#include <ThemeFolder.h>

#include <AppDefs.h>
#include <Application.h>
#include <Bitmap.h>
#include <Button.h>
#include <Deskbar.h>
#include <File.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <TextView.h>
#include <TranslationUtils.h>

#include <string.h>

#include <vector>

namespace {

BString
ThemeFolderPath(const char* name)
{
	BString path(DravellPath.Path());
	path << kThemesFolder << "/" << name;
	return path;
}

}	// namespace

MainWindow::MainWindow(BRect frame)
	:
	BWindow(frame, "Dravell", B_TITLED_WINDOW, B_NOT_RESIZABLE | B_NOT_ZOOMABLE,
		B_CURRENT_WORKSPACE),
	nameWindow(NULL)
{
	mainView = new MainView(Bounds());
	AddChild(mainView);
	prevView = new PrevView(BRect(0, 0, 213, 160).OffsetByCopy(210, 180));
	AddChild(prevView);
}

void
MainWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case MSG_THEME_SELECTED:
			_ShowSelected(message);
			break;
		case MSG_THEME_ACTIVATE:
			_Activate(message);
			break;
		case MSG_OPEN_SAVE_DIALOG:
			_OpenSaveDialog();
			break;
		case MSG_SAVE_THEME:
			_SaveNamed(message);
			break;
		case MSG_REVERT:
			_Revert();
			break;
		case MSG_TOGGLE_AUTOSAVE:
			_ToggleAutoSave();
			break;
		case MSG_REMOVE_REPLICANT:
			_RemoveReplicants();
			break;
		case B_ABOUT_REQUESTED:
			_ShowAbout(message);
			break;
		default:
			BWindow::MessageReceived(message);
			break;
	}
}

bool
MainWindow::QuitRequested()
{
	WriteAutoSaveOption(AutoSaved);
	be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}

status_t
MainWindow::SaveTheme(BString name)
{
	BString themes(DravellPath.Path());
	themes << kThemesFolder;
	return CaptureTheme(themes.String(), name, this);
}

BListViewCustom*
MainWindow::_SourceList(BMessage* message) const
{
	// The pointer is compared, never followed, before it is known to be
	// the list: a message from elsewhere may carry anything.
	void* source = NULL;
	if (message->FindPointer(kFieldSource, &source) != B_OK)
		return NULL;
	BListViewCustom* list = mainView->themeList;
	return source == static_cast<BListView*>(list) ? list : NULL;
}

void
MainWindow::_ShowSelected(BMessage* message)
{
	BListViewCustom* list = _SourceList(message);
	if (list == NULL)
		return;
	// With no selection CurrentSelection() gives -1 and ItemAt() gives NULL, as happens when there
	// are no themes.
	DravellItem* item = dynamic_cast<DravellItem*>(list->ItemAt(list->CurrentSelection(0)));
	if (item == NULL) {
		mainView->description->SetText("");
		prevView->SetPicture(NULL);
		return;
	}

	BString descriptionPath(item->themePath);
	descriptionPath << kDescriptionPath;
	BFile file(descriptionPath.String(), B_READ_ONLY);
	off_t size = 0;
	if (file.InitCheck() != B_OK || file.GetSize(&size) != B_OK || size < 0)
		mainView->description->SetText("No description available");
	else {
		// The extra byte keeps the buffer non-empty for a file of size 0. Only the bytes really
		// read are shown: a file of 21 bytes gets a buffer of 22 and a text of 21, and a failed
		// read, with its negative length, an empty text.
		std::vector<char> text((size_t)size + 1, '\0');
		ssize_t length = file.Read(text.data(), (size_t)size);
		mainView->description->SetText(text.data(), length > 0 ? (int32)length : 0);
	}

	BString previewPath(item->themePath);
	previewPath << kPreviewPath;
	// Frees the old bitmap before the new one is decoded; if decoding yields NULL, the placeholder
	// stays.
	prevView->SetPicture(NULL);
	prevView->SetPicture(BTranslationUtils::GetBitmap(previewPath.String()));
}

void
MainWindow::_Activate(BMessage* message)
{
	BListViewCustom* list = _SourceList(message);
	if (list == NULL)
		return;
	DravellItem* item = dynamic_cast<DravellItem*>(list->ItemAt(list->CurrentSelection(0)));
	if (item == NULL)
		return;
	// The capture must finish before apply() starts to change the desktop, or Revert would bring
	// back a partly changed look. Setting Saved keeps a later activation from replacing the
	// captured look with a theme applied since.
	if (!Saved) {
		SaveTheme(kReservedThemeName);
		Saved = true;
		mainView->revertButton->SetEnabled(true);
	}
	item->apply();
}

void
MainWindow::_OpenSaveDialog()
{
	BRect frame = Frame();
	// The dialog is 300 wide and the window 450, so an offset of (450 - 300) / 2 = 75 centres it
	// from left to right.
	BRect dialogFrame = BRect(0, 0, 300, 100).OffsetByCopy(frame.left + 75, frame.top + 75);
	nameWindow = new NameWindow(dialogFrame, this);
	nameWindow->Show();
}

void
MainWindow::_SaveNamed(BMessage* message)
{
	Saved = true;
	const char* name = NULL;
	if (message->FindString(kFieldSaveName, &name) != B_OK)
		return;
	// A theme that could not be written gets no item.
	if (SaveTheme(name) != B_OK)
		return;

	BListViewCustom* list = mainView->themeList;
	// An overwritten theme already has its item; a second one would list the same folder twice.
	for (int32 i = 0; i < list->CountItems(); i++) {
		DravellItem* item = dynamic_cast<DravellItem*>(list->ItemAt(i));
		if (item != NULL && strcmp(item->Text(), name) == 0)
			return;
	}
	// The count before the addition is the new item's index: with 3 items it is 3. Selecting it
	// makes the list send MSG_THEME_SELECTED, which shows the new theme.
	int32 index = list->CountItems();
	list->AddItem(new DravellItem(name, ThemeFolderPath(name).String()), index);
	list->Select(index, false);
}

void
MainWindow::_Revert()
{
	if (StartThemeApplication(ThemeFolderPath(kReservedThemeName).String()) == B_NAME_IN_USE)
		ShowThemeApplicationRunning();
}

void
MainWindow::_ToggleAutoSave()
{
	// Found by its label, so this text must match the one in MainView's constructor exactly.
	BMenuItem* item = mainView->floatingMenu->FindItem("Save current theme automatically");
	if (item != NULL) {
		if (item->IsMarked()) {
			AutoSaved = false;
			item->SetMarked(false);
		} else {
			AutoSaved = true;
			item->SetMarked(true);
		}
	}
	// Either way there is no automatic capture for the rest of this run; an option turned on
	// counts from the next start.
	Saved = true;
}

void
MainWindow::_RemoveReplicants()
{
	BDeskbar deskbar;
	// Stops too when the Deskbar refuses, so that it cannot loop forever.
	while (deskbar.HasItem(kLauncherName) && deskbar.RemoveItem(kLauncherName) == B_OK) {
	}
}
