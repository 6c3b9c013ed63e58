#ifndef DESKTOP_INPUT_ROUTER_H
#define DESKTOP_INPUT_ROUTER_H

#include <string>

#include <OS.h>

#include "../decor/Decor.h"

class ServerWindow;
class WindowManager;

// Brings mouse and keyboard to the windows: the pointer's window gets the
// mouse (the window a button went down in keeps it until all buttons are
// up), the active window gets the keys. Clicks activate; the decor's parts
// move and close windows; the pointer's coming and going over a window's
// content is reported as transit.
class InputRouter {
public:
	// Two presses of a button closer than this, and near each other, make a
	// double click.
	static const bigtime_t kClickInterval = 500000;
	static const int32 kClickSlop = 4;
	// The smallest content a border drag leaves.
	static const int32 kMinimumSide = 16;

	explicit InputRouter(WindowManager& windows);

	int32 X() const { return fX; }
	int32 Y() const { return fY; }
	int32 Buttons() const { return fButtons; }

	// The pointer is at (x, y) on the screen with these buttons held.
	void Mouse(int32 x, int32 y, int32 buttons, bigtime_t when);
	void Wheel(float dx, float dy, bigtime_t when);
	void Key(int32 key, const std::string& bytes, int32 modifiers, bool down, bigtime_t when);

	// What is under the pointer may have changed (a window came, went or
	// moved): transit and cursor follow.
	void WindowsChanged();

private:
	enum Grab {
		kGrabNone, kGrabContent, kGrabDrag, kGrabResize, kGrabClose, kGrabZoom, kGrabOther
	};
	// The edges a border drag moves.
	enum { kLeftEdge = 1, kTopEdge = 2, kRightEdge = 4, kBottomEdge = 8 };

	void _Moved(bigtime_t when);
	void _Resize();
	void _Pressed(int32 button, bigtime_t when);
	void _Released(int32 button, bigtime_t when);
	// Transit for a new window under the pointer; with `moved`, the window
	// that stays under it hears of the move.
	void _UpdateHover(bigtime_t when, bool moved);
	void _SendMouse(uint32 what, ServerWindow& window, bigtime_t when, int32 transit = -1,
		int32 clicks = 0);
	ServerWindow* _ContentWindowAt(int32 x, int32 y) const;
	void _UpdateCursor();

	WindowManager& fWindows;
	int32 fX;
	int32 fY;
	int32 fButtons;
	int32 fModifiers;

	// The window holding the mouse while buttons are down, and what for.
	int32 fGrabWindow;
	Grab fGrab;
	// A border drag: the edges it moves, and where window and pointer were
	// when it began.
	int32 fResizeEdges;
	pixman_box32_t fResizeStart;
	int32 fPressX;
	int32 fPressY;
	// The window whose content the pointer is over, for transit.
	int32 fHoverWindow;

	bigtime_t fLastClickTime;
	int32 fLastClickX;
	int32 fLastClickY;
	int32 fLastClickButton;
	int32 fLastClickWindow;
	int32 fClicks;
};

#endif
