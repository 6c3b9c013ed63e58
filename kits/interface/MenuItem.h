#ifndef _MENU_ITEM_H
#define _MENU_ITEM_H

#include <Archivable.h>
#include <Invoker.h>
#include <Rect.h>

class BMenu;

// One choice of a menu: a label, a message, a keyboard shortcut with its
// modifier keys (shown at the right), a check mark when marked, greyed
// when disabled.
//
// Invoke() sends the message with "when", "source" (the item) and "index"
// (int32, its place in its menu). An item without a target sends to the
// window the menu was opened from. The menu owns its items.
class BMenuItem : public BArchivable, public BInvoker {
public:
	BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
	virtual ~BMenuItem();

	virtual void SetLabel(const char* label);
	const char* Label() const;

	virtual void SetEnabled(bool enabled);
	// False also while the menu is disabled.
	bool IsEnabled() const;

	// Marking an item of a menu in radio mode unmarks the others.
	virtual void SetMarked(bool marked);
	bool IsMarked() const;

	virtual void SetShortcut(char shortcut, uint32 modifiers);
	char Shortcut(uint32* modifiers = NULL) const;

	BMenu* Menu() const;
	// In the menu's coordinates.
	BRect Frame() const;
	bool IsSelected() const;

	virtual status_t Invoke(BMessage* message = NULL);

protected:
	// The room the label needs.
	virtual void GetContentSize(float* width, float* height);
	// Draws the label at the menu's pen.
	virtual void DrawContent();
	// The background (highlighted when selected), the mark, the content
	// and the shortcut.
	virtual void Draw();
	virtual void Highlight(bool highlighted);

private:
	friend class BMenu;

	void _SetMenu(BMenu* menu);
	// The room the item takes in its menu: mark, content, shortcut,
	// margins.
	void _PreferredSize(float* width, float* height);
	// The shortcut as shown, "Shift+Alt+S" for instance; empty without one.
	void _ShortcutText(char* buffer, size_t size) const;

	char* fLabel;
	BMenu* fMenu;
	BRect fFrame;
	char fShortcut;
	uint32 fModifiers;
	bool fEnabled;
	bool fMarked;
	bool fSelected;
};

#include <SeparatorItem.h>

#endif
