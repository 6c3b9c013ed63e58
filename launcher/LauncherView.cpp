/*
 * Draws a letter that opens a menu of the theme folder's entries on a click and applies the entry
 * chosen. MouseDown builds the menu and fItems together, and each menu message carries a pointer
 * to one of those items, which MessageReceived looks up in fItems before using it. Archive stores
 * the folder path under the key that the archive constructor reads, so a view made by Instantiate
 * lists the same folder.
 */
#include "LauncherView.h"

#include "DravellGlobals.h"
#include "DravellItem.h"

#include <ThemeFolder.h>

#include <Directory.h>
#include <Entry.h>
#include <Menu.h>
#include <MenuItem.h>
#include <Message.h>
#include <Path.h>
#include <PopUpMenu.h>

#include <algorithm>
#include <stdio.h>
#include <string.h>

namespace {

const uint32 kPlayTheme = 'PLAY';
const char* const kFieldThemeItem = "ThemeItem";
const char* const kClassName = "LauncherView";
const char* const kFieldAppFolder = "DravellPath";

const rgb_color Black = { 0, 0, 0, 255 };
const rgb_color Red = { 255, 0, 0, 255 };
const rgb_color COLOR_BACKGROUND = { 40, 80, 80, 0 };

}	// namespace

LauncherView::LauncherView(const BPath& folder)
	:
	BView(BRect(0, 0, 1, 1), NULL, 0, 0),
	menu(NULL),
	appFolder(folder.Path())
{
}

LauncherView::LauncherView(BMessage* archive)
	:
	BView(BRect(0, 0, 15, 15), kLauncherName, 0, B_WILL_DRAW | B_PULSE_NEEDED),
	menu(NULL)
{
	// The string found belongs to the archive, so it is copied into appFolder. If the field is
	// missing, appFolder stays empty.
	const char* folder = NULL;
	if (archive->FindString(kFieldAppFolder, &folder) == B_OK)
		appFolder = folder;
	SetViewColor(COLOR_BACKGROUND);
}

LauncherView::~LauncherView()
{
	printf("[LauncherView::~LauncherView] Destructed.\n");
	fflush(stdout);
	_DeleteMenu();
}

BArchivable*
LauncherView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, kClassName))
		return NULL;
	return new LauncherView(archive);
}

status_t
LauncherView::Archive(BMessage* archive, bool deep) const
{
	BView::Archive(archive, deep);
	archive->AddString("add_on", kAppSignature);
	archive->AddString("class", kClassName);
	archive->AddString(kFieldAppFolder, appFolder.String());
	return B_OK;
}

void
LauncherView::MessageReceived(BMessage* message)
{
	if (message->what == kPlayTheme) {
		// Only an item of the menu shown last is taken: the pointer of a
		// message from elsewhere is never followed.
		void* pointer = NULL;
		// A message without the field leaves the pointer NULL, which the test below rejects.
		message->FindPointer(kFieldThemeItem, &pointer);
		auto found = std::find(fItems.begin(), fItems.end(), static_cast<DravellItem*>(pointer));
		if (pointer != NULL && found != fItems.end())
			(*found)->apply();
	} else
		BView::MessageReceived(message);
	Invalidate();
}

void
LauncherView::Draw(BRect)
{
	const char* text = "K";
	font_height height;
	GetFontHeight(&height);
	BRect bounds = Bounds();
	float width = StringWidth(text);
	// DrawString places text by its baseline, so y starts from the ascent. In bounds 0 to 15, a
	// width of 7, an ascent of 9 and a descent of 3 give x = (15 - 7) / 2 = 4 and y = 9 + (15 -
	// 12) / 2 = 10.5.
	float x = (bounds.right - bounds.left - width) * 0.5f;
	float y = height.ascent
		+ ((bounds.bottom - bounds.top) - (height.ascent + height.descent)) * 0.5f;
	SetLowColor(Black);
	SetHighColor(Red);
	SetDrawingMode(B_OP_OVER);
	DrawString(text, BPoint(x, y));
}

void
LauncherView::MouseDown(BPoint where)
{
	BString folderPath(appFolder);
	// The two parts are joined as they stand: a slash between them has to come from one of the
	// strings.
	folderPath << kThemesFolder;
	BDirectory folder(folderPath.String());

	// Nothing can still need the old menu's themes: a chosen item's
	// message is handled before this click, and an application thread has
	// its own copy of the path.
	_DeleteMenu();
	menu = new BPopUpMenu("LauncherView", false, false, B_ITEMS_IN_COLUMN);
	menu->SetFont(be_plain_font, B_FONT_ALL);

	folder.Rewind();
	BEntry entry;
	// The loop ends at the first error, the end of the folder included, so a folder that cannot be
	// opened gives an empty menu.
	while (folder.GetNextEntry(&entry, false) == B_OK) {
		BPath path;
		entry.GetPath(&path);
		if (strcmp(path.Leaf(), kReservedThemeName) == 0)
			continue;
		DravellItem* theme = new DravellItem(path.Leaf(), path.Path());
		// fItems owns the theme; the message holds only its address.
		fItems.push_back(theme);
		BMessage* message = new BMessage(kPlayTheme);
		message->AddPointer(kFieldThemeItem, theme);
		menu->AddItem(new BMenuItem(path.Leaf(), message, 0, 0));
	}
	// This sets the target of items already in the menu, so it has to follow the loop.
	menu->SetTargetForItems(this);

	ConvertToScreen(&where);
	// The last argument makes Go return at once, so the menu must outlive this call; the member
	// keeps it until the next click or the destructor.
	menu->Go(where, true, false, true);
}

void
LauncherView::_DeleteMenu()
{
	// Deleting the menu also deletes its items and their messages. The themes they point at go
	// afterwards, and clearing fItems makes a late message find no match.
	delete menu;
	menu = NULL;
	for (DravellItem* theme : fItems)
		delete theme;
	fItems.clear();
}
