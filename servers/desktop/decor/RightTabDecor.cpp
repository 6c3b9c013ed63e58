/*
 * Lays out and paints a flat tab that stands on the window's top edge, flush with its right side.
 * LayoutTab places the buttons from the right and gives the title what is left; the drawing
 * methods then work from the stored boxes alone. A button the window's flags rule out gets no box
 * here, and DrawTab skips empty ones.
 */
#include "RightTabDecor.h"

#include <algorithm>

namespace {

const int32 kBorder = 2;
const int32 kTabHeight = 17;
const int32 kButton = 11;
const int32 kButtonInset = 4;

}	// namespace

RightTabDecor::RightTabDecor()
	:
	Decor("right tab", kBorder, kTabHeight)
{
}

void
RightTabDecor::LayoutTab(const DecorParameters& setup, DecorLayout* layout, PixelRegion* tabShape) const
{
	const pixman_box32_t& outer = layout->outer;
	bool closable = (setup.flags & kit::protocol::kWindowNotClosable) == 0;
	bool zoomable = (setup.flags & kit::protocol::kWindowNotZoomable) == 0;
	int32 width = 6 + setup.titleWidth + 8 + (zoomable ? kButton + 3 : 0)
		+ (closable ? kButton : 0) + kButtonInset;
	// The window's width has the last word, even below the minimum of 40.
	width = std::min(std::max(width, (int32)40), outer.x2 - outer.x1);

	pixman_box32_t tab = MakeBox(outer.x2 - width, outer.y1 - kTabHeight, outer.x2, outer.y1);
	int32 buttonTop = tab.y1 + (kTabHeight - kButton) / 2;
	// `right` is the free edge and moves left past each button placed: in a tab of 143 with both,
	// close takes 128 to 139, zoom 114 to 125, and the title ends at 111.
	int32 right = tab.x2 - kButtonInset;
	if (closable) {
		layout->close = MakeBox(right - kButton, buttonTop, right, buttonTop + kButton);
		right = layout->close.x1 - 3;
	}
	if (zoomable) {
		layout->zoom = MakeBox(right - kButton, buttonTop, right, buttonTop + kButton);
		right = layout->zoom.x1 - 3;
	}
	int32 titleLeft = tab.x1 + 6;
	layout->tab = tab;
	layout->title = MakeBox(titleLeft, tab.y1, std::max(titleLeft, right), tab.y2);
	*tabShape = PixelRegion(tab);
}

void
RightTabDecor::DrawBorder(DecorCanvas& canvas, const DecorLayout& layout,
	const DecorPaint& paint) const
{
	PixelRegion ring(layout.outer);
	ring.Exclude(layout.content);
	canvas.Fill(ring, BorderColor(paint));
	canvas.Stroke(layout.outer, paint.colors.frame);
}

void
RightTabDecor::DrawTab(DecorCanvas& canvas, const DecorLayout& layout,
	const DecorPaint& paint) const
{
	// Flat: one colour and an outline, no bevel.
	const pixman_box32_t& tab = layout.tab;
	canvas.Fill(tab, TabColor(paint));
	// One row taller than the tab, so the bottom line falls on the border's top outline and the
	// tab keeps its colour down to its last row.
	canvas.Stroke(MakeBox(tab.x1, tab.y1, tab.x2, tab.y2 + 1), paint.colors.frame);

	DrawTitle(canvas, layout, paint);

	rgb_color face = BorderColor(paint);
	for (const pixman_box32_t* box : { &layout.close, &layout.zoom }) {
		if (BoxIsEmpty(*box))
			continue;
		bool pressed = paint.pressed == (box == &layout.close ? kPartClose : kPartZoom);
		canvas.Fill(*box, pressed ? paint.colors.frame : face);
		canvas.Stroke(*box, paint.colors.frame);
	}
}
