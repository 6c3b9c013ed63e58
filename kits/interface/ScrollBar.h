#ifndef _SCROLL_BAR_H
#define _SCROLL_BAR_H

#include <View.h>

class BMessageRunner;

#define B_V_SCROLL_BAR_WIDTH 14.0f
#define B_H_SCROLL_BAR_HEIGHT 14.0f

// A bar that scrolls its target view: arrows at both ends, a track and a
// thumb whose length shows the proportion of the target in sight.
//
// The value is the target's scrolling offset along the bar (rounded to
// whole pixels, kept within the range); setting it scrolls the target
// (ValueChanged()), and the target's own scrolling moves the bar. Arrows
// step by the small step and repeat while held, clicks in the track page
// by the large step, the thumb drags, and the mouse wheel steps three small
// steps a notch. A range of no length draws an empty track.
//
// A bar and its target know each other; a bar used outside a BScrollView
// is deleted before its target, or first given another target.
class BScrollBar : public BView {
public:
	BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
		orientation direction);
	virtual ~BScrollBar();

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void MouseUp(BPoint where);
	virtual void MessageReceived(BMessage* message);
	virtual void DetachedFromWindow();

	virtual void SetValue(float value);
	float Value() const;
	virtual void SetProportion(float proportion);
	float Proportion() const;
	// Scrolls the target to the new value.
	virtual void ValueChanged(float newValue);

	void SetRange(float min, float max);
	void GetRange(float* min, float* max) const;
	void SetSteps(float smallStep, float largeStep);
	void GetSteps(float* smallStep, float* largeStep) const;

	void SetTarget(BView* target);
	BView* Target() const;
	orientation Orientation() const;

private:
	enum Part {
		kNone,
		kDecrement,
		kIncrement,
		kPageUp,
		kPageDown,
		kThumb
	};

	float _Along(BPoint point) const;
	float _Length() const;
	float _ArrowSize() const;
	void _Thumb(float* start, float* length) const;
	BRect _PartFrame(float from, float to) const;
	Part _PartAt(BPoint where) const;
	void _Step(Part part);
	void _StartRepeat();
	void _StopRepeat();
	void _DrawArrow(BRect frame, bool decrement, bool pressed);

	BView* fTarget;
	orientation fOrientation;
	float fMin;
	float fMax;
	float fValue;
	float fProportion;
	float fSmallStep;
	float fLargeStep;

	Part fPressed;
	// Where along the thumb it was taken, when dragging.
	float fGrab;
	BPoint fPointer;
	BMessageRunner* fRepeat;
};

#endif
