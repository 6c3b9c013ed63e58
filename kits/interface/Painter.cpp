/*
 * Draws rectangles, lines, regions and patterns into a PixelBuffer, mostly through pixman, and
 * copies pixels within it. Callers give view coordinates; adding fOrigin and subtracting fScroll
 * makes them buffer coordinates. Fills and strokes build a region and hand it to _FillRegion(),
 * which cuts it to fClipping and applies the drawing mode. fClipping is derived from fBase and
 * fConstraint, so a setter that changes what it depends on ends in _UpdateClipping().
 */
#include <Painter.h>

#include <DrawingModes.h>
#include <PixelBuffer.h>
#include <RegionAccess.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kit {

Painter::Painter()
	:
	fTarget(NULL),
	fOrigin(0, 0),
	fScroll(0, 0),
	fConstrained(false),
	fHigh(make_color(0, 0, 0)),
	fLow(make_color(255, 255, 255)),
	fMode(B_OP_COPY),
	fSourceAlpha(B_PIXEL_ALPHA),
	fAlphaFunction(B_ALPHA_OVERLAY)
{
}

Painter::Painter(PixelBuffer* target)
	:
	Painter()
{
	SetTarget(target);
}

Painter::~Painter() = default;

// Resets the base clipping to the whole buffer, so a region given to SetClipping() earlier is lost
// and must be set again. The view constraint stays. Without a valid target the clipping is empty.
void
Painter::SetTarget(PixelBuffer* target)
{
	fTarget = target;
	fBase.MakeEmpty();
	if (target != NULL && target->IsValid())
		fBase.Set(target->Bounds());
	_UpdateClipping();
}

void
Painter::SetOrigin(BPoint origin)
{
	fOrigin = origin;
	_UpdateClipping();
}

void
Painter::SetScrollOffset(BPoint leftTop)
{
	fScroll = leftTop;
	_UpdateClipping();
}

// With an origin of 10 and a scroll offset of 3, view x 5 becomes buffer x 12.
void
Painter::ViewToBuffer(BPoint point, int32* x, int32* y) const
{
	*x = RoundCoordinate(point.x + fOrigin.x - fScroll.x);
	*y = RoundCoordinate(point.y + fOrigin.y - fScroll.y);
}

void
Painter::SetClipping(const BRegion* bufferRegion)
{
	fBase.MakeEmpty();
	if (fTarget != NULL && fTarget->IsValid()) {
		fBase.Set(fTarget->Bounds());
		if (bufferRegion != NULL)
			fBase.IntersectWith(bufferRegion);
	}
	_UpdateClipping();
}

void
Painter::ConstrainClipping(const BRegion* viewRegion)
{
	// NULL lifts the constraint, while an empty region is a constraint that lets nothing through;
	// the flag tells the two apart.
	fConstrained = viewRegion != NULL;
	if (viewRegion != NULL)
		fConstraint = *viewRegion;
	_UpdateClipping();
}

void
Painter::SetBlendingMode(source_alpha sourceAlpha, alpha_function alphaFunction)
{
	fSourceAlpha = sourceAlpha;
	fAlphaFunction = alphaFunction;
}

void
Painter::_UpdateClipping()
{
	fClipping = fBase;
	if (fConstrained) {
		// fConstraint stays in view coordinates and only a copy is moved. Shifting the member
		// itself would add up the offsets with each change of origin or scroll.
		BRegion constraint(fConstraint);
		constraint.OffsetBy(RoundCoordinate(fOrigin.x - fScroll.x),
			RoundCoordinate(fOrigin.y - fScroll.y));
		fClipping.IntersectWith(&constraint);
	}
}

// The offset is rounded once and added to both edges, so a rectangle keeps its pixel size wherever
// the view is scrolled. The box is half-open: x2 and y2 lie just outside it.
pixman_box32_t
Painter::_ViewBox(BRect rect) const
{
	pixman_box32_t box = BoxForRect(rect);
	int32 dx = RoundCoordinate(fOrigin.x - fScroll.x);
	int32 dy = RoundCoordinate(fOrigin.y - fScroll.y);
	box.x1 += dx;
	box.x2 += dx;
	box.y1 += dy;
	box.y2 += dy;
	return box;
}

void
Painter::FillRect(BRect rect, const pattern& fill)
{
	if (!rect.IsValid())
		return;
	pixman_box32_t box = _ViewBox(rect);
	pixman_region32_t region;
	pixman_region32_init_with_extents(&region, &box);
	_FillRegion(&region, fill);
	pixman_region32_fini(&region);
}

void
Painter::StrokeRect(BRect rect, const pattern& fill)
{
	if (!rect.IsValid())
		return;
	pixman_box32_t box = _ViewBox(rect);
	pixman_region32_t region;
	pixman_region32_init_with_extents(&region, &box);
	// A box 5 wide and 4 high loses a 3 by 2 inside and keeps a one pixel border. At 2 pixels or
	// less in either direction there is no inside, and the whole box is filled. The border is
	// drawn as one region, so corners are not blended twice.
	if (box.x2 - box.x1 > 2 && box.y2 - box.y1 > 2) {
		pixman_region32_t inside;
		pixman_region32_init_rect(&inside, box.x1 + 1, box.y1 + 1, box.x2 - box.x1 - 2,
			box.y2 - box.y1 - 2);
		pixman_region32_subtract(&region, &region, &inside);
		pixman_region32_fini(&inside);
	}
	_FillRegion(&region, fill);
	pixman_region32_fini(&region);
}

void
Painter::StrokeLine(BPoint start, BPoint end, const pattern& fill)
{
	// A line reaching far beyond the buffer is cut to the part near the
	// clipping first, so that the walk below stays short.
	const float kFar = 1 << 15;
	BPoint offset(fOrigin.x - fScroll.x, fOrigin.y - fScroll.y);
	BPoint a = start + offset, b = end + offset;
	if (std::max(std::max(fabsf(a.x), fabsf(a.y)), std::max(fabsf(b.x), fabsf(b.y))) > kFar) {
		const pixman_box32_t* clip = pixman_region32_extents(RegionAccess::Get(fClipping));
		if (!_ClipLine(a, b, BRect(clip->x1 - 2, clip->y1 - 2, clip->x2 + 1, clip->y2 + 1)))
			return;
	}
	int32 x0 = RoundCoordinate(a.x), y0 = RoundCoordinate(a.y);
	int32 x1 = RoundCoordinate(b.x), y1 = RoundCoordinate(b.y);

	// Bresenham's walk, gathered into runs along the major axis: the
	// geometry is ours, the pixels are pixman's.
	std::vector<pixman_box32_t> runs;
	int32 dx = std::abs(x1 - x0);
	int32 dy = std::abs(y1 - y0);
	int32 stepX = x0 < x1 ? 1 : -1;
	int32 stepY = y0 < y1 ? 1 : -1;
	// Each step moves one pixel along the longer axis, and along the shorter one when error drops
	// below zero. From (0, 0) to (4, 2) error starts at 2 and the runs are x 0 to 1 in row 0, x 2
	// to 3 in row 1 and x 4 in row 2.
	bool xMajor = dx >= dy;
	int32 steps = xMajor ? dx : dy;
	int32 error = (xMajor ? dx : dy) / 2;
	int32 x = x0, y = y0;
	int32 runStartX = x, runStartY = y;
	auto flush = [&](int32 endX, int32 endY) {
		pixman_box32_t box;
		box.x1 = std::min(runStartX, endX);
		box.x2 = std::max(runStartX, endX) + 1;
		box.y1 = std::min(runStartY, endY);
		box.y2 = std::max(runStartY, endY) + 1;
		runs.push_back(box);
	};
	for (int32 i = 0; i < steps; i++) {
		int32 lastX = x, lastY = y;
		error -= xMajor ? dy : dx;
		bool minorStep = error < 0;
		if (minorStep)
			error += xMajor ? dx : dy;
		if (xMajor) {
			x += stepX;
			if (minorStep)
				y += stepY;
		} else {
			y += stepY;
			if (minorStep)
				x += stepX;
		}
		if (minorStep) {
			flush(lastX, lastY);
			runStartX = x;
			runStartY = y;
		}
	}
	// The last run is still open after the loop. For a line of a single point the loop does not
	// run, and this adds its one pixel.
	flush(x, y);

	pixman_region32_t region;
	pixman_region32_init_rects(&region, runs.data(), (int)runs.size());
	_FillRegion(&region, fill);
	pixman_region32_fini(&region);
}

// Liang and Barsky's clipping of the segment a-b to `box`.
bool
Painter::_ClipLine(BPoint& a, BPoint& b, BRect box)
{
	if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x)
		|| !std::isfinite(b.y))
		return false;
	double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
	// enter and leave are the fractions of the segment where it comes into the box and goes out.
	// For a from x 0 to 100000 and a box from -2 to 101, enter stays 0 and leave becomes 0.00101,
	// so b moves to x 101.
	double enter = 0, leave = 1;
	double p[4] = { -dx, dx, -dy, dy };
	double q[4] = { a.x - (double)box.left, box.right - (double)a.x, a.y - (double)box.top,
		box.bottom - (double)a.y };
	for (int i = 0; i < 4; i++) {
		// The segment runs parallel to this edge: it is either outside for its whole length or not
		// limited by the edge.
		if (p[i] == 0) {
			if (q[i] < 0)
				return false;
			continue;
		}
		double t = q[i] / p[i];
		if (p[i] < 0)
			enter = std::max(enter, t);
		else
			leave = std::min(leave, t);
	}
	if (enter > leave)
		return false;
	// Both new ends are reckoned from the old start, so it is saved before a is overwritten.
	BPoint from = a;
	a.Set((float)(from.x + enter * dx), (float)(from.y + enter * dy));
	b.Set((float)(from.x + leave * dx), (float)(from.y + leave * dy));
	return true;
}

void
Painter::FillRegion(const BRegion* viewRegion, const pattern& fill)
{
	if (viewRegion == NULL)
		return;
	pixman_region32_t region;
	pixman_region32_init(&region);
	pixman_region32_copy(&region, RegionAccess::Get(*viewRegion));
	pixman_region32_translate(&region, RoundCoordinate(fOrigin.x - fScroll.x),
		RoundCoordinate(fOrigin.y - fScroll.y));
	_FillRegion(&region, fill);
	pixman_region32_fini(&region);
}

// Cuts the caller's region in place, so callers pass one of their own, not a region still needed
// whole.
void
Painter::_FillRegion(pixman_region32_t* region, const pattern& fill)
{
	if (fTarget == NULL || !fTarget->IsValid())
		return;
	pixman_region32_intersect(region, region, RegionAccess::Get(fClipping));
	if (!pixman_region32_not_empty(region))
		return;

	ModeColors colors = ColorsFor(fMode, fHigh, fLow, fSourceAlpha);
	bool solidHigh;
	bool solid = IsSolid(fill, &solidHigh);
	pixman_color_t white = PixmanColor(kWhite);
	// Inverting the target before and after turns an adding operator into a subtracting one: 200
	// becomes 55, adding 50 gives 105, and inverting again gives 150.
	if (colors.subtract)
		_FillBoxes(PIXMAN_OP_DIFFERENCE, white, region);
	if (solid) {
		uint32 argb = solidHigh ? colors.high : colors.low;
		// Under PIXMAN_OP_SRC even a transparent color replaces what is there, so it cannot be
		// skipped.
		if (argb != kTransparent || colors.op == PIXMAN_OP_SRC)
			_FillBoxes(colors.op, PixmanColor(argb), region);
	} else {
		pixman_image_t* source = _PatternImage(fill, colors.high, colors.low);
		if (source != NULL) {
			_CompositePattern(colors.op, source, region);
			pixman_image_unref(source);
		}
	}
	if (colors.subtract)
		_FillBoxes(PIXMAN_OP_DIFFERENCE, white, region);
}

void
Painter::_FillBoxes(pixman_op_t op, const pixman_color_t& color, pixman_region32_t* region)
{
	int count = 0;
	pixman_box32_t* boxes = pixman_region32_rectangles(region, &count);
	pixman_image_fill_boxes(op, fTarget->Image(), &color, count, boxes);
}

// The highest bit of a row is its leftmost pixel: 0xF0 gives four pixels of high, then four of
// low. The caller releases the image; NULL means it could not be made.
pixman_image_t*
Painter::_PatternImage(const pattern& fill, uint32 high, uint32 low)
{
	pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, 8, 8, NULL, 0);
	if (image == NULL)
		return NULL;
	uint32_t* bits = pixman_image_get_data(image);
	int stride = pixman_image_get_stride(image) / 4;
	for (int y = 0; y < 8; y++) {
		for (int x = 0; x < 8; x++)
			bits[y * stride + x] = (fill.data[y] & (0x80 >> x)) != 0 ? high : low;
	}
	pixman_image_set_repeat(image, PIXMAN_REPEAT_NORMAL);
	return image;
}

void
Painter::_CompositePattern(pixman_op_t op, pixman_image_t* source, pixman_region32_t* region)
{
	pixman_image_t* target = fTarget->Image();
	pixman_image_set_clip_region32(target, region);
	const pixman_box32_t* extents = pixman_region32_extents(region);
	// Aligned to the view: the pattern's pixel (0, 0) lies on view (0, 0).
	int32 dx = RoundCoordinate(fOrigin.x - fScroll.x);
	int32 dy = RoundCoordinate(fOrigin.y - fScroll.y);
	// Repeating makes start positions outside the 8 by 8 image valid. With dx 3 and a region
	// starting at x 13, the source starts at 10, which is pattern column 2.
	pixman_image_composite32(op, source, NULL, target, extents->x1 - dx, extents->y1 - dy, 0, 0,
		extents->x1, extents->y1, extents->x2 - extents->x1, extents->y2 - extents->y1);
	// The clip belongs to the target's image and would cut later drawing if it were left set.
	pixman_image_set_clip_region32(target, NULL);
}

void
Painter::_Composite(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask,
	const pixman_box32_t& box, int32 sourceX, int32 sourceY)
{
	pixman_image_t* target = fTarget->Image();
	pixman_image_set_clip_region32(target, RegionAccess::Get(fClipping));
	pixman_image_composite32(op, source, mask, target, sourceX, sourceY, sourceX, sourceY,
		box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
	pixman_image_set_clip_region32(target, NULL);
}


void
Painter::CopyBits(BRect source, BRect destination)
{
	if (fTarget == NULL || !fTarget->IsValid() || !source.IsValid() || !destination.IsValid())
		return;
	pixman_box32_t from = _ViewBox(source);
	pixman_box32_t to = _ViewBox(destination);
	int32 dx = to.x1 - from.x1;
	int32 dy = to.y1 - from.y1;
	// Nothing is scaled: the smaller of the two sizes is copied, from the left top corner.
	to.x2 = std::min(to.x2, to.x1 + (from.x2 - from.x1));
	to.y2 = std::min(to.y2, to.y1 + (from.y2 - from.y1));

	// Where the copy lands: the destination within the clipping, fed only
	// from source pixels inside the buffer.
	pixman_region32_t region;
	pixman_region32_init_with_extents(&region, &to);
	pixman_region32_intersect(&region, &region, RegionAccess::Get(fClipping));
	pixman_region32_t inside;
	// A target pixel x reads from x - dx, so the pixels with a source inside the buffer are the
	// buffer's bounds moved by (dx, dy). Moving right by 10 in a buffer 100 wide leaves columns 10
	// to 109.
	pixman_region32_init_rect(&inside, dx, dy, fTarget->Width(), fTarget->Height());
	pixman_region32_intersect(&region, &region, &inside);
	pixman_region32_fini(&inside);

	// Rows and rectangles in the order that never reads a pixel already
	// overwritten; pixman's blit does not promise that for overlaps.
	int count = 0;
	pixman_box32_t* boxes = pixman_region32_rectangles(&region, &count);
	for (int n = 0; n < count; n++) {
		const pixman_box32_t& box = boxes[dy > 0 || (dy == 0 && dx > 0) ? count - 1 - n : n];
		size_t bytes = (size_t)(box.x2 - box.x1) * 4;
		for (int32 i = 0; i < box.y2 - box.y1; i++) {
			// Moving down, a box goes from its bottom row up, since row y reads row y - dy, which
			// a walk from the top could have overwritten.
			int32 y = dy > 0 ? box.y2 - 1 - i : box.y1 + i;
			// With dy 0 both ranges lie in the same row and may overlap, which memmove() allows
			// and memcpy() does not.
			memmove(fTarget->Row(y) + box.x1, fTarget->Row(y - dy) + (box.x1 - dx), bytes);
		}
	}
	pixman_region32_fini(&region);
}

}	// namespace kit
