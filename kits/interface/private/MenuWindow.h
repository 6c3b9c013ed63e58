#ifndef KIT_MENU_WINDOW_H
#define KIT_MENU_WINDOW_H

#include <Messenger.h>
#include <Window.h>

#include <ModalWait.h>

#include <memory>

class BMenu;

namespace kit {

// What an open menu, its window and the caller of Go() share.
struct MenuSession {
	// The index chosen, or -1.
	Completion done;
	BMessenger window;
	thread_id thread = -1;
	// The window of the thread that opened the menu: items without a
	// target send there.
	BMessenger opener;
	bool deliversMessage = false;
	bool openAnyway = false;
	// Where it opened (screen coordinates), and whether the pointer has
	// moved away since, for the release of the button that opened it.
	BPoint openedAt;
	bool moved = false;
	// The async menu deletes itself when it closes.
	bool autoDestruct = false;
};

// The window a menu opens in: in the menu layer, without decor, sized to
// the menu. It takes the keys, closes when another window is activated,
// and ends itself once the menu closes, giving the menu back first.
class MenuWindow : public BWindow {
public:
	MenuWindow(BMenu* menu, BPoint where, std::shared_ptr<MenuSession> session);

	// Notes the thread in the session before it may end.
	thread_id Run() override;
	void MessageReceived(BMessage* message) override;
	void WindowActivated(bool active) override;
	// Quitting with its application: the menu closes without a choice
	// first, so that the window never deletes it.
	bool QuitRequested() override;

	// Ends the menu with `index` chosen (-1 for none): gives the menu back,
	// marks and invokes the item, tells the waiter, and quits. Only on
	// this window's thread.
	void Close(int32 index);

	// The window's messages: the pointer of the window that opened the
	// menu ("screen_where", and "released" for its release), and the
	// request to close (answered once the menu is given back).
	static const uint32 kTrack = 'mnTR';
	static const uint32 kClose = 'mnCL';

private:
	BMenu* fMenu;
	std::shared_ptr<MenuSession> fSession;
	bool fClosed;
};

}	// namespace kit

#endif
