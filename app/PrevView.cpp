/*
 * Owns and draws one preview bitmap; SetPicture swaps it, and Draw shows it or the placeholder.
 */
#include "PrevView.h"

#include <Bitmap.h>

PrevView::PrevView(BRect frame)
	:
	BView(frame, "MainView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
	picture(NULL)
{
	SetViewColor(0, 0, 0, 0);
}

PrevView::~PrevView()
{
	delete picture;
}

void
PrevView::AttachedToWindow()
{
}

void
PrevView::Draw(BRect)
{
	if (picture != NULL)
		DrawBitmap(picture, Bounds());
	else {
		MovePenTo(45, 75);
		SetHighColor(255, 255, 255, 255);
		DrawString("No Preview Image Available");
	}
	StrokeRect(Bounds(), B_SOLID_LOW);
}

void
PrevView::SetPicture(BBitmap* newPicture)
{
	// Setting the same picture again must not reach the delete, which would free the bitmap still
	// in use.
	if (newPicture == picture)
		return;
	delete picture;
	picture = newPicture;
	Invalidate();
}
