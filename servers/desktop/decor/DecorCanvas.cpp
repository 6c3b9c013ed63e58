#include "DecorCanvas.h"

namespace {

pixman_color_t
PixmanColor(rgb_color color)
{
	pixman_color_t result = { (uint16)(color.red * 0x101), (uint16)(color.green * 0x101),
		(uint16)(color.blue * 0x101), 0xffff };
	return result;
}

}	// namespace

DecorCanvas::DecorCanvas(pixman_image_t* target, const PixelRegion& clip)
	:
	fTarget(target),
	fClip(clip)
{
}

void
DecorCanvas::Fill(const pixman_box32_t& box, rgb_color color)
{
	if (BoxIsEmpty(box))
		return;
	Fill(PixelRegion(box), color);
}

void
DecorCanvas::Fill(const PixelRegion& region, rgb_color color)
{
	PixelRegion area(region);
	area.IntersectWith(fClip);
	int count;
	pixman_box32_t* boxes = pixman_region32_rectangles(area.Get(), &count);
	if (count == 0)
		return;
	pixman_color_t fill = PixmanColor(color);
	pixman_image_fill_boxes(PIXMAN_OP_SRC, fTarget, &fill, count, boxes);
}

void
DecorCanvas::Stroke(const pixman_box32_t& box, rgb_color color)
{
	if (BoxIsEmpty(box))
		return;
	HorizontalLine(box.x1, box.x2, box.y1, color);
	HorizontalLine(box.x1, box.x2, box.y2 - 1, color);
	VerticalLine(box.x1, box.y1, box.y2, color);
	VerticalLine(box.x2 - 1, box.y1, box.y2, color);
}

void
DecorCanvas::HorizontalLine(int32 left, int32 right, int32 y, rgb_color color)
{
	Fill(MakeBox(left, y, right, y + 1), color);
}

void
DecorCanvas::VerticalLine(int32 x, int32 top, int32 bottom, rgb_color color)
{
	Fill(MakeBox(x, top, x + 1, bottom), color);
}
