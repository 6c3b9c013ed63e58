#ifndef _VIEW_H
#define _VIEW_H

#include <Font.h>
#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Rect.h>
#include <Region.h>

class BBitmap;
class BCursor;
class BMessage;
class BScrollBar;
class BWindow;

namespace kit {
class Painter;
class ViewAccess;
}

// Transit of MouseMoved(): how the pointer moved relative to the view.
enum {
	B_ENTERED_VIEW = 0,
	B_INSIDE_VIEW,
	B_EXITED_VIEW,
	B_OUTSIDE_VIEW
};

// Mouse buttons, as "buttons" in mouse messages carries them.
enum {
	B_PRIMARY_MOUSE_BUTTON = 0x01,
	B_SECONDARY_MOUSE_BUTTON = 0x02,
	B_TERTIARY_MOUSE_BUTTON = 0x04
};

// Event masks of SetEventMask() and SetMouseEventMask().
enum {
	B_POINTER_EVENTS = 0x00000001,
	B_KEYBOARD_EVENTS = 0x00000002
};

enum {
	B_LOCK_WINDOW_FOCUS = 0x00000001,
	B_SUSPEND_VIEW_FOCUS = 0x00000002,
	B_NO_POINTER_HISTORY = 0x00000004
};

// View flags (the high bits; the resizing mode takes the low 16).
const uint32 B_FULL_UPDATE_ON_RESIZE = 0x80000000UL;
const uint32 B_WILL_DRAW = 0x20000000UL;
const uint32 B_PULSE_NEEDED = 0x10000000UL;
const uint32 B_NAVIGABLE_JUMP = 0x08000000UL;
const uint32 B_FRAME_EVENTS = 0x04000000UL;
const uint32 B_NAVIGABLE = 0x02000000UL;
const uint32 B_SUBPIXEL_PRECISE = 0x01000000UL;
const uint32 B_DRAW_ON_CHILDREN = 0x00800000UL;
const uint32 B_INPUT_METHOD_AWARE = 0x00400000UL;

// Resizing modes: which edge of the parent each edge of the view keeps its
// distance to when the parent is resized. One nibble per edge, from the
// highest: top, left, bottom, right.
#define _VIEW_TOP_ 1UL
#define _VIEW_LEFT_ 2UL
#define _VIEW_BOTTOM_ 3UL
#define _VIEW_RIGHT_ 4UL
#define _VIEW_CENTER_ 5UL

#define _rule_(top, left, bottom, right) \
	(((top) << 12) | ((left) << 8) | ((bottom) << 4) | (right))

#define B_FOLLOW_NONE 0
#define B_FOLLOW_ALL_SIDES _rule_(_VIEW_TOP_, _VIEW_LEFT_, _VIEW_BOTTOM_, _VIEW_RIGHT_)
#define B_FOLLOW_ALL B_FOLLOW_ALL_SIDES

#define B_FOLLOW_LEFT _rule_(0, _VIEW_LEFT_, 0, _VIEW_LEFT_)
#define B_FOLLOW_RIGHT _rule_(0, _VIEW_RIGHT_, 0, _VIEW_RIGHT_)
#define B_FOLLOW_LEFT_RIGHT _rule_(0, _VIEW_LEFT_, 0, _VIEW_RIGHT_)
#define B_FOLLOW_H_CENTER _rule_(0, _VIEW_CENTER_, 0, _VIEW_CENTER_)

#define B_FOLLOW_TOP _rule_(_VIEW_TOP_, 0, _VIEW_TOP_, 0)
#define B_FOLLOW_BOTTOM _rule_(_VIEW_BOTTOM_, 0, _VIEW_BOTTOM_, 0)
#define B_FOLLOW_TOP_BOTTOM _rule_(_VIEW_TOP_, 0, _VIEW_BOTTOM_, 0)
#define B_FOLLOW_V_CENTER _rule_(_VIEW_CENTER_, 0, _VIEW_CENTER_, 0)

// A rectangle of a window that draws and takes input, in a tree of views.
//
// Coordinates: Frame() is in the parent's coordinates (the window's for a
// view added to the window), Bounds() in the view's own; Bounds() starts
// at the scrolling origin, so ScrollBy() moves the contents (children
// included) and not the view.
//
// Drawing: every call draws at once into the window's buffer, clipped to
// the part of the view that shows (not under its children or under later
// siblings). Invalidate() marks a part for the window's next update, which
// fills each marked view with its view colour (none for
// B_TRANSPARENT_COLOR) and then calls Draw() for views with B_WILL_DRAW,
// parents before children, each clipped to what it must redraw. All calls
// need the window locked.
class BView : public BHandler {
public:
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	// From an archive made by Archive(); deep archives bring the children.
	BView(BMessage* archive);
	// Deletes the children. A view still in a window leaves it first.
	virtual ~BView();

	static BArchivable* Instantiate(BMessage* archive);
	// Adds "_frame", "_resize_mode", "_flags", "_color" (high, low and
	// view colour) and, when deep, each child's archive under "_views".
	virtual status_t Archive(BMessage* archive, bool deep = true) const;

	// Hooks.
	virtual void AttachedToWindow();
	virtual void AllAttached();
	virtual void DetachedFromWindow();
	virtual void AllDetached();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	// B_TAB moves the focus to the next navigable view (with shift, the
	// previous one).
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void KeyUp(const char* bytes, int32 numBytes);
	virtual void Pulse();
	// Only for views with B_FRAME_EVENTS.
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void WindowActivated(bool active);
	virtual void MessageReceived(BMessage* message);

	// The tree. AddChild() puts the child before `sibling`, or last; a view
	// that has a parent already is refused.
	void AddChild(BView* child, BView* sibling = NULL);
	bool RemoveChild(BView* child);
	bool RemoveSelf();
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* NextSibling() const;
	BView* PreviousSibling() const;
	// NULL for a view added to the window itself.
	BView* Parent() const;
	BWindow* Window() const;
	// This view or a descendant with that name.
	BView* FindView(const char* name) const;

	BRect Bounds() const;
	BRect Frame() const;
	BPoint LeftTop() const;

	void ConvertToScreen(BPoint* point) const;
	BPoint ConvertToScreen(BPoint point) const;
	void ConvertToScreen(BRect* rect) const;
	BRect ConvertToScreen(BRect rect) const;
	void ConvertFromScreen(BPoint* point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	void ConvertFromScreen(BRect* rect) const;
	BRect ConvertFromScreen(BRect rect) const;
	void ConvertToParent(BPoint* point) const;
	BPoint ConvertToParent(BPoint point) const;
	void ConvertToParent(BRect* rect) const;
	BRect ConvertToParent(BRect rect) const;
	void ConvertFromParent(BPoint* point) const;
	BPoint ConvertFromParent(BPoint point) const;
	void ConvertFromParent(BRect* rect) const;
	BRect ConvertFromParent(BRect rect) const;

	// The scrolling origin moves without limit.
	void ScrollBy(float dx, float dy);
	void ScrollTo(float x, float y);
	virtual void ScrollTo(BPoint where);
	// The scroll bar that follows this view's scrolling, set by the bar.
	BScrollBar* ScrollBar(orientation posture) const;

	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	// Children follow by their resizing modes.
	void ResizeBy(float dx, float dy);
	void ResizeTo(float width, float height);
	virtual void GetPreferredSize(float* width, float* height);
	virtual void ResizeToPreferred();

	uint32 ResizingMode() const;
	virtual void SetResizingMode(uint32 mode);
	uint32 Flags() const;
	virtual void SetFlags(uint32 flags);

	// Calls nest like the window's; a hidden view and its children neither
	// draw nor take the mouse.
	virtual void Show();
	virtual void Hide();
	bool IsHidden() const;

	// The window's focus view receives the keys.
	virtual void MakeFocus(bool focus = true);
	bool IsFocus() const;

	// The pointer in view coordinates and the buttons held: with
	// `checkMessageQueue`, from the next mouse message waiting in the
	// window's queue (a move is taken out of it), else or without one, as
	// the window last heard.
	void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);
	// B_POINTER_EVENTS. Set with SetEventMask(), the view hears every move
	// over its window, B_OUTSIDE_VIEW while another view is under the
	// pointer. Set with SetMouseEventMask() from MouseDown(), the view
	// keeps the mouse until the buttons are up, as the view that took the
	// click does anyway.
	status_t SetEventMask(uint32 mask, uint32 options = 0);
	uint32 EventMask();
	status_t SetMouseEventMask(uint32 mask, uint32 options = 0);

	// The pointer shown while over this view (NULL: the system default).
	void SetViewCursor(const BCursor* cursor, bool sync = true);

	virtual void SetViewColor(rgb_color color);
	void SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color ViewColor() const;
	virtual void SetHighColor(rgb_color color);
	void SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color HighColor() const;
	virtual void SetLowColor(rgb_color color);
	void SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color LowColor() const;

	virtual void SetDrawingMode(drawing_mode mode);
	drawing_mode DrawingMode() const;
	void SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc);
	void GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const;

	void MovePenTo(BPoint where);
	void MovePenTo(float x, float y);
	void MovePenBy(float x, float y);
	BPoint PenLocation() const;

	virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	void GetFont(BFont* font) const;
	void SetFontSize(float size);
	void GetFontHeight(font_height* height) const;
	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;

	// Further narrows the clipping of every drawing call (view
	// coordinates); NULL lifts it. GetClippingRegion() gives what drawing
	// may reach now.
	void ConstrainClippingRegion(BRegion* region);
	void GetClippingRegion(BRegion* region) const;

	// One-pixel outlines and lines; StrokeLine(end) starts at the pen and
	// leaves it at `end`.
	void StrokeLine(BPoint end, pattern fill = B_SOLID_HIGH);
	void StrokeLine(BPoint start, BPoint end, pattern fill = B_SOLID_HIGH);
	void StrokeRect(BRect rect, pattern fill = B_SOLID_HIGH);
	void FillRect(BRect rect, pattern fill = B_SOLID_HIGH);
	void FillRegion(BRegion* region, pattern fill = B_SOLID_HIGH);
	void InvertRect(BRect rect);

	// Ellipses inside a rectangle (or around a centre) and rectangles with
	// elliptic corners; the outlines are one pixel wide.
	void StrokeEllipse(BPoint center, float xRadius, float yRadius,
		pattern fill = B_SOLID_HIGH);
	void StrokeEllipse(BRect rect, pattern fill = B_SOLID_HIGH);
	void FillEllipse(BPoint center, float xRadius, float yRadius, pattern fill = B_SOLID_HIGH);
	void FillEllipse(BRect rect, pattern fill = B_SOLID_HIGH);
	void StrokeRoundRect(BRect rect, float xRadius, float yRadius, pattern fill = B_SOLID_HIGH);
	void FillRoundRect(BRect rect, float xRadius, float yRadius, pattern fill = B_SOLID_HIGH);

	// Text in the high colour, its baseline starting at the pen (or at
	// `where`, which moves the pen there); the pen then moves by the
	// text's width.
	void DrawString(const char* string);
	void DrawString(const char* string, BPoint where);
	void DrawString(const char* string, int32 length);
	void DrawString(const char* string, int32 length, BPoint where);
	void DrawChar(char c);
	void DrawChar(char c, BPoint where);

	// At its natural size with its left-top at the pen or at `where`, or
	// scaled into `destination` (all of it, or its part `source`).
	void DrawBitmap(const BBitmap* bitmap);
	void DrawBitmap(const BBitmap* bitmap, BPoint where);
	void DrawBitmap(const BBitmap* bitmap, BRect destination);
	void DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination);
	void DrawBitmapAsync(const BBitmap* bitmap);
	void DrawBitmapAsync(const BBitmap* bitmap, BPoint where);
	void DrawBitmapAsync(const BBitmap* bitmap, BRect destination);
	void DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect destination);

	// Moves pixels of the view as they are, in view coordinates.
	void CopyBits(BRect source, BRect destination);

	void Invalidate();
	void Invalidate(BRect rect);
	void Invalidate(const BRegion* region);

	// Hands what was drawn to the desktop (Flush) and waits until it shows
	// (Sync).
	void Flush() const;
	void Sync() const;

private:
	friend class BWindow;
	friend class kit::ViewAccess;

	BView(const BView&) = delete;
	BView& operator=(const BView&) = delete;

	void _InitData(BRect frame, uint32 resizingMode, uint32 flags);
	void _Attach(BWindow* window);
	void _CallAllAttached();
	void _CallDetached();
	void _CallAllDetached();
	void _Detach();

	BPoint _LeftTopInWindow() const;
	BPoint _ToWindow(BPoint point) const;
	BRect _ToWindow(BRect rect) const;
	BPoint _FromWindow(BPoint point) const;

	void _SetFrame(BRect frame);
	void _ChangeFrame(BRect frame);
	void _FollowParent(float dx, float dy);
	void _SetShowLevel(int32 level);

	kit::Painter* _Painter();
	void _Drawn(BRect rect);
	void _FillShape(const BRegion& shape, const pattern& fill);
	void _DrawBitmap(const BBitmap* bitmap, const BRect* source, BRect destination);

	BRect fFrame;
	BPoint fScroll;
	uint32 fResizingMode;
	uint32 fFlags;
	bool fIsTopView;

	BWindow* fWindow;
	BView* fParent;
	BView* fFirstChild;
	BView* fNextSibling;
	BView* fPreviousSibling;
	int32 fShowLevel;
	bool fAllAttachedPending;

	rgb_color fViewColor;
	rgb_color fHighColor;
	rgb_color fLowColor;
	drawing_mode fDrawingMode;
	source_alpha fSourceAlpha;
	alpha_function fAlphaFunction;
	BPoint fPen;
	BFont fFont;
	BRegion fConstraint;
	bool fConstrained;

	uint32 fEventMask;
	BCursor* fCursor;
	BScrollBar* fScrollBars[2];

	// Where the view shows in the window (window coordinates), kept by the
	// window: with its children, and what is left for its own drawing.
	BRegion fVisible;
	BRegion fOwnVisible;
};

#endif
