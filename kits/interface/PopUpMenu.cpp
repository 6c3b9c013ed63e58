/*
 * Opens a menu in a window of its own and, unless asynchronous, keeps the caller in Go() until the
 * menu is done. A shared session ties the two sides together: Go() fills in its options and
 * opener, waits on its done state and then on its thread, and _Close() uses it to find a menu that
 * is still open.
 */
#include <PopUpMenu.h>

#include <AppDefs.h>
#include <Application.h>
#include <MenuItem.h>
#include <Message.h>

#include <MenuWindow.h>
#include <ModalWait.h>

BPopUpMenu::BPopUpMenu(const char* name, bool radioMode, bool autoRename, menu_layout layout)
	:
	BMenu(name, layout),
	fAutoRename(autoRename),
	fAutoDestruct(false)
{
	SetRadioMode(radioMode);
}

BPopUpMenu::~BPopUpMenu()
{
	_Close();
}

// The menu's window gives it back before this returns.
void
BPopUpMenu::_Close()
{
	std::shared_ptr<kit::MenuSession> session = fSession;
	if (session == nullptr || session->done.IsFinished())
		return;
	BLooper* looper = NULL;
	session->window.Target(&looper);
	// On the menu window's own thread, waiting for that thread would never end, so the window is
	// closed directly.
	if (looper != NULL && looper->Thread() == find_thread(NULL)) {
		static_cast<kit::MenuWindow*>(looper)->Close(-1);
		return;
	}
	BMessage reply;
	session->window.SendMessage(kit::MenuWindow::kClose, &reply);
	wait_for_thread(session->thread, NULL);
}

BMenuItem*
BPopUpMenu::Go(BPoint where, bool deliversMessage, bool openAnyway, bool async)
{
	return Go(where, deliversMessage, openAnyway, BRect(), async);
}

BMenuItem*
BPopUpMenu::Go(BPoint where, bool deliversMessage, bool openAnyway, BRect clickToOpen,
	bool async)
{
	if (Window() != NULL)
		return NULL;
	std::shared_ptr<kit::MenuSession> session = std::make_shared<kit::MenuSession>();
	session->deliversMessage = deliversMessage;
	session->openAnyway = openAnyway;
	session->openedAt = where;
	session->autoDestruct = async && fAutoDestruct;
	// The opener is the looper of the calling thread, or the application when that thread runs
	// none.
	BLooper* looper = BLooper::LooperForThread(find_thread(NULL));
	if (looper != NULL)
		session->opener = BMessenger(NULL, looper);
	else if (be_app != NULL)
		session->opener = BMessenger(be_app);
	// In the asynchronous case this stays set after Go() returns, so that the destructor can still
	// close the menu.
	fSession = session;

	kit::MenuWindow* window = new kit::MenuWindow(this, where, session);
	// A messenger, unlike the pointer, may still be used once the window is gone; sending then
	// just fails.
	BMessenger menuWindow(window);
	window->Show();
	if (async)
		return NULL;

	// While the menu is open, the pointer and the keys that come to the
	// waiting window are the menu's; a click there dismisses it.
	kit::WaitFilter filter;
	filter.wants = [](const BMessage& message) {
		switch (message.what) {
			case B_MOUSE_MOVED:
			case B_MOUSE_UP:
			case B_MOUSE_DOWN:
			case B_MOUSE_WHEEL_CHANGED:
			case B_KEY_DOWN:
			case B_KEY_UP:
				return true;
			default:
				return false;
		}
	};
	filter.take = [&](BMessage* message) {
		switch (message->what) {
			case B_MOUSE_MOVED:
			case B_MOUSE_UP:
			{
				BPoint screen;
				if (message->FindPoint("screen_where", &screen) != B_OK)
					return;
				BMessage track(kit::MenuWindow::kTrack);
				track.AddPoint("screen_where", screen);
				track.AddBool("released", message->what == B_MOUSE_UP);
				menuWindow.SendMessage(&track);
				return;
			}
			case B_MOUSE_DOWN:
				menuWindow.SendMessage(kit::MenuWindow::kClose);
				return;
			case B_KEY_DOWN:
				menuWindow.SendMessage(message);
				return;
			// Key releases and wheel turns are claimed above but dropped here, so the waiting
			// window does not act on them while the menu is open.
			default:
				return;
		}
	};
	int32 index = kit::WaitWhileDrawing(session->done, filter);
	// Gone from the screen when Go() returns.
	wait_for_thread(session->thread, NULL);
	fSession.reset();
	return ItemAt(index);
}

void
BPopUpMenu::SetAsyncAutoDestruct(bool on)
{
	fAutoDestruct = on;
}

bool
BPopUpMenu::AsyncAutoDestruct() const
{
	return fAutoDestruct;
}

bool
BPopUpMenu::AutoRename() const
{
	return fAutoRename;
}
