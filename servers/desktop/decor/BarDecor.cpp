/*
 * Places a full-width bar on top of the bordered box and paints it. LayoutTab stores the boxes of
 * bar, buttons and title in the layout, and the drawing methods read them back, so the layout must
 * be filled first.
 */
#include "BarDecor.h"

#include <algorithm>

namespace {

const int32 kBorder = 3;
const int32 kBarHeight = 20;
const int32 kButton = 12;
const int32 kButtonInset = 4;

}	// namespace

BarDecor::BarDecor()
	:
	Decor("title bar", kBorder, kBarHeight)
{
}

void
BarDecor::LayoutTab(const DecorParameters& setup, DecorLayout* layout, PixelRegion* tabShape) const
{
	const pixman_box32_t& outer = layout->outer;
	pixman_box32_t bar = MakeBox(outer.x1, outer.y1 - kBarHeight, outer.x2, outer.y1);
	// (20 - 12) / 2 leaves four pixels above and below the button.
	int32 buttonTop = bar.y1 + (kBarHeight - kButton) / 2;
	int32 left = bar.x1 + kButtonInset;
	int32 right = bar.x2 - kButtonInset;
	// Without the flagged button its box stays empty, as Decor::Layout set it, and the title gains
	// the room.
	if ((setup.flags & kit::protocol::kWindowNotClosable) == 0) {
		layout->close = MakeBox(left, buttonTop, left + kButton, buttonTop + kButton);
		left = layout->close.x2;
	}
	if ((setup.flags & kit::protocol::kWindowNotZoomable) == 0) {
		layout->zoom = MakeBox(right - kButton, buttonTop, right, buttonTop + kButton);
		right = layout->zoom.x1;
	}
	// In a bar from 0 to 200 with both buttons, the title may span 22 to 178. A title 100 wide
	// starts at 50; one 180 wide would start at 10 and is moved to 22.
	left += 6;
	right -= 6;
	// Centred over the whole bar where it fits, else as far left as it may.
	int32 titleLeft = std::max(left, (bar.x1 + bar.x2 - setup.titleWidth) / 2);
	layout->tab = bar;
	// In a very narrow window right can fall below the start; the box is then empty, not inverted.
	layout->title = MakeBox(titleLeft, bar.y1, std::max(titleLeft, right), bar.y2);
	*tabShape = PixelRegion(bar);
}

void
BarDecor::DrawBorder(DecorCanvas& canvas, const DecorLayout& layout,
	const DecorPaint& paint) const
{
	// Leaving out the content keeps the window's own pixels from being painted over.
	PixelRegion ring(layout.outer);
	ring.Exclude(layout.content);
	canvas.Fill(ring, BorderColor(paint));
	canvas.Stroke(layout.outer, paint.colors.frame);
	const pixman_box32_t& content = layout.content;
	canvas.Stroke(MakeBox(content.x1 - 1, content.y1 - 1, content.x2 + 1, content.y2 + 1),
		paint.colors.frame);
}

void
BarDecor::DrawTab(DecorCanvas& canvas, const DecorLayout& layout, const DecorPaint& paint) const
{
	const pixman_box32_t& bar = layout.tab;
	rgb_color color = TabColor(paint);
	canvas.Fill(bar, color);
	// One row taller than the bar, so its lower edge falls on the border's top line instead of
	// doubling it.
	canvas.Stroke(MakeBox(bar.x1, bar.y1, bar.x2, bar.y2 + 1), paint.colors.frame);
	// The bevel: light along the top, dark along the bottom.
	canvas.HorizontalLine(bar.x1 + 1, bar.x2 - 1, bar.y1 + 1, LightenColor(color, 170));
	canvas.HorizontalLine(bar.x1 + 1, bar.x2 - 1, bar.y1 + 2, LightenColor(color, 90));
	canvas.HorizontalLine(bar.x1 + 1, bar.x2 - 1, bar.y2 - 2, DarkenColor(color, 40));
	canvas.HorizontalLine(bar.x1 + 1, bar.x2 - 1, bar.y2 - 1, DarkenColor(color, 80));

	DrawTitle(canvas, layout, paint);

	rgb_color face = LightenColor(color, 60);
	DrawButton(canvas, layout.close, face, paint.colors.frame, paint.pressed == kPartClose);
	DrawButton(canvas, layout.zoom, face, paint.colors.frame, paint.pressed == kPartZoom);
	// DrawButton skips an absent button by itself, but the inner square needs its own test.
	if (!BoxIsEmpty(layout.zoom)) {
		const pixman_box32_t& zoom = layout.zoom;
		canvas.Stroke(MakeBox(zoom.x1 + 3, zoom.y1 + 3, zoom.x2 - 3, zoom.y2 - 3),
			paint.colors.frame);
	}
}
