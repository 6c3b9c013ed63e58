/*
 * Holds four float edges by value, with simple access inline and the larger geometry only
 * declared. Nothing inline here sorts or checks the edges, so a rectangle can be inverted, and
 * IsValid() tells. Methods ending in Copy are const and return a new rectangle; their counterparts
 * return a reference.
 */
#ifndef _RECT_H
#define _RECT_H

#include <math.h>

#include <Point.h>

// A rectangle given by its edges. Width() is right - left: the rectangle
// (0, 0, 9, 9) covers 10 by 10 pixels and has a width of 9.
class BRect {
public:
	float left;
	float top;
	float right;
	float bottom;

	// The default is invalid and covers no pixels: its width is -1, and the pixel count is the
	// width plus 1.
	BRect() : left(0), top(0), right(-1), bottom(-1) {}
	BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
	BRect(BPoint leftTop, BPoint rightBottom)
		: left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y) {}

	void Set(float l, float t, float r, float b)
	{
		left = l;
		top = t;
		right = r;
		bottom = b;
	}

	BPoint LeftTop() const { return BPoint(left, top); }
	BPoint RightBottom() const { return BPoint(right, bottom); }
	BPoint LeftBottom() const { return BPoint(left, bottom); }
	BPoint RightTop() const { return BPoint(right, top); }
	// Moves this corner only; the opposite one stays, so the size changes.
	void SetLeftTop(BPoint p) { left = p.x; top = p.y; }
	void SetRightBottom(BPoint p) { right = p.x; bottom = p.y; }

	BRect& InsetBy(float dx, float dy);
	BRect& InsetBy(BPoint delta) { return InsetBy(delta.x, delta.y); }
	BRect& OffsetBy(float dx, float dy);
	BRect& OffsetBy(BPoint delta) { return OffsetBy(delta.x, delta.y); }
	BRect& OffsetTo(float x, float y);
	BRect& OffsetTo(BPoint point) { return OffsetTo(point.x, point.y); }

	BRect InsetByCopy(float dx, float dy) const;
	BRect OffsetByCopy(float dx, float dy) const;
	BRect OffsetToCopy(float x, float y) const;
	BRect OffsetToCopy(BPoint point) const { return OffsetToCopy(point.x, point.y); }

	float Width() const { return right - left; }
	float Height() const { return bottom - top; }
	// Rounds a fraction up, so a width of 9.2 gives 10. Callers add 1 to get a count of pixels.
	int32 IntegerWidth() const { return (int32)ceilf(right - left); }
	int32 IntegerHeight() const { return (int32)ceilf(bottom - top); }

	// Equal edges are valid, as they still cover one pixel. An edge that is NaN makes the
	// rectangle invalid.
	bool IsValid() const { return left <= right && top <= bottom; }
	bool Intersects(BRect rect) const;
	bool Contains(BPoint point) const;
	bool Contains(BRect rect) const;

	// Intersection and bounding union.
	BRect operator&(BRect other) const;
	BRect operator|(BRect other) const;
	bool operator==(BRect other) const;
	bool operator!=(BRect other) const { return !(*this == other); }

	void PrintToStream() const;
};

#endif
