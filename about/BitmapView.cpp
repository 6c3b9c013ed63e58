/*
 * Draws an owned bitmap unscaled and swaps it on request; a swap neither resizes the view nor asks
 * for a redraw, which is left to the caller.
 */
#include "BitmapView.h"

#include <Bitmap.h>

BitmapView::BitmapView(BBitmap* bitmap, BRect frame, const char* name, uint32 resizingMode,
	uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	bitmap(bitmap)
{
}

BitmapView::~BitmapView()
{
	delete bitmap;
}

void
BitmapView::AttachedToWindow()
{
	if (BView* parent = Parent())
		SetViewColor(parent->ViewColor());
}

void
BitmapView::Draw(BRect updateRect)
{
	if (bitmap == NULL)
		return;
	SetDrawingMode(B_OP_OVER);
	// Source and destination are the same rectangle, so only the part to update is copied, at its
	// natural size.
	DrawBitmap(bitmap, updateRect, updateRect);
}

void
BitmapView::GetPreferredSize(float* width, float* height)
{
	if (bitmap == NULL || !bitmap->IsValid()) {
		*width = 0;
		*height = 0;
		return;
	}
	// One less than the pixel count, as ResizeTo() expects: bounds from 0 to 99 give 99 for 100
	// pixels.
	BRect bounds = bitmap->Bounds();
	*width = bounds.right - bounds.left;
	*height = bounds.bottom - bounds.top;
}

void
BitmapView::ResizeToPreferred()
{
	float width, height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

BBitmap*
BitmapView::GetBitmap()
{
	return bitmap;
}

void
BitmapView::SetBitmap(BBitmap* bitmap)
{
	delete this->bitmap;
	this->bitmap = bitmap;
}
