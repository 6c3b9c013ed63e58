/*
 * Lays out and paints a bevelled tab that stands on the window's top edge, flush with its left
 * side. LayoutTab turns the title width and the window's flags into boxes, and the two drawing
 * methods read those boxes back, so a change to the layout moves the picture with it. The boxes
 * are half-open: x2 and y2 lie one past the last pixel.
 */
#include "LeftTabDecor.h"

#include <algorithm>

namespace {

const int32 kBorder = 5;
const int32 kTabHeight = 21;
const int32 kButton = 13;
const int32 kButtonInset = 5;

}	// namespace

LeftTabDecor::LeftTabDecor()
	:
	Decor("left tab", kBorder, kTabHeight)
{
}

void
LeftTabDecor::LayoutTab(const DecorParameters& setup, DecorLayout* layout, PixelRegion* tabShape) const
{
	const pixman_box32_t& outer = layout->outer;
	bool closable = (setup.flags & kit::protocol::kWindowNotClosable) == 0;
	bool zoomable = (setup.flags & kit::protocol::kWindowNotZoomable) == 0;
	// With both buttons and a title of 100 this is 5 + 19 + 100 + 8 + 18 = 150; the title box then
	// runs from 24 to 128 within the tab.
	int32 width = kButtonInset + (closable ? kButton + 6 : 2) + setup.titleWidth + 8
		+ (zoomable ? kButton + kButtonInset : 0);
	// The window's width is applied last and wins over the minimum: a window 30 wide gets a tab of
	// 30, not 48.
	width = std::min(std::max(width, (int32)48), outer.x2 - outer.x1);

	pixman_box32_t tab = MakeBox(outer.x1, outer.y1 - kTabHeight, outer.x1 + width, outer.y1);
	int32 buttonTop = tab.y1 + (kTabHeight - kButton) / 2;
	if (closable) {
		layout->close = MakeBox(tab.x1 + kButtonInset, buttonTop, tab.x1 + kButtonInset + kButton,
			buttonTop + kButton);
	}
	if (zoomable) {
		layout->zoom = MakeBox(tab.x2 - kButtonInset - kButton, buttonTop, tab.x2 - kButtonInset,
			buttonTop + kButton);
	}
	// In a tab cut short the right end can fall left of the start; the maximum below then leaves a
	// title box of no width.
	int32 titleLeft = closable ? layout->close.x2 + 6 : tab.x1 + kButtonInset + 2;
	int32 titleRight = zoomable ? layout->zoom.x1 - 4 : tab.x2 - 4;
	layout->tab = tab;
	layout->title = MakeBox(titleLeft, tab.y1, std::max(titleLeft, titleRight), tab.y2);
	*tabShape = PixelRegion(tab);
}

void
LeftTabDecor::DrawBorder(DecorCanvas& canvas, const DecorLayout& layout,
	const DecorPaint& paint) const
{
	rgb_color border = BorderColor(paint);
	PixelRegion ring(layout.outer);
	// The content is cut out so that the fill does not paint over the window's own pixels.
	ring.Exclude(layout.content);
	canvas.Fill(ring, border);

	const pixman_box32_t& outer = layout.outer;
	canvas.Stroke(outer, paint.colors.frame);
	rgb_color light = LightenColor(border, 140);
	rgb_color dark = DarkenColor(border, 70);
	canvas.HorizontalLine(outer.x1 + 1, outer.x2 - 1, outer.y1 + 1, light);
	canvas.VerticalLine(outer.x1 + 1, outer.y1 + 1, outer.y2 - 1, light);
	// The outline holds row y2 - 1, so the bevel goes on y2 - 2. Dark comes after light and wins
	// where the two meet in a corner.
	canvas.HorizontalLine(outer.x1 + 1, outer.x2 - 1, outer.y2 - 2, dark);
	canvas.VerticalLine(outer.x2 - 2, outer.y1 + 1, outer.y2 - 1, dark);
	const pixman_box32_t& content = layout.content;
	// Stroke draws just inside its box; growing the box by one puts the line on the border around
	// the content, not on it.
	canvas.Stroke(MakeBox(content.x1 - 1, content.y1 - 1, content.x2 + 1, content.y2 + 1),
		paint.colors.frame);
}

void
LeftTabDecor::DrawTab(DecorCanvas& canvas, const DecorLayout& layout,
	const DecorPaint& paint) const
{
	const pixman_box32_t& tab = layout.tab;
	rgb_color color = TabColor(paint);
	canvas.Fill(tab, color);
	canvas.HorizontalLine(tab.x1, tab.x2, tab.y1, paint.colors.frame);
	canvas.VerticalLine(tab.x1, tab.y1, tab.y2, paint.colors.frame);
	canvas.VerticalLine(tab.x2 - 1, tab.y1, tab.y2, paint.colors.frame);
	rgb_color light = LightenColor(color, 150);
	canvas.HorizontalLine(tab.x1 + 1, tab.x2 - 1, tab.y1 + 1, light);
	canvas.VerticalLine(tab.x1 + 1, tab.y1 + 1, tab.y2, light);
	canvas.VerticalLine(tab.x2 - 2, tab.y1 + 1, tab.y2, DarkenColor(color, 60));

	DrawTitle(canvas, layout, paint);

	rgb_color face = LightenColor(color, 90);
	DrawButton(canvas, layout.close, face, paint.colors.frame, paint.pressed == kPartClose);
	if (!BoxIsEmpty(layout.zoom)) {
		// Two overlapping squares: a small one behind a large one.
		const pixman_box32_t& zoom = layout.zoom;
		DrawButton(canvas, MakeBox(zoom.x1, zoom.y1, zoom.x1 + 8, zoom.y1 + 8), face,
			paint.colors.frame, paint.pressed == kPartZoom);
		// The large square is 10 by 10 in the 13-pixel box and must come second to cover the small
		// one's corner.
		DrawButton(canvas, MakeBox(zoom.x1 + 3, zoom.y1 + 3, zoom.x2, zoom.y2), face,
			paint.colors.frame, paint.pressed == kPartZoom);
	}
}
