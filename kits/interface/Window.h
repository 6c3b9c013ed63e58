#ifndef _WINDOW_H
#define _WINDOW_H

#include <Looper.h>
#include <Rect.h>

class BButton;
class BMessageRunner;
class BRegion;
class BView;

namespace kit {
class Painter;
class WindowAccess;
struct WindowData;
}

enum window_type {
	B_UNTYPED_WINDOW = 0,
	B_TITLED_WINDOW = 1,
	B_MODAL_WINDOW = 3,
	B_DOCUMENT_WINDOW = 11,
	B_BORDERED_WINDOW = 20,
	B_FLOATING_WINDOW = 21
};

enum window_look {
	B_BORDERED_WINDOW_LOOK = 20,
	B_NO_BORDER_WINDOW_LOOK = 19,
	B_TITLED_WINDOW_LOOK = 1,
	B_DOCUMENT_WINDOW_LOOK = 11,
	B_MODAL_WINDOW_LOOK = 3,
	B_FLOATING_WINDOW_LOOK = 7
};

enum window_feel {
	B_NORMAL_WINDOW_FEEL = 0,
	B_MODAL_SUBSET_WINDOW_FEEL = 2,
	B_MODAL_APP_WINDOW_FEEL = 1,
	B_MODAL_ALL_WINDOW_FEEL = 3,
	B_FLOATING_SUBSET_WINDOW_FEEL = 5,
	B_FLOATING_APP_WINDOW_FEEL = 4,
	B_FLOATING_ALL_WINDOW_FEEL = 6
};

// Window flags.
enum {
	B_NOT_MOVABLE = 0x00000001,
	B_NOT_CLOSABLE = 0x00000020,
	B_NOT_ZOOMABLE = 0x00000040,
	B_NOT_MINIMIZABLE = 0x00004000,
	B_NOT_RESIZABLE = 0x00000002,
	B_NOT_H_RESIZABLE = 0x00000004,
	B_NOT_V_RESIZABLE = 0x00000008,
	B_AVOID_FRONT = 0x00000080,
	B_AVOID_FOCUS = 0x00002000,
	B_WILL_ACCEPT_FIRST_CLICK = 0x00000010,
	B_OUTLINE_RESIZE = 0x00001000,
	B_NO_WORKSPACE_ACTIVATION = 0x00000100,
	B_NOT_ANCHORED_ON_ACTIVATE = 0x00020000,
	B_ASYNCHRONOUS_CONTROLS = 0x00080000
};

#define B_CURRENT_WORKSPACE 0
#define B_ALL_WORKSPACES 0xffffffff

// A window: a looper with its own thread, a picture of its content in
// memory shared with the desktop server, and a tree of views.
//
// A window starts hidden and locked by the thread that made it; the first
// Show() starts its thread. Frame() is the content's rectangle in screen
// coordinates (the decor lies around it), Bounds() the same at (0, 0).
//
// The update cycle: invalidated parts of views are gathered into one
// region and drawn in one pass when the window's queue runs empty (or at
// UpdateIfNeeded()); what was drawn is then reported to the desktop. Mouse
// messages go to the deepest view under the pointer, and while buttons are
// held to the view that took the click; keys go to the focus view, Enter
// to the default button. Without a desktop server a window works all the
// same, shown nowhere.
class BWindow : public BLooper {
public:
	BWindow(BRect frame, const char* title, window_type type, uint32 flags,
		uint32 workspace = B_CURRENT_WORKSPACE);
	BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
		uint32 workspace = B_CURRENT_WORKSPACE);
	// Deletes the views.
	virtual ~BWindow();

	// Hides the window and ends its thread; the window is deleted.
	virtual void Quit();
	virtual bool QuitRequested();
	virtual thread_id Run();

	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual void MessageReceived(BMessage* message);

	// Hooks.
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void WindowActivated(bool active);
	virtual void WorkspacesChanged(uint32 oldWorkspaces, uint32 newWorkspaces);

	// Views added to the window itself report no parent.
	void AddChild(BView* child, BView* sibling = NULL);
	bool RemoveChild(BView* child);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(const char* name) const;
	// The deepest shown view under a point in window coordinates.
	BView* FindView(BPoint point) const;

	// Calls nest: as many Show() as Hide() (and one more) show the window.
	virtual void Show();
	virtual void Hide();
	bool IsHidden() const;

	void Activate(bool active = true);
	bool IsActive() const;

	BRect Bounds() const;
	BRect Frame() const;
	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	void ResizeBy(float dx, float dy);
	void ResizeTo(float width, float height);

	void SetTitle(const char* title);
	const char* Title() const;
	status_t SetFlags(uint32 flags);
	uint32 Flags() const;
	status_t SetLook(window_look look);
	window_look Look() const;
	status_t SetFeel(window_feel feel);
	window_feel Feel() const;
	status_t SetType(window_type type);
	window_type Type() const;
	bool IsModal() const;
	bool IsFloating() const;
	void SetWorkspaces(uint32 workspaces);
	uint32 Workspaces() const;

	// Draws what is invalidated now; only on the window's own thread.
	void UpdateIfNeeded();
	bool NeedsUpdate() const;
	// Hands what was drawn to the desktop; Sync() also waits until it
	// shows.
	void Flush() const;
	void Sync() const;

	// Pulse() of views with B_PULSE_NEEDED at this interval (default
	// 500,000 microseconds; 0 stops it).
	void SetPulseRate(bigtime_t rate);
	bigtime_t PulseRate() const;

	void SetDefaultButton(BButton* button);
	BButton* DefaultButton() const;
	BView* CurrentFocus() const;
	BView* LastMouseMovedView() const;

	void ConvertToScreen(BPoint* point) const;
	BPoint ConvertToScreen(BPoint point) const;
	void ConvertToScreen(BRect* rect) const;
	BRect ConvertToScreen(BRect rect) const;
	void ConvertFromScreen(BPoint* point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	void ConvertFromScreen(BRect* rect) const;
	BRect ConvertFromScreen(BRect rect) const;

private:
	friend class BView;
	friend class kit::WindowAccess;

	BWindow(const BWindow&) = delete;
	BWindow& operator=(const BWindow&) = delete;

	void _Init(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
		uint32 workspace);

	virtual bigtime_t QueueDrained();

	// The update cycle (WindowUpdate.cpp).
	void _LayoutChanged();
	void _UpdateVisible() const;
	static void _ComputeVisible(BView* view, const BRegion& available, BPoint parentOrigin);
	static void _ClearVisible(BView* view);
	BView* _ViewAt(BPoint where) const;
	void _Invalidate(const BRegion& windowRegion);
	void _DrawPending();
	void _DrawTree(BView* view, const BRegion& dirty);
	kit::Painter* _PainterFor(BView* view);
	void _Drawn(BRect windowRect);
	void _FlushDamage() const;
	void _ServeDesktop();
	void _ScrollView(BView* view, float dx, float dy);
	void _ResizeBuffer();

	// Input (WindowInput.cpp).
	bool _HandleInput(BMessage* message);
	bool _BlockedByModal() const;
	void _MouseDown(BMessage* message);
	void _MouseUp(BMessage* message);
	void _MouseMoved(BMessage* message);
	void _Transit(BView* view, BMessage* message, BPoint where, uint32 transit);
	void _KeyEvent(BMessage* message, bool down);
	void _Activated(bool active);
	void _Pulse(BView* view);
	void _TellActivated(BView* view, bool active);
	void _ViewFrameEvent(BMessage* message, BView* view);
	BPoint _Where(BMessage* message);
	void _ViewGone(BView* view, bool removed);
	void _SetFocus(BView* view);
	void _NavigateFocus(bool forward);
	void _UpdateCursor();
	bool _PeekMouse(BPoint* where, uint32* buttons);

	void _PulseViewAdded(int32 count);
	void _UpdatePulse();
	void _ShowLevelChanged(int32 oldLevel);
	void _SendLook();

	kit::WindowData* fData;
	BView* fTopView;
	BView* fFocus;
	BView* fMouseView;
	BView* fCaptureView;
	BButton* fDefaultButton;

	BRect fFrame;
	char* fTitle;
	window_look fLook;
	window_feel fFeel;
	uint32 fFlags;
	uint32 fWorkspaces;
	int32 fShowLevel;
	bool fActive;
	bool fRunning;
	bigtime_t fPulseRate;
	BMessageRunner* fPulseRunner;
	int32 fPulseViews;
};

#endif
