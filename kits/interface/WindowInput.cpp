/*
 * Takes each message as the looper dispatches it and turns it into hook calls on the window or its
 * views. DispatchMessage() picks out sync requests and view frame events, and _HandleInput()
 * filters input through the modal check before routing it. Pointer events pass through _Where(),
 * which records the position and buttons in fData in window coordinates; each view then gets the
 * point in its own. Three pointers steer the routing: the view under the mouse, the view holding
 * it, and the focus. Hooks may remove views, so _ViewGone() clears these pointers when a view
 * leaves.
 */
#include <Window.h>

#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <MessageQueue.h>
#include <View.h>

#include <ControlHooks.h>
#include <WindowAccess.h>
#include <WindowData.h>
#include <WindowList.h>

#include <string.h>

#include <atomic>
#include <vector>

// What the desktop sends a window: mouse and keys routed to its views,
// activation, moves and pulses.

namespace {

// One value for the whole application. It is atomic because each window's thread writes it while
// modifiers() may be called from another.
std::atomic<uint32> sModifiers(0);

// A view counts as its own ancestor, and a NULL view gives false. The walk ends at the window's
// direct children, as they report no parent.
bool
Contains(const BView* ancestor, const BView* view)
{
	for (; view != NULL; view = view->Parent()) {
		if (view == ancestor)
			return true;
	}
	return false;
}

}	// namespace

uint32
modifiers()
{
	return sModifiers;
}

void
BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler == this) {
		int64 sync;
		if (fData->link->IsSyncRequest(*message, &sync)) {
			// Drawing comes before the answer, so whoever waits for the sync can count on pending
			// updates having been drawn.
			_DrawPending();
			fData->link->Synced(sync);
			return;
		}
		if (_HandleInput(message))
			return;
	} else if (BView* view = dynamic_cast<BView*>(handler)) {
		// Frame events call the view's hooks directly and do not pass through its
		// MessageReceived().
		if (message->what == B_VIEW_MOVED || message->what == B_VIEW_RESIZED) {
			_ViewFrameEvent(message, view);
			return;
		}
	}
	BLooper::DispatchMessage(message, handler);
}

bool
BWindow::_HandleInput(BMessage* message)
{
	// This first switch only filters. Modifiers are stored before the modal check, so they stay
	// current even when the event is then swallowed.
	switch (message->what) {
		case B_MOUSE_DOWN:
		case B_MOUSE_UP:
		case B_MOUSE_MOVED:
		case B_MOUSE_WHEEL_CHANGED:
		case B_KEY_DOWN:
		case B_KEY_UP:
		{
			int32 held;
			if (message->FindInt32("modifiers", &held) == B_OK)
				sModifiers = (uint32)held;
			// Moves still pass under a modal window, and so does a release while a view holds the
			// mouse; without it that view would never learn that its click had ended.
			bool blockable = message->what != B_MOUSE_MOVED
				&& !(message->what == B_MOUSE_UP && fCaptureView != NULL);
			if (blockable && _BlockedByModal())
				return true;
			break;
		}
		default:
			break;
	}

	switch (message->what) {
		case B_MOUSE_DOWN:
			_MouseDown(message);
			return true;
		case B_MOUSE_UP:
			_MouseUp(message);
			return true;
		case B_MOUSE_MOVED:
			_MouseMoved(message);
			return true;
		case B_MOUSE_WHEEL_CHANGED:
		{
			// The wheel goes to the view under the last recorded pointer position, not to the
			// focus. Over the bare top view it is dropped.
			BView* view = _ViewAt(fData->mouse);
			if (view != NULL && view != fTopView)
				view->MessageReceived(message);
			return true;
		}
		case B_KEY_DOWN:
		case B_KEY_UP:
			_KeyEvent(message, message->what == B_KEY_DOWN);
			return true;
		case B_WINDOW_ACTIVATED:
		{
			bool active;
			// A message without its field is still counted as handled, but calls no hook. The
			// cases below do the same.
			if (message->FindBool("active", &active) == B_OK)
				_Activated(active);
			return true;
		}
		case B_WINDOW_MOVED:
		{
			BPoint where;
			if (message->FindPoint("where", &where) == B_OK) {
				fFrame.OffsetTo(where);
				FrameMoved(where);
			}
			return true;
		}
		case B_WINDOW_RESIZED:
		{
			float width, height;
			if (message->FindFloat("width", &width) == B_OK
				&& message->FindFloat("height", &height) == B_OK)
				FrameResized(width, height);
			return true;
		}
		case B_WORKSPACES_CHANGED:
		{
			int32 old, current;
			if (message->FindInt32("old", &old) == B_OK
				&& message->FindInt32("new", &current) == B_OK)
				WorkspacesChanged((uint32)old, (uint32)current);
			return true;
		}
		case B_PULSE:
			_Pulse(fTopView);
			return true;
		default:
			return false;
	}
}

// A shown modal window of this application takes the clicks and keys of
// the others; menus stay usable.
bool
BWindow::_BlockedByModal() const
{
	// Modal windows are exempt, so two of them shown together do not lock each other out.
	if (IsModal() || fFeel == kit::kMenuWindowFeel)
		return false;
	return kit::WindowList::IsBlocked(this);
}

// Must run before "where" is replaced with a view's local point, since it reads window coordinates
// from the message. A field that is absent leaves the last known value, so the result is the
// latest position on record.
BPoint
BWindow::_Where(BMessage* message)
{
	BPoint where;
	if (message->FindPoint("where", &where) == B_OK)
		fData->mouse = where;
	int32 buttons;
	if (message->FindInt32("buttons", &buttons) == B_OK)
		fData->buttons = (uint32)buttons;
	return fData->mouse;
}

// The deepest view under the click takes it, and with it the moves and the
// release until the buttons are up.
void
BWindow::_MouseDown(BMessage* message)
{
	BPoint where = _Where(message);
	BView* view = _ViewAt(where);
	if (view == NULL)
		return;
	// Set before the hook runs, so that _ViewGone() can clear it again if the view is removed from
	// inside MouseDown().
	fCaptureView = view;
	BPoint local = view->_FromWindow(where);
	message->ReplacePoint("where", local);
	view->MouseDown(local);
}

void
BWindow::_MouseUp(BMessage* message)
{
	BPoint where = _Where(message);
	BView* view = fCaptureView != NULL ? fCaptureView : _ViewAt(where);
	// Only the last release ends the hold. If two buttons are down and one is let go, the mask is
	// not yet 0 and the same view also gets the second release.
	if (fData->buttons == 0)
		fCaptureView = NULL;
	if (view == NULL)
		return;
	BPoint local = view->_FromWindow(where);
	message->ReplacePoint("where", local);
	view->MouseUp(local);
}

// Transit is kept per view: the view the pointer leaves hears
// B_EXITED_VIEW, the one it comes over B_ENTERED_VIEW, and the one it stays
// over B_INSIDE_VIEW. A view holding the mouse hears every move, outside
// it as B_OUTSIDE_VIEW.
void
BWindow::_MouseMoved(BMessage* message)
{
	BPoint where = _Where(message);
	// Without the field the pointer is taken to be inside the window.
	int32 transit = B_INSIDE_VIEW;
	message->FindInt32("be:transit", &transit);
	bool inside = transit != B_EXITED_VIEW && transit != B_OUTSIDE_VIEW;

	if (BView* captured = fCaptureView) {
		// fVisible is in window coordinates like the point, so parts of the view that are covered
		// or clipped do not count as over it.
		bool over = inside && captured->fVisible.Contains(where);
		bool wasOver = fMouseView == captured;
		if (fMouseView != NULL && !wasOver)
			_Transit(fMouseView, message, where, B_EXITED_VIEW);
		fMouseView = over ? captured : NULL;
		// Dragging out of the holding view and back gives it B_EXITED_VIEW once, then
		// B_OUTSIDE_VIEW for each move, then B_ENTERED_VIEW on return.
		_Transit(captured, message, where, over ? (wasOver ? B_INSIDE_VIEW : B_ENTERED_VIEW)
			: (wasOver ? B_EXITED_VIEW : B_OUTSIDE_VIEW));
		_UpdateCursor();
		return;
	}

	BView* now = inside ? _ViewAt(where) : NULL;
	if (now == fTopView)
		now = NULL;
	BView* before = fMouseView;
	if (now != before) {
		// Updated before the hooks run. If the exit hook removes the new view, _ViewGone() resets
		// fMouseView, and the comparison below then skips the enter call.
		fMouseView = now;
		if (before != NULL)
			_Transit(before, message, where, B_EXITED_VIEW);
		if (now != NULL && fMouseView == now)
			_Transit(now, message, where, B_ENTERED_VIEW);
	} else if (now != NULL) {
		_Transit(now, message, where, B_INSIDE_VIEW);
	}

	// Views that asked for every pointer event hear the moves over others
	// too.
	std::vector<BView*> watchers;
	// The tree is walked to its end before a watcher is called, because a MouseMoved() hook may
	// change the child lists.
	std::vector<BView*> pending = { fTopView };
	while (!pending.empty()) {
		BView* view = pending.back();
		pending.pop_back();
		if (view != now && view != before && (view->fEventMask & B_POINTER_EVENTS) != 0)
			watchers.push_back(view);
		for (BView* child = view->fFirstChild; child != NULL; child = child->fNextSibling)
			pending.push_back(child);
	}
	for (BView* view : watchers) {
		if (view->fWindow == this)
			_Transit(view, message, where, B_OUTSIDE_VIEW);
	}
	_UpdateCursor();
}

// Takes the point in window coordinates and rewrites the message's "where" on each call, so one
// message can serve several views in turn. No drag message is passed on.
void
BWindow::_Transit(BView* view, BMessage* message, BPoint where, uint32 transit)
{
	BPoint local = view->_FromWindow(where);
	message->ReplacePoint("where", local);
	view->MouseMoved(local, transit, NULL);
}

// Keys go to the focus view; Enter goes to the default button wherever
// the focus is.
void
BWindow::_KeyEvent(BMessage* message, bool down)
{
	const char* bytes = NULL;
	if (message->FindString("bytes", &bytes) != B_OK || bytes == NULL || bytes[0] == '\0')
		return;
	BView* target = fFocus;
	const kit::ControlHooks& hooks = kit::GetControlHooks();
	// Only a press of Enter alone is redirected; its release goes to the focus view like other
	// keys.
	if (down && bytes[0] == B_ENTER && bytes[1] == '\0' && fDefaultButton != NULL
		&& hooks.buttonView != nullptr)
		target = hooks.buttonView(fDefaultButton);
	if (target == NULL)
		return;
	// Counts bytes, not characters: a two-byte UTF-8 character gives 2.
	int32 length = (int32)strlen(bytes);
	if (down)
		target->KeyDown(bytes, length);
	else
		target->KeyUp(bytes, length);
}

void
BWindow::_Activated(bool active)
{
	if (active == fActive)
		return;
	// The state changes before the hooks, so IsActive() is already right inside them. The window
	// hears first, then its views from parent to child.
	fActive = active;
	WindowActivated(active);
	_TellActivated(fTopView, active);
}

void
BWindow::_TellActivated(BView* view, bool active)
{
	if (view != fTopView)
		view->WindowActivated(active);
	for (BView* child = view->fFirstChild; child != NULL; child = child->fNextSibling)
		_TellActivated(child, active);
}

// A hidden view cuts off its whole subtree, while a shown view without B_PULSE_NEEDED still passes
// the pulse on to its children.
void
BWindow::_Pulse(BView* view)
{
	if (view->fShowLevel > 0)
		return;
	if ((view->fFlags & B_PULSE_NEEDED) != 0)
		view->Pulse();
	for (BView* child = view->fFirstChild; child != NULL; child = child->fNextSibling)
		_Pulse(child);
}

void
BWindow::_ViewFrameEvent(BMessage* message, BView* view)
{
	if (message->what == B_VIEW_MOVED) {
		BPoint where;
		if (message->FindPoint("where", &where) == B_OK)
			view->FrameMoved(where);
		return;
	}
	float width, height;
	if (message->FindFloat("width", &width) == B_OK
		&& message->FindFloat("height", &height) == B_OK)
		view->FrameResized(width, height);
}

// A view that leaves the window (or hides) can no longer hold the mouse;
// one that leaves can no longer be the focus or the default button.
void
BWindow::_ViewGone(BView* view, bool removed)
{
	// Contains() makes this work for a removed parent too: taking out a group clears the pointer
	// to a view deep inside it. The parent links must still be whole when this is called.
	if (Contains(view, fMouseView))
		fMouseView = NULL;
	if (Contains(view, fCaptureView))
		fCaptureView = NULL;
	if (!removed)
		return;
	if (Contains(view, fFocus))
		_SetFocus(NULL);
	const kit::ControlHooks& hooks = kit::GetControlHooks();
	if (fDefaultButton != NULL && hooks.buttonView != nullptr
		&& Contains(view, hooks.buttonView(fDefaultButton)))
		fDefaultButton = NULL;
}

void
BWindow::_SetFocus(BView* view)
{
	if (view == fFocus)
		return;
	BView* old = fFocus;
	// Switched before the old view is told, so a call back from its MakeFocus() finds the new
	// focus in place.
	fFocus = view;
	SetPreferredHandler(view);
	if (old != NULL)
		old->MakeFocus(false);
}

// Tab moves the focus through the shown navigable views in the tree's
// order, round.
void
BWindow::_NavigateFocus(bool forward)
{
	std::vector<BView*> navigable;
	std::vector<BView*> pending = { fTopView };
	while (!pending.empty()) {
		BView* view = pending.back();
		pending.pop_back();
		if (view->fShowLevel > 0)
			continue;
		if ((view->fFlags & B_NAVIGABLE) != 0)
			navigable.push_back(view);
		std::vector<BView*> children;
		for (BView* child = view->fFirstChild; child != NULL; child = child->fNextSibling)
			children.push_back(child);
		// The stack is popped from the back, so children go on in reverse and the first child
		// comes off first. This gives parent before children and siblings in order.
		pending.insert(pending.end(), children.rbegin(), children.rend());
	}
	if (navigable.empty())
		return;
	int32 count = (int32)navigable.size();
	int32 current = -1;
	for (int32 i = 0; i < count; i++) {
		if (navigable[i] == fFocus)
			current = i;
	}
	// Going back adds count - 1 instead of taking 1 away, which keeps the value from turning
	// negative: of 3 views, from index 0, (0 + 2) % 3 gives 2. If the focus is not in the list,
	// Tab starts at the first view, or at the last when going back.
	int32 next = current < 0 ? (forward ? 0 : count - 1)
		: (current + (forward ? 1 : count - 1)) % count;
	navigable[next]->MakeFocus(true);
}

void
BWindow::_UpdateCursor()
{
	kit::WindowData& data = *fData;
	const BCursor* cursor = fMouseView != NULL ? fMouseView->fCursor : NULL;
	BCursor wanted(cursor != NULL ? *cursor : *B_CURSOR_SYSTEM_DEFAULT);
	// Moves arrive often, so the link is only told of a change. The first call always sends, as
	// there is nothing to compare with yet.
	if (data.cursorSent && wanted == data.sentCursor)
		return;
	data.sentCursor = wanted;
	data.cursorSent = true;
	data.link->SetCursor(cursor);
}

// The next mouse message waiting in the queue: a move is taken out, the
// release stays for its view.
bool
BWindow::_PeekMouse(BPoint* where, uint32* buttons)
{
	BMessageQueue* queue = MessageQueue();
	if (!queue->Lock())
		return false;
	bool found = false;
	for (int32 i = 0; BMessage* message = queue->FindMessage(i); i++) {
		if (message->what != B_MOUSE_MOVED && message->what != B_MOUSE_UP)
			continue;
		int32 held = 0;
		if (message->FindPoint("where", where) != B_OK
			|| message->FindInt32("buttons", &held) != B_OK)
			continue;
		*buttons = (uint32)held;
		found = true;
		if (message->what == B_MOUSE_MOVED) {
			// Once removed from the queue the message is ours to delete. It will not reach
			// _Where() any more, so the position and buttons are recorded here.
			queue->RemoveMessage(message);
			delete message;
			fData->mouse = *where;
			fData->buttons = *buttons;
		}
		break;
	}
	queue->Unlock();
	return found;
}
