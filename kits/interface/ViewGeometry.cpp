/*
 * Works out positions from two values: fFrame, in the parent's coordinates, and fScroll, the view
 * coordinate at the frame's left-top. Going outwards subtracts fScroll and adds the frame's
 * left-top; going inwards does the reverse. Moves and resizes meet in _SetFrame(), which
 * invalidates the old area, lets _ChangeFrame() and _FollowParent() pass a new size down the tree,
 * and then invalidates the new area. Without a window the same calls just change the fields.
 * Scrolling leaves the frame alone and tells the attached scroll bars.
 */
#include <View.h>

#include <AppDefs.h>
#include <Message.h>
#include <Window.h>

#include <ControlHooks.h>

// Where a view is: its frame, its bounds and scrolling, the conversions
// between its coordinates and its parent's, the window's and the screen's,
// and how it follows its parent's size.

namespace {

// How far an edge moves when the parent grows by `delta`, for its nibble
// of the resizing mode: kept to the near side, to the far side, or to the
// centre.
float
EdgeShift(uint32 rule, uint32 farSide, float delta)
{
	// `farSide` is the bottom for vertical edges and the right for horizontal ones.
	if (rule == farSide)
		return delta;
	// Both edges of a centred view get the same half, so it keeps its size: 20 more in the parent
	// moves each by 10.
	if (rule == _VIEW_CENTER_)
		return delta / 2;
	// The near side and an empty nibble both end here, so B_FOLLOW_NONE behaves like following
	// left and top.
	return 0;
}

}	// namespace


// #pragma mark - Coordinates

BRect
BView::Bounds() const
{
	// A frame of (10, 10, 109, 59) scrolled to (0, 30) has the bounds (0, 30, 99, 79).
	return BRect(fScroll.x, fScroll.y, fScroll.x + fFrame.Width(), fScroll.y + fFrame.Height());
}

BRect
BView::Frame() const
{
	return fFrame;
}

BPoint
BView::LeftTop() const
{
	return fScroll;
}

BPoint
BView::_LeftTopInWindow() const
{
	if (fParent == NULL)
		return fFrame.LeftTop();
	// A child's frame lies in the parent's scrolled contents, so the parent's scrolling is taken
	// off. A parent at (10, 10) scrolled to (0, 20) puts a child framed at (5, 50) at (15, 40).
	// The view's own fScroll is not included; callers apply it.
	return fParent->_LeftTopInWindow() - fParent->fScroll + fFrame.LeftTop();
}

BPoint
BView::_ToWindow(BPoint point) const
{
	return point - fScroll + _LeftTopInWindow();
}

BRect
BView::_ToWindow(BRect rect) const
{
	BPoint offset = _LeftTopInWindow() - fScroll;
	return rect.OffsetByCopy(offset.x, offset.y);
}

BPoint
BView::_FromWindow(BPoint point) const
{
	return point - _LeftTopInWindow() + fScroll;
}

// The pointer forms convert in place through the value overloads; the pointer must not be NULL.
void BView::ConvertToScreen(BPoint* point) const { *point = ConvertToScreen(*point); }
void BView::ConvertToScreen(BRect* rect) const { *rect = ConvertToScreen(*rect); }
void BView::ConvertFromScreen(BPoint* point) const { *point = ConvertFromScreen(*point); }
void BView::ConvertFromScreen(BRect* rect) const { *rect = ConvertFromScreen(*rect); }
void BView::ConvertToParent(BPoint* point) const { *point = ConvertToParent(*point); }
void BView::ConvertToParent(BRect* rect) const { *rect = ConvertToParent(*rect); }
void BView::ConvertFromParent(BPoint* point) const { *point = ConvertFromParent(*point); }
void BView::ConvertFromParent(BRect* rect) const { *rect = ConvertFromParent(*rect); }

BPoint
BView::ConvertToScreen(BPoint point) const
{
	point = _ToWindow(point);
	// Without a window the result stays in the coordinates of the topmost view's frame.
	// ConvertFromScreen() skips the same step, so the two still undo each other.
	return fWindow != NULL ? fWindow->ConvertToScreen(point) : point;
}

BRect
BView::ConvertToScreen(BRect rect) const
{
	// The conversion is a plain shift, so where the origin lands gives the offset for the whole
	// rectangle, and its size stays.
	BPoint offset = ConvertToScreen(BPoint(0, 0));
	return rect.OffsetByCopy(offset.x, offset.y);
}

BPoint
BView::ConvertFromScreen(BPoint point) const
{
	if (fWindow != NULL)
		point = fWindow->ConvertFromScreen(point);
	return _FromWindow(point);
}

BRect
BView::ConvertFromScreen(BRect rect) const
{
	BPoint offset = ConvertFromScreen(BPoint(0, 0));
	return rect.OffsetByCopy(offset.x, offset.y);
}

BPoint
BView::ConvertToParent(BPoint point) const
{
	// With the frame at (10, 10) and scrolled to (0, 30), the point (5, 40) becomes (15, 20).
	return point - fScroll + fFrame.LeftTop();
}

BRect
BView::ConvertToParent(BRect rect) const
{
	BPoint offset = fFrame.LeftTop() - fScroll;
	return rect.OffsetByCopy(offset.x, offset.y);
}

BPoint
BView::ConvertFromParent(BPoint point) const
{
	return point - fFrame.LeftTop() + fScroll;
}

BRect
BView::ConvertFromParent(BRect rect) const
{
	BPoint offset = fScroll - fFrame.LeftTop();
	return rect.OffsetByCopy(offset.x, offset.y);
}


// #pragma mark - Scrolling and geometry

void
BView::ScrollBy(float dx, float dy)
{
	// All scrolling ends in the virtual ScrollTo(BPoint), so overriding that one catches every way
	// to scroll.
	ScrollTo(BPoint(fScroll.x + dx, fScroll.y + dy));
}

void
BView::ScrollTo(float x, float y)
{
	ScrollTo(BPoint(x, y));
}

void
BView::ScrollTo(BPoint where)
{
	BPoint delta = where - fScroll;
	// Besides saving work, this ends the round trip if a scroll bar answers by scrolling the view
	// to the value it was just given.
	if (delta.x == 0 && delta.y == 0)
		return;
	// In a window fScroll is not set here: _ScrollView() gets the distance and has to leave
	// fScroll at the new origin, as the scroll bars are given its value below.
	if (fWindow != NULL)
		fWindow->_ScrollView(this, delta.x, delta.y);
	else
		fScroll = where;

	const kit::ControlHooks& hooks = kit::GetControlHooks();
	if (hooks.scrollBarFollow == nullptr)
		return;
	// Index 0 is the horizontal bar and 1 the vertical, as in ScrollBar(). A bar hears only of
	// movement along its own axis.
	if (delta.x != 0 && fScrollBars[0] != NULL)
		hooks.scrollBarFollow(fScrollBars[0], fScroll.x);
	if (delta.y != 0 && fScrollBars[1] != NULL)
		hooks.scrollBarFollow(fScrollBars[1], fScroll.y);
}

BScrollBar*
BView::ScrollBar(orientation posture) const
{
	return fScrollBars[posture == B_HORIZONTAL ? 0 : 1];
}

void
BView::MoveBy(float dx, float dy)
{
	_SetFrame(fFrame.OffsetByCopy(dx, dy));
}

void
BView::MoveTo(BPoint where)
{
	_SetFrame(fFrame.OffsetToCopy(where));
}

void
BView::MoveTo(float x, float y)
{
	MoveTo(BPoint(x, y));
}

void
BView::ResizeBy(float dx, float dy)
{
	_SetFrame(BRect(fFrame.left, fFrame.top, fFrame.right + dx, fFrame.bottom + dy));
}

void
BView::ResizeTo(float width, float height)
{
	// Width is right minus left, so with the left-top at (10, 10), ResizeTo(99, 49) gives the
	// frame (10, 10, 109, 59).
	_SetFrame(BRect(fFrame.left, fFrame.top, fFrame.left + width, fFrame.top + height));
}

// The parent redraws where the view was, the view where it is now.
void
BView::_SetFrame(BRect frame)
{
	if (frame == fFrame)
		return;
	// Has to come before the frame changes: fVisible still describes the old place, and that is
	// lost once the layout is worked out anew.
	if (fWindow != NULL) {
		fWindow->_UpdateVisible();
		fWindow->_Invalidate(fVisible);
	}
	_ChangeFrame(frame);
	if (fWindow != NULL) {
		// The layout must be marked as changed before Invalidate(), which refreshes fVisible and
		// clips to it; the other way round it would clip to the old place.
		fWindow->_LayoutChanged();
		Invalidate();
	}
}

// Sets the frame, lets the children follow, and tells views that asked.
void
BView::_ChangeFrame(BRect frame)
{
	BRect old = fFrame;
	fFrame = frame;
	float dx = frame.Width() - old.Width();
	float dy = frame.Height() - old.Height();
	// A mere move leaves the children alone, since their frames are relative to this view. They go
	// through _ChangeFrame() and not _SetFrame(), as the view that started the change invalidates
	// the area for them too.
	if (dx != 0 || dy != 0) {
		for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling)
			child->_FollowParent(dx, dy);
	}
	// Children have posted their messages by now, so theirs are queued before this view's. Being
	// posted, the messages arrive later and carry the values of this change, while Frame() may
	// have moved on.
	if (fWindow == NULL || (fFlags & B_FRAME_EVENTS) == 0)
		return;
	if (frame.LeftTop() != old.LeftTop()) {
		BMessage moved(B_VIEW_MOVED);
		moved.AddInt64("when", system_time());
		moved.AddPoint("where", frame.LeftTop());
		fWindow->PostMessage(&moved, this);
	}
	if (dx != 0 || dy != 0) {
		BMessage resized(B_VIEW_RESIZED);
		resized.AddInt64("when", system_time());
		resized.AddFloat("width", frame.Width());
		resized.AddFloat("height", frame.Height());
		fWindow->PostMessage(&resized, this);
	}
}

void
BView::_FollowParent(float dx, float dy)
{
	uint32 mode = fResizingMode;
	BRect frame = fFrame;
	// The nibbles run top, left, bottom, right. For a frame of (10, 10, 59, 29) and a parent 20
	// wider, B_FOLLOW_RIGHT shifts left and right to give (30, 10, 79, 29), while
	// B_FOLLOW_LEFT_RIGHT shifts only the right edge to give (10, 10, 79, 29).
	frame.top += EdgeShift((mode >> 12) & 0xf, _VIEW_BOTTOM_, dy);
	frame.left += EdgeShift((mode >> 8) & 0xf, _VIEW_RIGHT_, dx);
	frame.bottom += EdgeShift((mode >> 4) & 0xf, _VIEW_BOTTOM_, dy);
	frame.right += EdgeShift(mode & 0xf, _VIEW_RIGHT_, dx);
	// A child that keeps its frame ends the recursion, as nothing changes for its own children.
	if (frame != fFrame)
		_ChangeFrame(frame);
}

uint32
BView::ResizingMode() const
{
	return fResizingMode;
}

void
BView::SetResizingMode(uint32 mode)
{
	// Moves nothing now; the mode is read when the parent is next resized.
	fResizingMode = mode;
}

uint32
BView::Flags() const
{
	return fFlags;
}

void
BView::SetFlags(uint32 flags)
{
	// Compared with the old flags before they are overwritten, so the window's count changes only
	// when the bit flips; setting it twice counts once.
	if (fWindow != NULL && ((flags ^ fFlags) & B_PULSE_NEEDED) != 0)
		fWindow->_PulseViewAdded((flags & B_PULSE_NEEDED) != 0 ? 1 : -1);
	fFlags = flags;
}

void
BView::Show()
{
	// A level above 0 hides the view, so two calls of Hide() take two of Show() to undo.
	_SetShowLevel(fShowLevel - 1);
}

void
BView::Hide()
{
	_SetShowLevel(fShowLevel + 1);
}

void
BView::_SetShowLevel(int32 level)
{
	bool wasHidden = fShowLevel > 0;
	fShowLevel = level;
	// Only crossing between 0 and 1 changes what shows. Going from 1 to 2 just records the level.
	if (fWindow == NULL || wasHidden == (level > 0))
		return;
	fWindow->_UpdateVisible();
	fWindow->_Invalidate(fVisible);
	if (level > 0)
		fWindow->_ViewGone(this, false);
	fWindow->_LayoutChanged();
	Invalidate();
}

bool
BView::IsHidden() const
{
	// A hidden ancestor hides the view without touching its own level, so the whole chain is
	// checked, and then the window.
	for (const BView* view = this; view != NULL; view = view->fParent) {
		if (view->fShowLevel > 0)
			return true;
	}
	return fWindow != NULL && fWindow->IsHidden();
}
