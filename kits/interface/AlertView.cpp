/*
 * Paints the background of an alert: a grey stripe down the left side and an icon for the alert's
 * type across its edge. Draw() handles the stripe and leaves the icon to _DrawIcon(), which
 * composes it from filled rectangles, so later shapes cover earlier ones.
 */
#include <AlertView.h>

#include <ControlLook.h>

#include <math.h>

using namespace kit::look;

namespace kit {

namespace {

const float kStripeWidth = 30;
const rgb_color kStripe = { 184, 184, 184, 255 };

// A filled disc, row by row.
void
FillDisc(BView* view, BPoint centre, float radius)
{
	// Each row is measured at its middle. For radius 15 the first row has y = -14.5, and sqrt(225
	// - 210.25) = 3.84 rounds to 4, giving a row 8 pixels wide.
	for (float dy = -radius; dy < radius; dy++) {
		float y = dy + 0.5f;
		float half = floorf(sqrtf(radius * radius - y * y) + 0.5f);
		if (half <= 0)
			continue;
		view->FillRect(BRect(centre.x - half, centre.y + dy, centre.x + half - 1,
			centre.y + dy));
	}
}

// A triangle standing on its base, row by row.
void
FillTriangle(BView* view, BPoint apex, float height)
{
	for (float dy = 0; dy < height; dy++) {
		// The top row is 2 pixels wide; row 10 has half = 5 and is 12 wide.
		float half = floorf(dy * 0.58f);
		view->FillRect(BRect(apex.x - half - 1, apex.y + dy, apex.x + half, apex.y + dy));
	}
}

}	// namespace


// The alert starts its text here. The icon covers 18 to 49, which leaves 10 pixels between them.
const float AlertView::kIconRoom = 60;

AlertView::AlertView(BRect frame, alert_type type)
	:
	BView(frame, "TAlertView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
	fType(type)
{
	SetViewColor(kPanel);
}

void
AlertView::Draw(BRect)
{
	// An empty alert shows just the panel colour.
	if (fType == B_EMPTY_ALERT)
		return;
	BRect bounds = Bounds();
	SetHighColor(kStripe);
	FillRect(BRect(bounds.left, bounds.top, bounds.left + kStripeWidth - 1, bounds.bottom));
	_DrawIcon(BPoint(bounds.left + 18, bounds.top + 10));
}

// 32 by 32 pixels at `leftTop`.
void
AlertView::_DrawIcon(BPoint leftTop)
{
	float x = leftTop.x, y = leftTop.y;
	BPoint centre(x + 16, y + 16);
	const rgb_color white = { 255, 255, 255, 255 };
	const rgb_color black = { 0, 0, 0, 255 };
	switch (fType) {
		case B_INFO_ALERT:
			SetHighColor(0, 90, 200);
			FillDisc(this, centre, 15);
			SetHighColor(white);
			FillRect(BRect(x + 14, y + 6, x + 17, y + 9));
			FillRect(BRect(x + 14, y + 12, x + 17, y + 25));
			break;
		case B_IDEA_ALERT:
			SetHighColor(255, 220, 60);
			FillDisc(this, BPoint(x + 16, y + 12), 12);
			SetHighColor(130, 130, 130);
			FillRect(BRect(x + 11, y + 24, x + 20, y + 30));
			break;
		case B_WARNING_ALERT:
			SetHighColor(black);
			FillTriangle(this, BPoint(x + 16, y + 1), 30);
			SetHighColor(255, 204, 0);
			// Smaller and drawn over the black triangle, whose uncovered rim becomes the outline.
			FillTriangle(this, BPoint(x + 16, y + 4), 26);
			SetHighColor(black);
			FillRect(BRect(x + 15, y + 11, x + 16, y + 21));
			FillRect(BRect(x + 15, y + 24, x + 16, y + 26));
			break;
		case B_STOP_ALERT:
			SetHighColor(200, 30, 30);
			FillDisc(this, centre, 15);
			SetHighColor(white);
			FillRect(BRect(x + 7, y + 14, x + 24, y + 17));
			break;
		default:
			break;
	}
}

}	// namespace kit
