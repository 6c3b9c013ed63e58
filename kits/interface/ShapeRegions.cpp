/*
 * Builds ellipses and rounded rectangles, filled or as one-pixel outlines, as pixel regions.
 * Coordinates are first rounded to whole pixels, and all later arithmetic works on that box.
 * Ellipses are added row by row, rounded rectangles are a cross plus four corner ellipses, and an
 * outline is the filled shape minus the same shape one pixel smaller. A box that is empty after
 * rounding gives an empty region.
 */
#include <ShapeRegions.h>

#include <RegionAccess.h>

#include <math.h>

#include <algorithm>

namespace kit {

namespace {

// The pixel bounds of a rectangle: left, top, right and bottom pixels.
struct Pixels {
	int32 left, top, right, bottom;

	explicit Pixels(BRect rect)
		:
		left(RoundCoordinate(rect.left)),
		top(RoundCoordinate(rect.top)),
		right(RoundCoordinate(rect.right)),
		bottom(RoundCoordinate(rect.bottom))
	{
	}

	bool IsValid() const { return left <= right && top <= bottom; }
};

// The ellipse that fills the pixels, one span per row.
void
IncludeEllipse(BRegion& region, const Pixels& box)
{
	if (!box.IsValid())
		return;
	// The box is measured from pixel edge to pixel edge: pixels 0 to 9 give centre 5 and radius 5.
	double centreX = (box.left + box.right + 1) / 2.0;
	double centreY = (box.top + box.bottom + 1) / 2.0;
	double radiusX = (box.right - box.left + 1) / 2.0;
	double radiusY = (box.bottom - box.top + 1) / 2.0;
	for (int32 y = box.top; y <= box.bottom; y++) {
		double dy = (y + 0.5 - centreY) / radiusY;
		if (dy * dy > 1)
			continue;
		double half = radiusX * sqrt(1 - dy * dy);
		// A pixel belongs to the row if its centre lies in the ellipse. For the box 0 to 9, row 0
		// has dy = -0.9 and half = 2.18, which gives pixels 3 to 6.
		int32 left = std::max(box.left, (int32)ceil(centreX - half - 0.5));
		int32 right = std::min(box.right, (int32)floor(centreX + half - 0.5));
		if (left <= right)
			region.Include(BRect(left, y, right, y));
	}
}

BRegion
RoundRect(const Pixels& box, float xRadius, float yRadius)
{
	BRegion region;
	if (!box.IsValid())
		return region;
	int32 width = box.right - box.left + 1;
	int32 height = box.bottom - box.top + 1;
	// Corners take at most half of each side, so opposite ones cannot overlap; negative radii
	// become 0.
	int32 cornerX = std::clamp((int32)lroundf(xRadius), (int32)0, width / 2);
	int32 cornerY = std::clamp((int32)lroundf(yRadius), (int32)0, height / 2);
	if (cornerX == 0 || cornerY == 0) {
		region.Include(BRect(box.left, box.top, box.right, box.bottom));
		return region;
	}
	// The cross between the corners, then a quarter ellipse in each corner.
	region.Include(BRect(box.left + cornerX, box.top, box.right - cornerX, box.bottom));
	region.Include(BRect(box.left, box.top + cornerY, box.right, box.bottom - cornerY));
	// Each corner gets a whole ellipse twice the corner's size, of which the outer quarter forms
	// the rounding. A cornerX of 4 gives a span of 7, thus 8 pixels.
	int32 spanX = 2 * cornerX - 1;
	int32 spanY = 2 * cornerY - 1;
	const Pixels corners[] = {
		Pixels(BRect(box.left, box.top, box.left + spanX, box.top + spanY)),
		Pixels(BRect(box.right - spanX, box.top, box.right, box.top + spanY)),
		Pixels(BRect(box.left, box.bottom - spanY, box.left + spanX, box.bottom)),
		Pixels(BRect(box.right - spanX, box.bottom - spanY, box.right, box.bottom)),
	};
	for (const Pixels& corner : corners)
		IncludeEllipse(region, corner);
	return region;
}

}	// namespace

BRegion
EllipseRegion(BRect rect)
{
	BRegion region;
	IncludeEllipse(region, Pixels(rect));
	return region;
}

BRegion
RoundRectRegion(BRect rect, float xRadius, float yRadius)
{
	return RoundRect(Pixels(rect), xRadius, yRadius);
}

BRegion
EllipseOutline(BRect rect)
{
	Pixels box(rect);
	BRegion outline;
	IncludeEllipse(outline, box);
	BRegion inside;
	// A box one or two pixels wide or high has no inside, so its outline is the whole shape.
	IncludeEllipse(inside, Pixels(BRect(box.left + 1, box.top + 1, box.right - 1,
		box.bottom - 1)));
	outline.Exclude(&inside);
	return outline;
}

BRegion
RoundRectOutline(BRect rect, float xRadius, float yRadius)
{
	Pixels box(rect);
	BRegion outline = RoundRect(box, xRadius, yRadius);
	// Radii smaller by one keep the inner corners centred on the outer ones.
	BRegion inside = RoundRect(Pixels(BRect(box.left + 1, box.top + 1, box.right - 1,
		box.bottom - 1)), xRadius - 1, yRadius - 1);
	outline.Exclude(&inside);
	return outline;
}

}	// namespace kit
