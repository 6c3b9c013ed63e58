/*
 * Turns clicks, drags, held buttons and wheel notches into a value, and the value into scrolling
 * of the target view. Input ends in SetValue(), which rounds, clamps, redraws and calls
 * ValueChanged() to scroll the target. Drawing and hit testing share the geometry helpers, which
 * work in distances along the bar and so serve both orientations. MouseDown() records the pressed
 * part, which then decides whether MouseMoved() drags or the repeat messages step, until MouseUp()
 * or detaching clears it.
 */
#include <ScrollBar.h>

#include <AppDefs.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Window.h>

#include <ControlLook.h>
#include <ViewAccess.h>

#include <math.h>

#include <algorithm>

using namespace kit::look;

namespace {

const uint32 kRepeat = 'sbRP';
const bigtime_t kRepeatDelay = 300000;
const bigtime_t kRepeatInterval = 50000;
const float kWheelSteps = 3;
const rgb_color kTrack = { 196, 196, 196, 255 };
const rgb_color kGrip = { 128, 128, 128, 255 };

}	// namespace

BScrollBar::BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
	orientation direction)
	:
	BView(frame, name, direction == B_VERTICAL
			? B_FOLLOW_TOP_BOTTOM | B_FOLLOW_RIGHT : B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM,
		B_WILL_DRAW | B_FRAME_EVENTS),
	fTarget(NULL),
	fOrientation(direction),
	fMin(min),
	fMax(std::max(min, max)),
	fValue(min),
	fProportion(0),
	fSmallStep(1),
	fLargeStep(10),
	fPressed(kNone),
	fGrab(0),
	fRepeat(NULL)
{
	SetViewColor(kTrack);
	// SetTarget() looks at the old fTarget before replacing it, so the initialiser list has to
	// make it NULL first.
	SetTarget(target);
}

BScrollBar::~BScrollBar()
{
	delete fRepeat;
	// Unhooks the bar from its target, which would otherwise keep a pointer to a deleted view.
	SetTarget(NULL);
}

void
BScrollBar::DetachedFromWindow()
{
	// No MouseUp() may follow once the bar has left the window, so a held button is given up here.
	_StopRepeat();
	fPressed = kNone;
}


// #pragma mark - Value and range

void
BScrollBar::SetValue(float value)
{
	// Clamping comes after rounding, so the result stays in the range even when an end is
	// fractional.
	value = std::clamp(roundf(value), fMin, fMax);
	if (value == fValue)
		return;
	// Stored before ValueChanged(): when the target's scrolling sets the bar to the same value
	// again, the comparison above ends the round trip.
	fValue = value;
	Invalidate();
	ValueChanged(value);
}

float
BScrollBar::Value() const
{
	return fValue;
}

void
BScrollBar::SetProportion(float proportion)
{
	proportion = std::clamp(proportion, 0.0f, 1.0f);
	if (proportion == fProportion)
		return;
	fProportion = proportion;
	Invalidate();
}

float
BScrollBar::Proportion() const
{
	return fProportion;
}

void
BScrollBar::ValueChanged(float newValue)
{
	if (fTarget == NULL)
		return;
	// The offset across the bar is passed back unchanged, so a second bar on the same target keeps
	// its position.
	BPoint leftTop = fTarget->Bounds().LeftTop();
	if (fOrientation == B_VERTICAL)
		fTarget->ScrollTo(BPoint(leftTop.x, newValue));
	else
		fTarget->ScrollTo(BPoint(newValue, leftTop.y));
}

void
BScrollBar::SetRange(float min, float max)
{
	max = std::max(min, max);
	if (min == fMin && max == fMax)
		return;
	fMin = min;
	fMax = max;
	Invalidate();
	// Brings the old value into the new range, and scrolls the target if that changes it. The
	// limits must already be stored, as SetValue() clamps against them.
	SetValue(fValue);
}

void
BScrollBar::GetRange(float* min, float* max) const
{
	if (min != NULL)
		*min = fMin;
	if (max != NULL)
		*max = fMax;
}

void
BScrollBar::SetSteps(float smallStep, float largeStep)
{
	fSmallStep = smallStep;
	fLargeStep = largeStep;
}

void
BScrollBar::GetSteps(float* smallStep, float* largeStep) const
{
	if (smallStep != NULL)
		*smallStep = fSmallStep;
	if (largeStep != NULL)
		*largeStep = fLargeStep;
}

void
BScrollBar::SetTarget(BView* target)
{
	// The target's link is cleared only if it still names this bar; another bar may have taken the
	// place since.
	if (fTarget != NULL && fTarget->ScrollBar(fOrientation) == this)
		kit::ViewAccess::SetScrollBar(fTarget, fOrientation, NULL);
	fTarget = target;
	if (target != NULL)
		kit::ViewAccess::SetScrollBar(target, fOrientation, this);
}

BView*
BScrollBar::Target() const
{
	return fTarget;
}

orientation
BScrollBar::Orientation() const
{
	return fOrientation;
}


// #pragma mark - Geometry

float
BScrollBar::_Along(BPoint point) const
{
	BRect bounds = Bounds();
	return fOrientation == B_VERTICAL ? point.y - bounds.top : point.x - bounds.left;
}

float
BScrollBar::_Length() const
{
	BRect bounds = Bounds();
	return (fOrientation == B_VERTICAL ? bounds.Height() : bounds.Width()) + 1;
}

// The arrows are square, as thick as the bar, unless the bar is too short
// for two of them.
float
BScrollBar::_ArrowSize() const
{
	BRect bounds = Bounds();
	float thickness = (fOrientation == B_VERTICAL ? bounds.Width() : bounds.Height()) + 1;
	// A bar 14 thick and 20 long gets arrows of 10 each, which leaves no track and therefore no
	// thumb.
	return std::min(thickness, floorf(_Length() / 2));
}

// The thumb's start and length along the bar; a length of 0 for no thumb.
void
BScrollBar::_Thumb(float* start, float* length) const
{
	// Example: a bar 14 thick and 200 long has arrows of 14 and a track of 172. With proportion
	// 0.25 the thumb is 43 long and has 129 pixels to move in; value 50 in the range 0 to 100 puts
	// its start at 14 + 65 = 79.
	float arrow = _ArrowSize();
	float track = _Length() - 2 * arrow;
	*start = arrow;
	*length = 0;
	if (fMax <= fMin || track <= 0)
		return;
	// The thumb is at least as long as an arrow so that it can be grabbed, but never longer than
	// the track, which also keeps the limits of the clamp below in order.
	float minimum = std::min(arrow, track);
	float thumb = fProportion > 0 ? roundf(track * fProportion) : minimum;
	thumb = std::clamp(thumb, minimum, track);
	*start = arrow + roundf((fValue - fMin) / (fMax - fMin) * (track - thumb));
	*length = thumb;
}

// The end `to` is exclusive, while a BRect includes its last pixel, hence the - 1: from 0 to 14
// gives pixels 0 to 13.
BRect
BScrollBar::_PartFrame(float from, float to) const
{
	BRect bounds = Bounds();
	if (fOrientation == B_VERTICAL)
		return BRect(bounds.left, bounds.top + from, bounds.right, bounds.top + to - 1);
	return BRect(bounds.left + from, bounds.top, bounds.left + to - 1, bounds.bottom);
}

BScrollBar::Part
BScrollBar::_PartAt(BPoint where) const
{
	float along = _Along(where);
	float arrow = _ArrowSize();
	// The arrows are tested first, so points beyond either end of the bar count as the nearer
	// arrow.
	if (along < arrow)
		return kDecrement;
	if (along >= _Length() - arrow)
		return kIncrement;
	float start, length;
	_Thumb(&start, &length);
	if (length <= 0)
		return kNone;
	if (along < start)
		return kPageUp;
	if (along >= start + length)
		return kPageDown;
	return kThumb;
}


// #pragma mark - Drawing

void
BScrollBar::_DrawArrow(BRect frame, bool decrement, bool pressed)
{
	bool enabled = fMax > fMin;
	DrawButtonFrame(this, frame, (pressed ? kPressed : 0) | (enabled ? 0 : kDisabled));
	SetHighColor(enabled ? kLabel : kDisabledLabel);
	float cx = floorf((frame.left + frame.right) / 2);
	float cy = floorf((frame.top + frame.bottom) / 2);
	// A small triangle pointing along the bar, one line per row or column.
	for (int32 i = 0; i < 4; i++) {
		// Line i is 2i + 1 pixels long. For decrement the shift runs from -1 to 2, so the tip
		// comes first; for increment it runs from 2 down to -1, and the tip comes last.
		float shift = decrement ? i - 1.0f : 2.0f - i;
		if (fOrientation == B_VERTICAL)
			StrokeLine(BPoint(cx - i, cy + shift), BPoint(cx + i, cy + shift));
		else
			StrokeLine(BPoint(cx + shift, cy - i), BPoint(cx + shift, cy + i));
	}
}

void
BScrollBar::Draw(BRect)
{
	float length = _Length();
	float arrow = _ArrowSize();
	_DrawArrow(_PartFrame(0, arrow), true, fPressed == kDecrement);
	_DrawArrow(_PartFrame(length - arrow, length), false, fPressed == kIncrement);

	float start, thumb;
	_Thumb(&start, &thumb);
	if (thumb <= 0)
		return;
	BRect frame = _PartFrame(start, start + thumb);
	DrawButtonFrame(this, frame, 0);
	// Three grip lines across the middle of the thumb.
	SetHighColor(kGrip);
	float middle = floorf(fOrientation == B_VERTICAL ? (frame.top + frame.bottom) / 2
		: (frame.left + frame.right) / 2);
	if (thumb < 12)
		return;
	for (float line = middle - 2; line <= middle + 2; line += 2) {
		if (fOrientation == B_VERTICAL)
			StrokeLine(BPoint(frame.left + 3, line), BPoint(frame.right - 3, line));
		else
			StrokeLine(BPoint(line, frame.top + 3), BPoint(line, frame.bottom - 3));
	}
}


// #pragma mark - Mouse

void
BScrollBar::MouseDown(BPoint where)
{
	if (fMax <= fMin)
		return;
	// Kept up to date here and in MouseMoved(), because the repeat messages carry no pointer
	// position of their own.
	fPointer = where;
	fPressed = _PartAt(where);
	if (fPressed == kNone)
		return;
	SetMouseEventMask(B_POINTER_EVENTS);
	if (fPressed == kThumb) {
		float start, length;
		_Thumb(&start, &length);
		// Remembering the distance from the thumb's start keeps the thumb from jumping to the
		// pointer at the first move.
		fGrab = _Along(where) - start;
	} else {
		// The first step happens at once; the runner adds more after the longer initial delay.
		_Step(fPressed);
		_StartRepeat();
	}
	Invalidate();
}

void
BScrollBar::MouseMoved(BPoint where, uint32, const BMessage*)
{
	fPointer = where;
	if (fPressed != kThumb)
		return;
	float start, length;
	_Thumb(&start, &length);
	float arrow = _ArrowSize();
	float room = _Length() - 2 * arrow - length;
	if (room <= 0)
		return;
	// The reverse of _Thumb(). In its example, a thumb grabbed 10 pixels in and dragged to 89
	// gives 89 - 10 - 14 = 65, and 65 / 129 of the range is 50.4, rounded to 50. SetValue() clamps
	// drags past the ends.
	float wanted = _Along(where) - fGrab - arrow;
	SetValue(fMin + wanted / room * (fMax - fMin));
}

void
BScrollBar::MouseUp(BPoint)
{
	if (fPressed == kNone)
		return;
	fPressed = kNone;
	_StopRepeat();
	Invalidate();
}

void
BScrollBar::_Step(Part part)
{
	switch (part) {
		case kDecrement:
			SetValue(fValue - fSmallStep);
			break;
		case kIncrement:
			SetValue(fValue + fSmallStep);
			break;
		case kPageUp:
			SetValue(fValue - fLargeStep);
			break;
		case kPageDown:
			SetValue(fValue + fLargeStep);
			break;
		default:
			break;
	}
}

void
BScrollBar::_StartRepeat()
{
	_StopRepeat();
	if (Window() == NULL)
		return;
	BMessage repeat(kRepeat);
	fRepeat = new BMessageRunner(BMessenger(this), &repeat, kRepeatDelay);
}

void
BScrollBar::_StopRepeat()
{
	delete fRepeat;
	fRepeat = NULL;
}

void
BScrollBar::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kRepeat:
		{
			// A repeat message may already be queued when the runner is deleted; it must not step
			// any more.
			if (fRepeat == NULL)
				return;
			// The runner starts with the 300 ms delay and changes to 50 ms from its first message
			// on.
			fRepeat->SetInterval(kRepeatInterval);
			// Paging stops once the thumb has come to the pointer.
			Part under = _PartAt(fPointer);
			if ((fPressed == kPageUp || fPressed == kPageDown) && under != fPressed) {
				_StopRepeat();
				return;
			}
			// A held arrow keeps stepping even if the pointer slides off it, as only paging is
			// compared with the pointer.
			_Step(fPressed);
			return;
		}
		case B_MOUSE_WHEEL_CHANGED:
		{
			float dx = 0, dy = 0;
			message->FindFloat("be:wheel_delta_x", &dx);
			message->FindFloat("be:wheel_delta_y", &dy);
			// The vertical delta wins if both are present. One notch with a small step of 1 moves
			// the value by 3.
			float delta = dy != 0 ? dy : dx;
			SetValue(fValue + delta * kWheelSteps * fSmallStep);
			return;
		}
		default:
			BView::MessageReceived(message);
	}
}

