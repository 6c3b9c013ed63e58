#include <MenuWindow.h>

#include <Menu.h>
#include <MenuItem.h>
#include <Message.h>
#include <Screen.h>

#include <WindowAccess.h>

#include <algorithm>

namespace kit {

namespace {

// The menu's frame at `where`, moved onto the screen: to the left when it
// would leave at the right, above the point when it would leave below.
BRect
OnScreen(BMenu* menu, BPoint where)
{
	float width, height;
	menu->GetPreferredSize(&width, &height);
	BRect screen = BScreen().Frame();
	if (!screen.IsValid())
		screen = BRect(0, 0, 1023, 767);
	BRect frame(where.x, where.y, where.x + width, where.y + height);
	if (frame.right > screen.right)
		frame.OffsetBy(screen.right - frame.right, 0);
	if (frame.bottom > screen.bottom)
		frame.OffsetTo(frame.left, where.y - height - 1);
	if (frame.left < screen.left)
		frame.OffsetTo(screen.left, frame.top);
	if (frame.top < screen.top)
		frame.OffsetTo(frame.left, screen.top);
	return frame;
}

}	// namespace


MenuWindow::MenuWindow(BMenu* menu, BPoint where, std::shared_ptr<MenuSession> session)
	:
	BWindow(OnScreen(menu, where), menu->Name(), B_NO_BORDER_WINDOW_LOOK, kMenuWindowFeel,
		B_NOT_MOVABLE | B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE
			| B_NOT_MINIMIZABLE),
	fMenu(menu),
	fSession(session),
	fClosed(false)
{
	// Made at its place and size, so that nothing moves once it runs.
	menu->MoveTo(0, 0);
	menu->ResizeTo(Bounds().Width(), Bounds().Height());
	AddChild(menu);
	menu->MakeFocus();
	session->window = BMessenger(this);
}

thread_id
MenuWindow::Run()
{
	std::shared_ptr<MenuSession> session = fSession;
	thread_id thread = BWindow::Run();
	session->thread = thread;
	return thread;
}

void
MenuWindow::Close(int32 index)
{
	if (fClosed)
		return;
	fClosed = true;
	BMenuItem* item = fMenu->ItemAt(index);
	fMenu->_Select(-1);
	RemoveChild(fMenu);
	if (item != NULL) {
		if (fMenu->IsRadioMode())
			item->SetMarked(true);
		if (fSession->deliversMessage) {
			if (!item->Messenger().IsValid())
				item->SetTarget(fSession->opener);
			item->Invoke();
		}
	}
	// Once told, the waiter may delete the menu; an async menu that deletes
	// itself has nobody waiting.
	fSession->done.Finish(index);
	if (fSession->autoDestruct)
		delete fMenu;
	fMenu = NULL;
	Quit();
}

void
MenuWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kTrack:
		{
			if (fClosed)
				return;
			BPoint screen;
			if (message->FindPoint("screen_where", &screen) != B_OK)
				return;
			bool released = message->GetBool("released", false);
			BPoint moved = screen - fSession->openedAt;
			if (moved.x * moved.x + moved.y * moved.y > 9)
				fSession->moved = true;
			fMenu->_Track(fMenu->ConvertFromScreen(screen), released, true);
			return;
		}
		case kClose:
			Close(-1);
			if (message->IsSourceWaiting())
				message->SendReply(B_REPLY);
			return;
		default:
			BWindow::MessageReceived(message);
	}
}

bool
MenuWindow::QuitRequested()
{
	Close(-1);
	return true;
}

// Another window was activated: the user went elsewhere.
void
MenuWindow::WindowActivated(bool active)
{
	if (!active)
		Close(-1);
}

}	// namespace kit
