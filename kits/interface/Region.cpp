/*
 * Implements regions on top of pixman and converts between the two notions of a rectangle. A BRect
 * has float edges and includes its right and bottom pixels, while a pixman box has integer edges
 * and excludes them. Each BRegion owns one pixman region on the heap, reached through
 * RegionAccess, and rectangles pass through BoxForRect() on the way in and RectForBox() on the way
 * out.
 */
#include <Region.h>

#include <RegionAccess.h>

#include <climits>
#include <cmath>
#include <cstdio>

namespace kit {

int32
RoundCoordinate(float value)
{
	// Far outside any buffer; keeps the conversion defined for wild values.
	const float kLimit = (float)(1 << 28);
	// Written as a negation so that NaN, which fails every comparison, also ends here and not in
	// the integer conversion.
	if (!(value > -kLimit))
		return -(1 << 28);
	if (value > kLimit)
		return 1 << 28;
	// Halves go up on both sides of zero, 2.5 to 3 and -2.5 to -2, so shifting by whole pixels
	// does not change the rounding.
	return (int32)floorf(value + 0.5f);
}

pixman_box32_t
BoxForRect(BRect rect)
{
	pixman_box32_t box;
	box.x1 = RoundCoordinate(rect.left);
	box.y1 = RoundCoordinate(rect.top);
	// The edge becomes exclusive: 0 to 9 turns into 0 to 10, ten pixels.
	box.x2 = RoundCoordinate(rect.right) + 1;
	box.y2 = RoundCoordinate(rect.bottom) + 1;
	if (box.x2 < box.x1)
		box.x2 = box.x1;
	if (box.y2 < box.y1)
		box.y2 = box.y1;
	return box;
}

BRect
RectForBox(const pixman_box32_t& box)
{
	return BRect(box.x1, box.y1, box.x2 - 1, box.y2 - 1);
}

}	// namespace kit

using kit::RegionAccess;

namespace {

pixman_region32_t*
NewRegion()
{
	pixman_region32_t* region = new pixman_region32_t;
	pixman_region32_init(region);
	return region;
}

}	// namespace


BRegion::BRegion()
	:
	fRegion(NewRegion())
{
}

BRegion::BRegion(const BRegion& other)
	:
	fRegion(NewRegion())
{
	pixman_region32_copy(RegionAccess::Get(*this), RegionAccess::Get(other));
}

BRegion::BRegion(const BRect rect)
	:
	fRegion(NewRegion())
{
	Set(rect);
}

BRegion::~BRegion()
{
	// This frees the rectangles that pixman allocated, so it has to come before the structure
	// itself is deleted.
	pixman_region32_fini(RegionAccess::Get(*this));
	delete RegionAccess::Get(*this);
}

BRegion&
BRegion::operator=(const BRegion& other)
{
	if (this != &other)
		pixman_region32_copy(RegionAccess::Get(*this), RegionAccess::Get(other));
	return *this;
}

bool
BRegion::operator==(const BRegion& other) const
{
	return pixman_region32_equal(RegionAccess::Get(*this), RegionAccess::Get(other));
}

void
BRegion::Set(BRect rect)
{
	MakeEmpty();
	Include(rect);
}

void
BRegion::MakeEmpty()
{
	pixman_region32_clear(RegionAccess::Get(*this));
}

BRect
BRegion::Frame() const
{
	const pixman_region32_t* region = RegionAccess::Get(*this);
	if (!pixman_region32_not_empty(region))
		return BRect();
	return kit::RectForBox(*pixman_region32_extents(region));
}

BRect
BRegion::RectAt(int32 index) const
{
	int count = 0;
	const pixman_box32_t* boxes = pixman_region32_rectangles(RegionAccess::Get(*this), &count);
	if (index < 0 || index >= count)
		return BRect();
	return kit::RectForBox(boxes[index]);
}

int32
BRegion::CountRects() const
{
	return pixman_region32_n_rects(RegionAccess::Get(*this));
}

bool
BRegion::Intersects(BRect rect) const
{
	pixman_box32_t box = kit::BoxForRect(rect);
	// Checking the box is not enough, since rounding can hide an inversion: left 5 and right 4.6
	// give the box 5 to 6. Include() checks the rectangle for the same reason.
	if (box.x1 == box.x2 || box.y1 == box.y2 || !rect.IsValid())
		return false;
	return pixman_region32_contains_rectangle(RegionAccess::Get(*this), &box)
		!= PIXMAN_REGION_OUT;
}

bool
BRegion::Contains(BPoint point) const
{
	// The point rounds as rectangle edges do, so in a region set to 0 to 9, 9.4 is inside and 9.5
	// is not.
	return pixman_region32_contains_point(RegionAccess::Get(*this),
		kit::RoundCoordinate(point.x), kit::RoundCoordinate(point.y), NULL);
}

void
BRegion::Include(BRect rect)
{
	if (!rect.IsValid())
		return;
	pixman_box32_t box = kit::BoxForRect(rect);
	pixman_region32_t* region = RegionAccess::Get(*this);
	pixman_region32_union_rect(region, region, box.x1, box.y1, box.x2 - box.x1,
		box.y2 - box.y1);
}

void
BRegion::Include(const BRegion* other)
{
	pixman_region32_t* region = RegionAccess::Get(*this);
	pixman_region32_union(region, region, RegionAccess::Get(*other));
}

void
BRegion::Exclude(BRect rect)
{
	// An invalid rectangle makes an empty region, and nothing is removed.
	BRegion other(rect);
	Exclude(&other);
}

void
BRegion::Exclude(const BRegion* other)
{
	pixman_region32_t* region = RegionAccess::Get(*this);
	pixman_region32_subtract(region, region, RegionAccess::Get(*other));
}

void
BRegion::IntersectWith(const BRegion* other)
{
	pixman_region32_t* region = RegionAccess::Get(*this);
	pixman_region32_intersect(region, region, RegionAccess::Get(*other));
}

void
BRegion::OffsetBy(int32 x, int32 y)
{
	pixman_region32_translate(RegionAccess::Get(*this), x, y);
}

void
BRegion::OffsetBy(const BPoint& point)
{
	OffsetBy(kit::RoundCoordinate(point.x), kit::RoundCoordinate(point.y));
}

void
BRegion::PrintToStream() const
{
	BRect frame = Frame();
	printf("BRegion(frame l:%.0f t:%.0f r:%.0f b:%.0f, %d rects)\n", frame.left, frame.top,
		frame.right, frame.bottom, (int)CountRects());
}
