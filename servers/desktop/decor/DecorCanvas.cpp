/*
 * Paints with pixel boxes, whose right and bottom edges are exclusive, through a painter limited
 * to the clip region. Between calls the painter stays in copy mode with the full clip; DrawText
 * departs from both and must put them back.
 */
#include "DecorCanvas.h"

#include <Font.h>

#include <RegionAccess.h>

#include <string.h>

namespace {

BRegion
ToRegion(const PixelRegion& pixels)
{
	BRegion region;
	pixman_region32_copy(kit::RegionAccess::Get(region), pixels.Get());
	return region;
}

}	// namespace

DecorCanvas::DecorCanvas(kit::PixelBuffer& target, const PixelRegion& clip)
	:
	fPainter(&target),
	fClip(ToRegion(clip))
{
	fPainter.SetClipping(&fClip);
	fPainter.SetDrawingMode(B_OP_COPY);
}

void
DecorCanvas::Fill(const pixman_box32_t& box, rgb_color color)
{
	if (BoxIsEmpty(box))
		return;
	fPainter.SetHighColor(color);
	fPainter.FillRect(kit::RectForBox(box));
}

void
DecorCanvas::Fill(const PixelRegion& region, rgb_color color)
{
	BRegion area = ToRegion(region);
	fPainter.SetHighColor(color);
	fPainter.FillRegion(&area);
}

void
DecorCanvas::Stroke(const pixman_box32_t& box, rgb_color color)
{
	if (BoxIsEmpty(box))
		return;
	fPainter.SetHighColor(color);
	fPainter.StrokeRect(kit::RectForBox(box));
}

void
DecorCanvas::HorizontalLine(int32 left, int32 right, int32 y, rgb_color color)
{
	// The right end is not painted: from 1 to 9 covers pixels 1 to 8.
	Fill(MakeBox(left, y, right, y + 1), color);
}

void
DecorCanvas::VerticalLine(int32 x, int32 top, int32 bottom, rgb_color color)
{
	Fill(MakeBox(x, top, x + 1, bottom), color);
}

void
DecorCanvas::DrawText(const char* text, int32 x, int32 baseline, rgb_color color,
	const BFont& font, const pixman_box32_t& limit)
{
	if (BoxIsEmpty(limit))
		return;
	// Cuts the text at its limit while still respecting the canvas clip.
	BRegion limited(kit::RectForBox(limit));
	limited.IntersectWith(&fClip);
	fPainter.SetClipping(&limited);
	fPainter.SetHighColor(color);
	// Over mode leaves the background between the glyphs; the copy mode set in the constructor
	// would not suit text.
	fPainter.SetDrawingMode(B_OP_OVER);
	fPainter.DrawString(text, strlen(text), BPoint(x, baseline), font);
	// Later fills and strokes rely on both settings.
	fPainter.SetDrawingMode(B_OP_COPY);
	fPainter.SetClipping(&fClip);
}
