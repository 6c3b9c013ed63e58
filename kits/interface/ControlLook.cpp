/*
 * Draws the frames shared by controls, as nested one-pixel rings worked inwards. DrawButtonFrame()
 * and DrawBorder() both build on DrawBevel() and return the rectangle left inside for the content.
 * They leave the view's high colour changed, so callers set their own before drawing on.
 */
#include <ControlLook.h>

#include <View.h>

namespace kit {
namespace look {

void
DrawBevel(BView* view, BRect frame, rgb_color topLeft, rgb_color bottomRight)
{
	view->SetHighColor(topLeft);
	view->StrokeLine(frame.LeftBottom(), frame.LeftTop());
	view->StrokeLine(frame.LeftTop(), frame.RightTop());
	view->SetHighColor(bottomRight);
	// Starting one pixel down, and ending one pixel short below, leaves the top right and bottom
	// left corners in the first colour.
	view->StrokeLine(BPoint(frame.right, frame.top + 1), frame.RightBottom());
	view->StrokeLine(frame.RightBottom(), BPoint(frame.left + 1, frame.bottom));
}

namespace {

// An outline whose corner pixels are left out, which reads as rounded.
void
RoundedOutline(BView* view, BRect r)
{
	view->StrokeLine(BPoint(r.left + 1, r.top), BPoint(r.right - 1, r.top));
	view->StrokeLine(BPoint(r.left + 1, r.bottom), BPoint(r.right - 1, r.bottom));
	view->StrokeLine(BPoint(r.left, r.top + 1), BPoint(r.left, r.bottom - 1));
	view->StrokeLine(BPoint(r.right, r.top + 1), BPoint(r.right, r.bottom - 1));
}

}	// namespace

BRect
DrawButtonFrame(BView* view, BRect frame, uint32 flags)
{
	bool disabled = (flags & kDisabled) != 0;
	// Disabled wins over pressed, so a disabled button never looks held down.
	bool pressed = (flags & kPressed) != 0 && !disabled;
	BRect r = frame;
	view->SetDrawingMode(B_OP_COPY);
	view->SetHighColor(disabled ? kDisabledOutline : kOutline);
	RoundedOutline(view, r);
	if ((flags & kDefault) != 0) {
		// The default button gets a second ring, taken from its face: a frame of 0, 0, 74, 23
		// returns 2, 2, 72, 21 normally and 3, 3, 71, 20 as default.
		r.InsetBy(1, 1);
		view->StrokeRect(r);
	}
	r.InsetBy(1, 1);
	view->SetHighColor(pressed ? kPressedFace : disabled ? kPanel : kFace);
	view->FillRect(r);
	if (!disabled) {
		// Swapping dark and light edges makes the face look sunken. A disabled face stays flat,
		// but the returned rectangle is inset all the same.
		if (pressed)
			DrawBevel(view, r, kDarkShadow, kFace);
		else
			DrawBevel(view, r, kShine, kShadow);
	}
	return r.InsetByCopy(1, 1);
}

// Must match the insets in DrawBorder(): two rings for the fancy border, one for the plain.
float
BorderSize(border_style border)
{
	switch (border) {
		case B_FANCY_BORDER:
			return 2;
		case B_PLAIN_BORDER:
			return 1;
		default:
			return 0;
	}
}

BRect
DrawBorder(BView* view, BRect frame, border_style border, bool highlighted)
{
	view->SetDrawingMode(B_OP_COPY);
	switch (border) {
		case B_FANCY_BORDER:
			// Shadow at the top left and shine at the bottom right make the content look recessed.
			// Only this border shows the highlight, in its inner ring.
			DrawBevel(view, frame, kShadow, kShine);
			frame.InsetBy(1, 1);
			view->SetHighColor(highlighted ? kNavigation : kDarkShadow);
			view->StrokeRect(frame);
			return frame.InsetByCopy(1, 1);
		case B_PLAIN_BORDER:
			view->SetHighColor(kDarkShadow);
			view->StrokeRect(frame);
			return frame.InsetByCopy(1, 1);
		default:
			return frame;
	}
}

}	// namespace look
}	// namespace kit
