/*
 * Splits decor work into a layout step and two users of its result: Draw paints the stored boxes
 * and HitTest looks points up in them, so what is seen and what is hit agree. The base class
 * handles the cases common to all looks and calls the subclass for the border and tab. The decor
 * objects keep no state per window, which is why one shared instance of each serves all.
 */
#include "Decor.h"

#include "BarDecor.h"
#include "LeftTabDecor.h"
#include "RightTabDecor.h"
#include "RoundTabDecor.h"

const Decor&
Decor::ForNumber(int32 number)
{
	static const LeftTabDecor sLeftTab;
	static const RightTabDecor sRightTab;
	static const BarDecor sBar;
	static const RoundTabDecor sRoundTab;
	// The position here is the decor number, whatever the order of the declarations: 1 is the bar
	// and 2 the right tab. Reordering would change what existing numbers select.
	static const Decor* const sDecors[kCount] = { &sLeftTab, &sBar, &sRightTab, &sRoundTab };
	if (number < 0 || number >= kCount)
		number = 0;
	return *sDecors[number];
}

void
Decor::Layout(const DecorParameters& setup, DecorLayout* layout) const
{
	// LayoutTab fills in just the parts that a window has, so each must start out empty.
	const pixman_box32_t none = MakeBox(0, 0, 0, 0);
	layout->look = setup.look;
	layout->content = setup.content;
	layout->tab = none;
	layout->close = none;
	layout->zoom = none;
	layout->title = none;

	int32 border = 0;
	if (setup.look == kDecorBordered)
		border = 1;
	else if (setup.look == kDecorTitled || setup.look == kDecorModal)
		border = BorderWidth();
	// Content from 100 to 300 with a border of 3 gives an outer box from 97 to 303.
	layout->outer = MakeBox(setup.content.x1 - border, setup.content.y1 - border,
		setup.content.x2 + border, setup.content.y2 + border);
	layout->shape = PixelRegion(layout->outer);

	// Comes after the outer box and shape are set, since LayoutTab measures from the one and its
	// tab is added to the other.
	if (setup.look == kDecorTitled) {
		PixelRegion tabShape;
		LayoutTab(setup, layout, &tabShape);
		layout->shape.Include(tabShape);
	}
}

void
Decor::Draw(DecorCanvas& canvas, const DecorLayout& layout, const DecorPaint& paint) const
{
	switch (layout.look) {
		case kDecorNone:
			return;
		case kDecorBordered:
			canvas.Stroke(layout.outer, paint.colors.frame);
			return;
		case kDecorModal:
			DrawBorder(canvas, layout, paint);
			return;
		case kDecorTitled:
			DrawBorder(canvas, layout, paint);
			DrawTab(canvas, layout, paint);
			return;
	}
}

DecorPart
Decor::HitTest(const DecorLayout& layout, int32 x, int32 y) const
{
	// The order matters: buttons lie within the tab and must be tried before it, and what is left
	// of the shape at the end is border.
	if (BoxContains(layout.content, x, y))
		return kPartContent;
	if (!layout.shape.Contains(x, y))
		return kPartNone;
	if (BoxContains(layout.close, x, y))
		return kPartClose;
	if (BoxContains(layout.zoom, x, y))
		return kPartZoom;
	if (BoxContains(layout.tab, x, y))
		return kPartTab;
	return kPartBorder;
}

rgb_color
Decor::TabColor(const DecorPaint& paint)
{
	return paint.active ? paint.colors.activeTab : InactiveTabColor(paint.colors.activeTab);
}

rgb_color
Decor::BorderColor(const DecorPaint& paint)
{
	return paint.active ? paint.colors.activeBorder : paint.colors.inactiveBorder;
}

rgb_color
Decor::TitleColor(const DecorPaint& paint)
{
	return paint.active ? paint.colors.activeTitle : paint.colors.inactiveTitle;
}

std::string
Decor::FitTitle(const std::string& title, const BFont& font, float room)
{
	if (font.StringWidth(title.c_str()) <= room)
		return title;
	const std::string kEllipsis = "\xe2\x80\xa6";
	std::string fitted = title;
	// Drops one whole character per round and measures again with the ellipsis. For a title ending
	// in c3 a9 both bytes go, so no broken UTF-8 remains. An emptied title ends the loop even if
	// the ellipsis is wider than the room.
	while (!fitted.empty() && font.StringWidth((fitted + kEllipsis).c_str()) > room) {
		// The last character: its lead byte and what follows.
		size_t last = fitted.size() - 1;
		while (last > 0 && ((uint8)fitted[last] & 0xc0) == 0x80)
			last--;
		fitted.erase(last);
	}
	return fitted + kEllipsis;
}

void
Decor::DrawTitle(DecorCanvas& canvas, const DecorLayout& layout, const DecorPaint& paint)
{
	if (paint.font == NULL || paint.title.empty())
		return;
	std::string title = FitTitle(paint.title, *paint.font, layout.title.x2 - layout.title.x1);
	font_height height;
	paint.font->GetHeight(&height);
	// Centres the span from ascent to descent: a tab 20 high with ascent 9 and descent 3 puts the
	// baseline 13 below its top, with text from 4 to 16. The added half rounds to the nearest
	// pixel.
	int32 baseline = layout.tab.y1
		+ (int32)((layout.tab.y2 - layout.tab.y1 + height.ascent - height.descent) / 2 + 0.5f);
	canvas.DrawText(title.c_str(), layout.title.x1, baseline, TitleColor(paint), *paint.font,
		layout.title);
}

void
Decor::DrawButton(DecorCanvas& canvas, const pixman_box32_t& box, rgb_color face,
	rgb_color frame, bool pressed)
{
	if (BoxIsEmpty(box))
		return;
	// Pressing darkens the face and drops the light edges, which makes it look sunk.
	canvas.Fill(box, pressed ? DarkenColor(face, 80) : face);
	canvas.Stroke(box, frame);
	if (!pressed) {
		rgb_color light = LightenColor(face, 160);
		canvas.HorizontalLine(box.x1 + 1, box.x2 - 1, box.y1 + 1, light);
		canvas.VerticalLine(box.x1 + 1, box.y1 + 1, box.y2 - 1, light);
	}
}
