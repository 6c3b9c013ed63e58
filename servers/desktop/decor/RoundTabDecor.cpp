/*
 * Lays out and paints a centred tab with round upper corners. The same corner routine makes the
 * tab's shape in LayoutTab and the fills in DrawTab, so the reported shape and the painted one
 * agree. DrawTab paints from back to front: outline, face, stripes, title, buttons. It works out
 * where the text ends from the title box's left margin, and so relies on LayoutTab centring the
 * title.
 */
#include "RoundTabDecor.h"

#include <math.h>

#include <algorithm>

namespace {

const int32 kBorder = 4;
const int32 kTabHeight = 22;
const int32 kRadius = 7;
const int32 kButton = 12;
const int32 kStripes = 18;

// The box with its top corners cut round.
PixelRegion
RoundedTop(const pixman_box32_t& box, int32 radius)
{
	PixelRegion region;
	for (int32 row = 0; row < radius && box.y1 + row < box.y2; row++) {
		// Each row is measured at its middle, hence the half. With radius 7 the insets from the
		// top are 4, 3, 2, 1, 0, 0, 0.
		double dy = radius - row - 0.5;
		int32 inset = radius - (int32)floor(sqrt(radius * radius - dy * dy) + 0.5);
		region.Include(MakeBox(box.x1 + inset, box.y1 + row, box.x2 - inset, box.y1 + row + 1));
	}
	region.Include(MakeBox(box.x1, box.y1 + radius, box.x2, box.y2));
	return region;
}

}	// namespace

RoundTabDecor::RoundTabDecor()
	:
	Decor("round tab", kBorder, kTabHeight)
{
}

void
RoundTabDecor::LayoutTab(const DecorParameters& setup, DecorLayout* layout, PixelRegion* tabShape) const
{
	const pixman_box32_t& outer = layout->outer;
	bool closable = (setup.flags & kit::protocol::kWindowNotClosable) == 0;
	bool zoomable = (setup.flags & kit::protocol::kWindowNotZoomable) == 0;
	// Both buttons and a title of 100 give 8 + 16 + 18 + 100 + 18 + 16 + 8 = 184.
	int32 width = 8 + (closable ? kButton + 4 : 0) + kStripes + setup.titleWidth + kStripes
		+ (zoomable ? kButton + 4 : 0) + 8;
	width = std::min(width, outer.x2 - outer.x1);

	int32 left = outer.x1 + (outer.x2 - outer.x1 - width) / 2;
	pixman_box32_t tab = MakeBox(left, outer.y1 - kTabHeight, left + width, outer.y1);
	int32 buttonTop = tab.y1 + (kTabHeight - kButton) / 2 + 1;
	if (closable)
		layout->close = MakeBox(tab.x1 + 8, buttonTop, tab.x1 + 8 + kButton, buttonTop + kButton);
	if (zoomable)
		layout->zoom = MakeBox(tab.x2 - 8 - kButton, buttonTop, tab.x2 - 8, buttonTop + kButton);
	// Centred in the whole tab, not between the buttons: at width 184 and title 100 the text
	// starts at 42. The box itself runs on to 160, short of the zoom button, so its right end is
	// not the end of the text.
	int32 titleLeft = tab.x1 + (width - setup.titleWidth) / 2;
	int32 titleRight = (zoomable ? layout->zoom.x1 - 4 : tab.x2 - 8);
	layout->tab = tab;
	layout->title = MakeBox(titleLeft, tab.y1, std::max(titleLeft, titleRight), tab.y2);
	*tabShape = RoundedTop(tab, kRadius);
}

void
RoundTabDecor::DrawBorder(DecorCanvas& canvas, const DecorLayout& layout,
	const DecorPaint& paint) const
{
	rgb_color border = BorderColor(paint);
	PixelRegion ring(layout.outer);
	ring.Exclude(layout.content);
	canvas.Fill(ring, border);
	const pixman_box32_t& outer = layout.outer;
	canvas.Stroke(outer, paint.colors.frame);
	canvas.HorizontalLine(outer.x1 + 1, outer.x2 - 1, outer.y1 + 1, LightenColor(border, 140));
	const pixman_box32_t& content = layout.content;
	canvas.Stroke(MakeBox(content.x1 - 1, content.y1 - 1, content.x2 + 1, content.y2 + 1),
		paint.colors.frame);
}

void
RoundTabDecor::DrawTab(DecorCanvas& canvas, const DecorLayout& layout,
	const DecorPaint& paint) const
{
	const pixman_box32_t& tab = layout.tab;
	rgb_color color = TabColor(paint);
	// The outline is what the rounded shape one pixel smaller leaves.
	canvas.Fill(RoundedTop(tab, kRadius), paint.colors.frame);
	// Inset by one on the left, top and right only, since the tab joins the border below. The
	// smaller radius keeps both curves around the same centre, for an even outline.
	canvas.Fill(RoundedTop(MakeBox(tab.x1 + 1, tab.y1 + 1, tab.x2 - 1, tab.y2), kRadius - 1),
		color);

	// Stripes on both sides of the title.
	rgb_color stripe = DarkenColor(color, 70);
	// The left margin is mirrored to find the text's end: 184 - 42 is 142, and the right stripes
	// start 4 pixels further on.
	int32 margin = layout.title.x1 - tab.x1;
	int32 leftStart = BoxIsEmpty(layout.close) ? tab.x1 + 8 : layout.close.x2 + 4;
	int32 rightEnd = BoxIsEmpty(layout.zoom) ? tab.x2 - 8 : layout.zoom.x1 - 4;
	int32 textLeft = layout.title.x1 - 4;
	int32 textRight = tab.x2 - margin + 4;
	for (int32 y = tab.y1 + 6; y < tab.y2 - 4; y += 2) {
		// When the text leaves no room, the maximum here and the minimum below make the stripe's
		// two ends equal instead of crossing them.
		canvas.HorizontalLine(leftStart, std::max(leftStart, textLeft), y, stripe);
		canvas.HorizontalLine(std::min(rightEnd, textRight), rightEnd, y, stripe);
	}

	DrawTitle(canvas, layout, paint);

	rgb_color face = LightenColor(color, 80);
	DrawButton(canvas, layout.close, face, paint.colors.frame, paint.pressed == kPartClose);
	DrawButton(canvas, layout.zoom, face, paint.colors.frame, paint.pressed == kPartZoom);
}
