#ifndef _MENU_H
#define _MENU_H

#include <InterfaceDefs.h>
#include <Messenger.h>
#include <View.h>

#include <memory>
#include <vector>

class BMenuItem;

namespace kit {
class MenuWindow;
struct MenuSession;
}

enum menu_layout {
	B_ITEMS_IN_ROW = 0,
	B_ITEMS_IN_COLUMN,
	B_ITEMS_IN_MATRIX
};

// A list of items laid out in a column or a row, drawn as a menu. The menu
// owns its items and deletes them with itself.
//
// While it is open (BPopUpMenu::Go()) the menu lies in a window of its own
// in the desktop's menu layer: the pointer highlights the item under it, a
// release over an enabled item chooses it, the arrow keys move the
// highlight, Enter chooses and Escape closes without a choice.
//
// In radio mode at most one item is marked: marking one, or choosing it,
// unmarks the others. SetLabelFromMarked() puts the menu in radio mode.
class BMenu : public BView {
public:
	BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
	virtual ~BMenu();

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void MouseUp(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	virtual void GetPreferredSize(float* width, float* height);

	bool AddItem(BMenuItem* item);
	bool AddItem(BMenuItem* item, int32 index);
	bool AddSeparatorItem();
	// The item is the caller's again.
	bool RemoveItem(BMenuItem* item);
	BMenuItem* RemoveItem(int32 index);
	bool RemoveItems(int32 index, int32 count, bool deleteItems = false);

	BMenuItem* ItemAt(int32 index) const;
	int32 CountItems() const;
	int32 IndexOf(BMenuItem* item) const;
	// The first item with this label (exactly), or this command.
	BMenuItem* FindItem(const char* label) const;
	BMenuItem* FindItem(uint32 command) const;
	BMenuItem* FindMarked() const;
	int32 FindMarkedIndex() const;

	virtual status_t SetTargetForItems(BHandler* target);
	virtual status_t SetTargetForItems(BMessenger messenger);
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;
	virtual void SetRadioMode(bool on);
	bool IsRadioMode() const;
	virtual void SetLabelFromMarked(bool on);
	bool IsLabelFromMarked() const;
	menu_layout Layout() const;

protected:
	// The open menu's bookkeeping, for BPopUpMenu.
	std::shared_ptr<kit::MenuSession> fSession;

private:
	friend class BMenuItem;
	friend class kit::MenuWindow;

	void _Invalidate();
	void _Layout();
	int32 _ItemAt(BPoint where);
	void _Select(int32 index);
	// A step along the items that can be chosen, from the selected one.
	int32 _Next(int32 from, int32 step) const;
	// The pointer moved over the menu or was released; for events the menu
	// window gets and for those of the window the menu was opened from.
	void _Track(BPoint where, bool released, bool fromOpener);
	void _Choose(int32 index);
	void _MarkChanged(BMenuItem* item);

	std::vector<BMenuItem*> fItems;
	menu_layout fLayout;
	int32 fSelected;
	bool fLayoutValid;
	bool fEnabled;
	bool fRadioMode;
	bool fLabelFromMarked;
	bool fPressed;
	float fWidth;
	float fHeight;
};

#endif
