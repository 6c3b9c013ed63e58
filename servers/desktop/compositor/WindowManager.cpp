/*
 * Applies window changes and works out what must be redrawn and which window has the focus.
 * Changes to a window's look or place follow one pattern: invalidate the old shape, change and lay
 * out the window, invalidate the new shape. Focus moves through _SetActive, which also tells the
 * windows concerned, and events leave through Send. Nothing is drawn until Compose hands the shown
 * windows and the current look to the compositor.
 */
#include "WindowManager.h"

#include <AppDefs.h>
#include <OS.h>

#include <ServerProtocol.h>

#include <math.h>

#include <algorithm>

using namespace kit::protocol;

WindowManager::WindowManager(int32 width, int32 height, Sender sender)
	:
	fSender(std::move(sender)),
	fCompositor(width, height),
	fTitleFont(be_bold_font),
	fActive(-1),
	fPressedWindow(-1),
	fPressedPart(kPartNone)
{
	fTitleFont.SetSize(12);
}

void
WindowManager::SetLook(const DesktopLook& look)
{
	fLook = look;
	for (ServerWindow* window : fStack.All())
		_Relayout(window);
	// The new look may name another workspace, so the whole screen is redrawn and the focus may
	// have to move to a window shown there.
	fCompositor.InvalidateAll();
	_ActivateNext();
}

ServerWindow*
WindowManager::Add(std::unique_ptr<ServerWindow> window)
{
	// The layout uses the title width, so it is measured first and rounded up, 80.2 to 81, to
	// leave the text room.
	window->SetTitleWidth((int32)ceilf(fTitleFont.StringWidth(window->Title().c_str())));
	window->UpdateLayout(CurrentDecor());
	ServerWindow* added = fStack.Add(std::move(window));
	if (IsShown(added)) {
		_Invalidate(*added);
		Activate(added);
	}
	return added;
}

void
WindowManager::Remove(ServerWindow* window)
{
	// The shape has to be damaged while the window still exists. Once it is gone, _ActivateNext
	// looks for another window to take the focus if this one had it.
	_Invalidate(*window);
	if (window->ID() == fPressedWindow)
		fPressedWindow = -1;
	fStack.Remove(window->ID());
	_ActivateNext();
}

void
WindowManager::RemoveClient(int client)
{
	for (ServerWindow* window : fStack.All()) {
		if (window->Client() == client)
			Remove(window);
	}
}

void
WindowManager::SetFrame(ServerWindow* window, BRect frame)
{
	_Invalidate(*window);
	window->SetFrame(frame);
	_Relayout(window);
	_Invalidate(*window);
}

void
WindowManager::MoveBy(ServerWindow* window, int32 dx, int32 dy)
{
	if (dx == 0 && dy == 0)
		return;
	_Invalidate(*window);
	window->MoveBy(dx, dy);
	_Relayout(window);
	_Invalidate(*window);

	BMessage moved(B_WINDOW_MOVED);
	moved.AddInt64("when", system_time());
	moved.AddPoint(kFieldWhere, window->Frame().LeftTop());
	Send(*window, moved);
}

void
WindowManager::ResizeTo(ServerWindow* window, BRect frame)
{
	BRect old = window->Frame();
	if (frame == old)
		return;
	SetFrame(window, frame);
	// The frame is read back because SetFrame rounds it and keeps at least one pixel. A request of
	// 10.2 for a left edge already at 10 passes the test above but sends no move.
	BRect now = window->Frame();
	bigtime_t when = system_time();
	if (now.LeftTop() != old.LeftTop()) {
		BMessage moved(B_WINDOW_MOVED);
		moved.AddInt64("when", when);
		moved.AddPoint(kFieldWhere, now.LeftTop());
		Send(*window, moved);
	}
	if (now.Width() != old.Width() || now.Height() != old.Height()) {
		BMessage resized(B_WINDOW_RESIZED);
		resized.AddInt64("when", when);
		resized.AddInt32(kFieldWidth, now.IntegerWidth());
		resized.AddInt32(kFieldHeight, now.IntegerHeight());
		Send(*window, resized);
	}
}

void
WindowManager::SetTitle(ServerWindow* window, const std::string& title)
{
	_Invalidate(*window);
	window->SetTitle(title);
	window->SetTitleWidth((int32)ceilf(fTitleFont.StringWidth(title.c_str())));
	_Relayout(window);
	_Invalidate(*window);
}

void
WindowManager::SetStyle(ServerWindow* window, DecorLook look, WindowLayer layer, uint32 flags)
{
	_Invalidate(*window);
	window->SetLook(look);
	window->SetFlags(flags);
	if (layer != window->Layer())
		fStack.SetLayer(window, layer);
	_Relayout(window);
	_Invalidate(*window);
	if (window->ID() == fActive && window->AvoidsFocus())
		_ActivateNext();
}

void
WindowManager::SetWorkspaces(ServerWindow* window, uint32 workspaces)
{
	_Invalidate(*window);
	window->SetWorkspaces(workspaces);
	// The first call counts if the window was shown before, this one if it is shown now, so both
	// leaving and arriving are covered.
	_Invalidate(*window);
	_ActivateNext();
}

void
WindowManager::SetHidden(ServerWindow* window, bool hidden)
{
	if (window->IsHidden() == hidden)
		return;
	_Invalidate(*window);
	window->SetHidden(hidden);
	_Invalidate(*window);
	if (!hidden)
		Activate(window);
	else
		_ActivateNext();
}

void
WindowManager::SetBuffer(ServerWindow* window, std::unique_ptr<WindowBuffer> buffer)
{
	window->SetBuffer(std::move(buffer));
	// Only the content is damaged, as a new buffer leaves the decor unchanged.
	if (IsShown(window))
		fCompositor.Invalidate(window->Content());
}

void
WindowManager::Damage(ServerWindow* window, BRect rect)
{
	if (!IsShown(window) || !rect.IsValid())
		return;
	const pixman_box32_t& content = window->Content();
	// Whole pixels, edges included, kept inside the content before they
	// become integers, then moved to the screen.
	float width = content.x2 - content.x1;
	float height = content.y2 - content.y1;
	float left = std::max(floorf(rect.left), 0.0f);
	float top = std::max(floorf(rect.top), 0.0f);
	// For content 200 wide, a rectangle from 10.5 to 20.2 covers columns 10 to 20, kept as 10 to
	// 21. A right edge of 1e10 is cut to 200 here, before the cast to int32, which could not hold
	// it.
	float right = std::min(floorf(rect.right) + 1, width);
	float bottom = std::min(floorf(rect.bottom) + 1, height);
	if (left >= right || top >= bottom)
		return;
	fCompositor.Invalidate(MakeBox(content.x1 + (int32)left, content.y1 + (int32)top,
		content.x1 + (int32)right, content.y1 + (int32)bottom));
}

void
WindowManager::Activate(ServerWindow* window)
{
	if (!IsShown(window))
		return;
	// If raising leaves the visible order as it was, there is nothing to redraw.
	std::vector<ServerWindow*> before = fStack.Visible(fLook.workspace);
	fStack.Raise(window);
	if (fStack.Visible(fLook.workspace) != before)
		_Invalidate(*window);
	if (!window->AvoidsFocus())
		_SetActive(window);
}

ServerWindow*
WindowManager::ModalBlocking(const ServerWindow* window) const
{
	if (window == NULL)
		return NULL;
	std::vector<ServerWindow*> visible = fStack.Visible(fLook.workspace);
	for (auto i = visible.rbegin(); i != visible.rend(); i++) {
		ServerWindow* other = *i;
		// Only a modal window of the same team blocks, and only windows in layers below the modal
		// one. The search runs top down, so the topmost such window is returned.
		if (other != window && other->Layer() == kModalLayer && other->Team() == window->Team()
			&& window->Layer() < kModalLayer)
			return other;
	}
	return NULL;
}

bool
WindowManager::IsShown(const ServerWindow* window) const
{
	return window != NULL && !window->IsHidden() && window->IsOnWorkspace(fLook.workspace);
}

void
WindowManager::SetPressed(ServerWindow* window, DecorPart part)
{
	int32 id = window != NULL ? window->ID() : -1;
	if (id == fPressedWindow && part == fPressedPart)
		return;
	if (ServerWindow* old = fStack.Find(fPressedWindow))
		_Invalidate(*old);
	fPressedWindow = id;
	fPressedPart = part;
	if (window != NULL)
		_Invalidate(*window);
}

void
WindowManager::Send(const ServerWindow& window, const BMessage& message)
{
	BMessage event(kWindowEvent);
	event.AddInt32(kFieldWindow, window.ID());
	event.AddInt32(kFieldTarget, window.Target());
	event.AddMessage(kFieldMessage, &message);
	fSender(window.Client(), event);
}

void
WindowManager::Compose(PixelRegion* changed)
{
	SceneLook look;
	look.desktopColor = fLook.desktopColor;
	look.decor = &CurrentDecor();
	look.colors = fLook.colors;
	look.titleFont = &fTitleFont;
	look.activeWindow = fActive;
	look.pressedWindow = fPressedWindow;
	look.pressedPart = fPressedPart;
	fCompositor.Compose(fStack.Visible(fLook.workspace), look, changed);
}

void
WindowManager::_Invalidate(const ServerWindow& window)
{
	if (IsShown(&window))
		fCompositor.Invalidate(window.Layout().shape);
}

void
WindowManager::_Relayout(ServerWindow* window)
{
	window->UpdateLayout(CurrentDecor());
}

void
WindowManager::_ActivateNext()
{
	ServerWindow* active = fStack.Find(fActive);
	// A window that can keep the focus does, even when others lie above it.
	if (IsShown(active) && !active->AvoidsFocus())
		return;
	ServerWindow* next = NULL;
	std::vector<ServerWindow*> visible = fStack.Visible(fLook.workspace);
	for (auto i = visible.rbegin(); i != visible.rend() && next == NULL; i++) {
		// A menu is passed over here, though Activate can still give it the focus.
		if (!(*i)->AvoidsFocus() && (*i)->Layer() != kMenuLayer)
			next = *i;
	}
	_SetActive(next);
}

void
WindowManager::_SetActive(ServerWindow* window)
{
	int32 id = window != NULL ? window->ID() : -1;
	// Without this test, activating the active window again would send it another message.
	if (id == fActive)
		return;
	ServerWindow* old = fStack.Find(fActive);
	fActive = id;
	BMessage activated(B_WINDOW_ACTIVATED);
	activated.AddInt64("when", system_time());
	if (old != NULL) {
		_Invalidate(*old);
		activated.AddBool(kFieldActive, false);
		Send(*old, activated);
	}
	if (window != NULL) {
		_Invalidate(*window);
		// AddBool appends to a field that exists, so the false sent to the old window has to go
		// first.
		activated.RemoveName(kFieldActive);
		activated.AddBool(kFieldActive, true);
		Send(*window, activated);
	}
}
