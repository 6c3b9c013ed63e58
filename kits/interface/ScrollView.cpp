/*
 * Wraps a target view in a border and optional scroll bars, and passes wheel messages on to those
 * bars. The constructor computes its own frame from the target's, then moves the target inside and
 * adds it and the bars as children. From then on scrolling runs between each bar and the target
 * directly. The bars start with the empty range 0 to 0, so they do not scroll until a range is
 * set.
 */
#include <ScrollView.h>

#include <AppDefs.h>
#include <Message.h>

#include <ControlLook.h>

using namespace kit::look;

namespace {

const float kWheelSteps = 3;

// Moves a bar by `notches` of the wheel; false without a bar.
bool
Wheel(BScrollBar* bar, float notches)
{
	// False lets the caller try the other bar. A bar already at its end still returns true, so the
	// wheel message goes no further.
	if (bar == NULL || notches == 0)
		return false;
	float step;
	bar->GetSteps(&step, NULL);
	bar->SetValue(bar->Value() + notches * kWheelSteps * step);
	return true;
}

}	// namespace

BRect
BScrollView::_Frame(BView* target, bool horizontal, bool vertical, border_style border)
{
	// Read before the constructor moves the target, while the frame is still in the coordinates of
	// the future parent. A target at (10, 10, 109, 89) with a border of 2 and a vertical bar gives
	// (8, 8, 125, 91).
	BRect frame = target != NULL ? target->Frame() : BRect(0, 0, 0, 0);
	float size = BorderSize(border);
	frame.InsetBy(-size, -size);
	if (vertical)
		frame.right += B_V_SCROLL_BAR_WIDTH;
	if (horizontal)
		frame.bottom += B_H_SCROLL_BAR_HEIGHT;
	return frame;
}

BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode, uint32 flags,
	bool horizontal, bool vertical, border_style border)
	:
	BView(_Frame(target, horizontal, vertical, border), name, resizingMode,
		flags | B_WILL_DRAW | B_FRAME_EVENTS),
	fTarget(target),
	fHorizontal(NULL),
	fVertical(NULL),
	fBorder(border),
	fHighlighted(false)
{
	SetViewColor(kPanel);
	float size = BorderSize(border);
	// In that example the bounds are (0, 0, 117, 83). The inside ends at 115, or at 101 once the
	// bar's 14 is taken off, so the target keeps its 100 pixels and the bar takes 102 to 115.
	BRect inside(size, size, Bounds().right - size, Bounds().bottom - size);
	if (vertical)
		inside.right -= B_V_SCROLL_BAR_WIDTH;
	if (horizontal)
		inside.bottom -= B_H_SCROLL_BAR_HEIGHT;

	if (target != NULL) {
		target->MoveTo(inside.LeftTop());
		target->SetResizingMode(B_FOLLOW_ALL_SIDES);
		AddChild(target);
	}
	if (vertical) {
		BRect frame(inside.right + 1, inside.top, inside.right + B_V_SCROLL_BAR_WIDTH,
			inside.bottom);
		fVertical = new BScrollBar(frame, "_VSB_", target, 0, 0, B_VERTICAL);
		AddChild(fVertical);
	}
	if (horizontal) {
		BRect frame(inside.left, inside.bottom + 1, inside.right,
			inside.bottom + B_H_SCROLL_BAR_HEIGHT);
		fHorizontal = new BScrollBar(frame, "_HSB_", target, 0, 0, B_HORIZONTAL);
		AddChild(fHorizontal);
	}
}

// The children go after this: the bars and the target must not reach for
// each other while they are deleted one after the other.
BScrollView::~BScrollView()
{
	if (fVertical != NULL)
		fVertical->SetTarget(NULL);
	if (fHorizontal != NULL)
		fHorizontal->SetTarget(NULL);
}

void
BScrollView::Draw(BRect)
{
	DrawBorder(this, Bounds(), fBorder, fHighlighted);
}

void
BScrollView::MessageReceived(BMessage* message)
{
	if (message->what != B_MOUSE_WHEEL_CHANGED) {
		BView::MessageReceived(message);
		return;
	}
	float dx = 0, dy = 0;
	message->FindFloat("be:wheel_delta_x", &dx);
	message->FindFloat("be:wheel_delta_y", &dy);
	// Without a vertical bar the vertical wheel scrolls sideways.
	if (!Wheel(fVertical, dy) && !Wheel(fHorizontal, dx != 0 ? dx : dy))
		BView::MessageReceived(message);
}

BScrollBar*
BScrollView::ScrollBar(orientation posture) const
{
	return posture == B_HORIZONTAL ? fHorizontal : fVertical;
}

BView*
BScrollView::Target() const
{
	return fTarget;
}

border_style
BScrollView::Border() const
{
	return fBorder;
}

status_t
BScrollView::SetBorderHighlighted(bool highlighted)
{
	// Other borders refuse the highlight and leave the state as it was.
	if (fBorder != B_FANCY_BORDER)
		return B_ERROR;
	if (highlighted != fHighlighted) {
		fHighlighted = highlighted;
		Invalidate();
	}
	return B_OK;
}

bool
BScrollView::IsBorderHighlighted() const
{
	return fHighlighted;
}
