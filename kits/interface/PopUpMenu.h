#ifndef _POP_UP_MENU_H
#define _POP_UP_MENU_H

#include <Menu.h>

// A menu that opens where asked, on top of everything, and closes again
// once an item is chosen or it is dismissed (Escape, a click outside it).
class BPopUpMenu : public BMenu {
public:
	BPopUpMenu(const char* name, bool radioMode = true, bool autoRename = true,
		menu_layout layout = B_ITEMS_IN_COLUMN);
	// Closes the menu if it is open.
	virtual ~BPopUpMenu();

	// Opens the menu with its top-left at `where` (screen coordinates),
	// moved as far as needed to lie on the screen.
	//
	// Synchronous (async false): returns the chosen item, or NULL when the
	// menu was dismissed. Called on a window's thread, the window goes on
	// drawing while the menu is open; the mouse and keys it receives go to
	// the menu, and a click in it closes the menu. With the button that
	// opened the menu still held, releasing it over an item chooses the
	// item; released where it was pressed, the menu stays open for a
	// click; released elsewhere outside the menu, it closes unless
	// `openAnyway`.
	//
	// Asynchronous: returns NULL at once; the menu stays open until chosen
	// or dismissed. With `deliversMessage` the chosen item is invoked
	// (Invoke()); an item without a target sends to the window of the
	// thread that called Go().
	BMenuItem* Go(BPoint where, bool deliversMessage = false, bool openAnyway = false,
		bool async = false);
	BMenuItem* Go(BPoint where, bool deliversMessage, bool openAnyway, BRect clickToOpen,
		bool async = false);

	void SetAsyncAutoDestruct(bool on);
	bool AsyncAutoDestruct() const;
	bool AutoRename() const;

private:
	void _Close();

	bool fAutoRename;
	bool fAutoDestruct;
};

#endif
