/*
 * Draws the tray's outline and, once a valid clock frame is set, the local time aligned to that
 * frame's right edge. Draw remembers the text it showed; Pulse compares the present time with it
 * and invalidates just the clock when they differ.
 */
#include "TrayView.h"

#include "BarLayout.h"

#include <time.h>

using namespace bar;

TrayView::TrayView()
	:
	BView(BRect(0, 0, 0, 0), "tray", B_FOLLOW_NONE, B_WILL_DRAW | B_PULSE_NEEDED)
{
	SetViewColor(kBarColor);
	SetLowColor(kBarColor);
}

void
TrayView::Draw(BRect updateRect)
{
	SetHighColor(kBorderColor);
	StrokeRect(Bounds());
	if (!fClock.IsValid())
		return;
	fShownTime = _Time();
	font_height height;
	GetFontHeight(&height);
	float baseline = fClock.top
		+ floorf((fClock.Height() + 1 + height.ascent - height.descent) / 2);
	SetHighColor(kTextColor);
	DrawString(fShownTime.String(),
		BPoint(fClock.right + 1 - StringWidth(fShownTime.String()), baseline));
}

void
TrayView::Pulse()
{
	if (fClock.IsValid() && _Time() != fShownTime)
		Invalidate(fClock);
}

void
TrayView::SetClockFrame(BRect frame)
{
	fClock = frame;
}

float
TrayView::ClockWidth() const
{
	// Measured on a fixed text, so the width does not vary with the time shown.
	return ceilf(StringWidth("00:00"));
}

BString
TrayView::_Time()
{
	time_t now = time(NULL);
	struct tm local;
	char text[16];
	// A failed conversion gives an empty string, which draws as nothing.
	if (localtime_r(&now, &local) == NULL || strftime(text, sizeof(text), "%H:%M", &local) == 0)
		return BString();
	return BString(text);
}
