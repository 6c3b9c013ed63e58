/*
 * Turns pointer and key events into messages for windows and into moves, resizes and button
 * presses on their decor. A press picks a grab, which decides what later motion means until the
 * last button is up; without a grab, motion goes to the window whose content is under the pointer.
 * Windows are remembered by id and looked up again on each use, so one that closes in the middle
 * of a grab is simply not found. Modal windows take the keys of those they block and keep new
 * presses from them.
 */
#include "InputRouter.h"

#include "../compositor/WindowManager.h"

#include <AppDefs.h>
#include <Message.h>

#include <ServerProtocol.h>

#include <stdlib.h>

#include <algorithm>

using namespace kit::protocol;

namespace {

// The platform's transit codes of B_MOUSE_MOVED.
enum {
	kEnteredView = 0,
	kInsideView = 1,
	kExitedView = 2,
	kOutsideView = 3
};

const int32 kPrimaryButton = 1;

}	// namespace

// Starts from the screen's own cursor position, so that the first motion is measured from where
// the pointer really is.
InputRouter::InputRouter(WindowManager& windows)
	:
	fWindows(windows),
	fX(windows.Screen().CursorX()),
	fY(windows.Screen().CursorY()),
	fButtons(0),
	fModifiers(0),
	fGrabWindow(-1),
	fGrab(kGrabNone),
	fResizeEdges(0),
	fResizeStart(MakeBox(0, 0, 0, 0)),
	fPressX(0),
	fPressY(0),
	fHoverWindow(-1),
	fLastClickTime(0),
	fLastClickX(0),
	fLastClickY(0),
	fLastClickButton(0),
	fLastClickWindow(-1),
	fClicks(0)
{
}

void
InputRouter::Mouse(int32 x, int32 y, int32 buttons, bigtime_t when)
{
	// Motion comes before the buttons, so that a press or release in the same event is judged at
	// the new position.
	if (x != fX || y != fY) {
		int32 dx = x - fX;
		int32 dy = y - fY;
		fX = x;
		fY = y;
		if (fGrab == kGrabDrag) {
			if (ServerWindow* window = fWindows.Find(fGrabWindow))
				fWindows.MoveBy(window, dx, dy);
		} else if (fGrab == kGrabResize)
			_Resize();
		_Moved(when);
	}
	// Buttons change one at a time, and fButtons is updated first so that the messages show the
	// new state. Going from button 1 to button 2 in one event releases 1, which ends its grab,
	// before 2 is pressed and starts another.
	for (int32 bit = 1; bit <= 4; bit <<= 1) {
		if ((buttons & bit) != 0 && (fButtons & bit) == 0) {
			fButtons |= bit;
			_Pressed(bit, when);
		} else if ((buttons & bit) == 0 && (fButtons & bit) != 0) {
			fButtons &= ~bit;
			_Released(bit, when);
		}
	}
	_UpdateCursor();
}

void
InputRouter::Wheel(float dx, float dy, bigtime_t when)
{
	// A window that holds the mouse gets the wheel too, even with the pointer outside it.
	ServerWindow* window = fGrab == kGrabContent ? fWindows.Find(fGrabWindow)
		: _ContentWindowAt(fX, fY);
	if (window == NULL || fWindows.ModalBlocking(window) != NULL)
		return;
	BMessage wheel(B_MOUSE_WHEEL_CHANGED);
	wheel.AddInt64("when", when);
	BPoint where(fX - window->Content().x1, fY - window->Content().y1);
	wheel.AddPoint(kFieldWhere, where);
	wheel.AddFloat("be:wheel_delta_x", dx);
	wheel.AddFloat("be:wheel_delta_y", dy);
	fWindows.Send(*window, wheel);
}

void
InputRouter::Key(int32 key, const std::string& bytes, int32 modifiers, bool down,
	bigtime_t when)
{
	fModifiers = modifiers;
	ServerWindow* window = fWindows.Active();
	if (ServerWindow* modal = fWindows.ModalBlocking(window))
		window = modal;
	if (window == NULL)
		return;
	BMessage message(down ? B_KEY_DOWN : B_KEY_UP);
	message.AddInt64("when", when);
	message.AddInt32(kFieldKey, key);
	message.AddInt32(kFieldModifiers, modifiers);
	if (!bytes.empty()) {
		// The same byte goes out signed and unsigned: 0xC3 is -61 in "byte" and 195 in "raw_char".
		// A key that types nothing has none of these fields.
		message.AddInt8("byte", (int8)bytes[0]);
		message.AddString(kFieldBytes, bytes.c_str());
		message.AddInt32("raw_char", (uint8)bytes[0]);
	}
	fWindows.Send(*window, message);
}

void
InputRouter::WindowsChanged()
{
	if (fGrab != kGrabNone && fWindows.Find(fGrabWindow) == NULL)
		fGrab = kGrabNone;
	// Hover stands still during a grab; _Released brings it up to date afterwards.
	if (fGrab == kGrabNone)
		_UpdateHover(system_time(), false);
	_UpdateCursor();
}

void
InputRouter::_Moved(bigtime_t when)
{
	ServerWindow* grabbed = fWindows.Find(fGrabWindow);
	switch (fGrab) {
		case kGrabContent:
			if (grabbed != NULL) {
				// The grabbing window hears only inside or outside here. Entering and leaving are
				// settled by _UpdateHover once the grab is over.
				bool inside = BoxContains(grabbed->Content(), fX, fY);
				_SendMouse(B_MOUSE_MOVED, *grabbed, when, inside ? kInsideView : kOutsideView);
			}
			return;
		case kGrabClose:
		case kGrabZoom:
			// The button looks pressed only while the pointer is over it.
			if (grabbed != NULL) {
				DecorPart part = fGrab == kGrabClose ? kPartClose : kPartZoom;
				bool over = fWindows.CurrentDecor().HitTest(grabbed->Layout(), fX, fY) == part;
				fWindows.SetPressed(grabbed, over ? part : kPartNone);
			}
			return;
		case kGrabDrag:
		case kGrabResize:
		case kGrabOther:
			return;
		case kGrabNone:
			_UpdateHover(when, true);
			return;
	}
}

void
InputRouter::_Resize()
{
	ServerWindow* window = fWindows.Find(fGrabWindow);
	if (window == NULL)
		return;
	// Measured from the press, not from the last event, so that pixels lost to the minimum size
	// are not lost for good. Content 100 wide, right edge pulled by -95, stops at 16; back at -50
	// it is 50 wide, again level with the pointer.
	int32 dx = fX - fPressX;
	int32 dy = fY - fPressY;
	pixman_box32_t box = fResizeStart;
	// Limited against the opposite edge, which therefore stays in place when the minimum is
	// reached.
	if ((fResizeEdges & kLeftEdge) != 0)
		box.x1 = std::min(box.x1 + dx, box.x2 - kMinimumSide);
	if ((fResizeEdges & kRightEdge) != 0)
		box.x2 = std::max(box.x2 + dx, box.x1 + kMinimumSide);
	if ((fResizeEdges & kTopEdge) != 0)
		box.y1 = std::min(box.y1 + dy, box.y2 - kMinimumSide);
	if ((fResizeEdges & kBottomEdge) != 0)
		box.y2 = std::max(box.y2 + dy, box.y1 + kMinimumSide);
	// BRect includes its last pixel: a box from 10 to 110 becomes 10 to 109, still 100 wide.
	fWindows.ResizeTo(window, BRect(box.x1, box.y1, box.x2 - 1, box.y2 - 1));
}

void
InputRouter::_Pressed(int32 button, bigtime_t when)
{
	if (fGrab != kGrabNone) {
		// Another button while one is held: the grabbing window hears of it.
		if (fGrab == kGrabContent) {
			if (ServerWindow* window = fWindows.Find(fGrabWindow))
				_SendMouse(B_MOUSE_DOWN, *window, when, -1, 1);
		}
		return;
	}

	ServerWindow* window = fWindows.Stack().WindowAt(fWindows.Look().workspace, fX, fY);
	if (window == NULL) {
		// A press on no window still takes the grab, so that dragging across windows with the
		// button held sends them no motion.
		fGrab = kGrabOther;
		fGrabWindow = -1;
		return;
	}
	// The press is used up by bringing the modal window forward; neither window gets a mouse
	// message for it.
	if (ServerWindow* modal = fWindows.ModalBlocking(window)) {
		fWindows.Activate(modal);
		fGrab = kGrabOther;
		fGrabWindow = -1;
		return;
	}

	// Each press is compared with the one before, not with the first: presses at 0, 400000 and
	// 800000 count 1, 2, 3, while a gap over 500000 starts again at 1.
	if (button == fLastClickButton && window->ID() == fLastClickWindow
		&& when - fLastClickTime <= kClickInterval && abs(fX - fLastClickX) <= kClickSlop
		&& abs(fY - fLastClickY) <= kClickSlop)
		fClicks++;
	else
		fClicks = 1;
	fLastClickTime = when;
	fLastClickX = fX;
	fLastClickY = fY;
	fLastClickButton = button;
	fLastClickWindow = window->ID();

	fWindows.Activate(window);
	fGrabWindow = window->ID();
	switch (fWindows.CurrentDecor().HitTest(window->Layout(), fX, fY)) {
		case kPartContent:
			fGrab = kGrabContent;
			_SendMouse(B_MOUSE_DOWN, *window, when, -1, fClicks);
			break;
		case kPartTab:
			fGrab = button == kPrimaryButton && window->IsMovable() ? kGrabDrag : kGrabOther;
			break;
		case kPartClose:
			fGrab = kGrabClose;
			fWindows.SetPressed(window, kPartClose);
			break;
		case kPartZoom:
			fGrab = kGrabZoom;
			fWindows.SetPressed(window, kPartZoom);
			break;
		case kPartBorder:
			fGrab = kGrabOther;
			if (button == kPrimaryButton
				&& (window->Flags() & kWindowNotResizable) == 0) {
				const pixman_box32_t& content = window->Content();
				// The sides of the content the pointer lies beyond are the edges that move. Beyond
				// both left and top gives 1 + 2 = 3, a corner drag.
				fResizeEdges = (fX < content.x1 ? kLeftEdge : 0)
					| (fX >= content.x2 ? kRightEdge : 0) | (fY < content.y1 ? kTopEdge : 0)
					| (fY >= content.y2 ? kBottomEdge : 0);
				fResizeStart = content;
				fPressX = fX;
				fPressY = fY;
				fGrab = kGrabResize;
			}
			break;
		default:
			fGrab = kGrabOther;
			break;
	}
}

void
InputRouter::_Released(int32 button, bigtime_t when)
{
	ServerWindow* window = fWindows.Find(fGrabWindow);
	// Sent for each button that comes up, while the grab itself lasts until none is held.
	if (fGrab == kGrabContent && window != NULL)
		_SendMouse(B_MOUSE_UP, *window, when);
	if (fButtons != 0)
		return;

	Grab grab = fGrab;
	fGrab = kGrabNone;
	fGrabWindow = -1;
	if ((grab == kGrabClose || grab == kGrabZoom) && window != NULL) {
		DecorPart part = grab == kGrabClose ? kPartClose : kPartZoom;
		fWindows.SetPressed(NULL, kPartNone);
		// Letting go away from the button cancels: the window is asked to close or zoom only if
		// the pointer is still on the part first pressed.
		if (fWindows.CurrentDecor().HitTest(window->Layout(), fX, fY) == part)
			fWindows.Send(*window, BMessage(grab == kGrabClose ? B_QUIT_REQUESTED : B_ZOOM));
	}
	_UpdateHover(when, false);
}

void
InputRouter::_UpdateHover(bigtime_t when, bool moved)
{
	ServerWindow* window = _ContentWindowAt(fX, fY);
	// A blocked window counts as no window, so it gets an exit when the block begins and an enter
	// when it ends, at the next update.
	if (window != NULL && fWindows.ModalBlocking(window) != NULL)
		window = NULL;
	int32 id = window != NULL ? window->ID() : -1;
	// The old window hears of the exit before the new one hears of the entry. If the old one is
	// gone, only the entry is sent.
	if (id != fHoverWindow) {
		if (ServerWindow* old = fWindows.Find(fHoverWindow))
			_SendMouse(B_MOUSE_MOVED, *old, when, kExitedView);
		fHoverWindow = id;
		if (window != NULL)
			_SendMouse(B_MOUSE_MOVED, *window, when, kEnteredView);
	} else if (window != NULL && moved)
		_SendMouse(B_MOUSE_MOVED, *window, when, kInsideView);
}

void
InputRouter::_SendMouse(uint32 what, ServerWindow& window, bigtime_t when, int32 transit,
	int32 clicks)
{
	BMessage message(what);
	message.AddInt64("when", when);
	message.AddPoint(kFieldWhere, BPoint(fX - window.Content().x1, fY - window.Content().y1));
	message.AddPoint("screen_where", BPoint(fX, fY));
	message.AddInt32(kFieldButtons, fButtons);
	message.AddInt32(kFieldModifiers, fModifiers);
	if (what == B_MOUSE_DOWN)
		message.AddInt32("clicks", clicks);
	// The default of -1 means no transit, and the field is left out.
	if (transit >= 0)
		message.AddInt32("be:transit", transit);
	fWindows.Send(window, message);
}

ServerWindow*
InputRouter::_ContentWindowAt(int32 x, int32 y) const
{
	ServerWindow* window = fWindows.Stack().WindowAt(fWindows.Look().workspace, x, y);
	if (window == NULL || !BoxContains(window->Content(), x, y))
		return NULL;
	return window;
}

void
InputRouter::_UpdateCursor()
{
	// During a content grab the grabbing window's cursor stays, wherever the pointer goes.
	ServerWindow* window = fGrab == kGrabContent ? fWindows.Find(fGrabWindow)
		: _ContentWindowAt(fX, fY);
	fWindows.Screen().SetCursor(fX, fY, window != NULL ? window->Cursor() : NULL);
}
