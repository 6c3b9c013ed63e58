#ifndef _REGION_H
#define _REGION_H

#include <Rect.h>

namespace kit {
class RegionAccess;
}

// A set of pixels made of rectangles. As everywhere on the platform, the
// rectangle (l, t, r, b) holds the pixels l..r and t..b; fractional edges are
// rounded to the nearest pixel (halves upward).
class BRegion {
public:
	BRegion();
	BRegion(const BRegion& region);
	BRegion(const BRect rect);
	virtual ~BRegion();

	BRegion& operator=(const BRegion& region);
	bool operator==(const BRegion& other) const;

	void Set(BRect rect);
	void MakeEmpty();

	BRect Frame() const;
	BRect RectAt(int32 index) const;
	int32 CountRects() const;

	bool Intersects(BRect rect) const;
	bool Contains(BPoint point) const;

	void Include(BRect rect);
	void Include(const BRegion* region);
	void Exclude(BRect rect);
	void Exclude(const BRegion* region);
	void IntersectWith(const BRegion* region);
	void OffsetBy(int32 x, int32 y);
	void OffsetBy(const BPoint& point);

	void PrintToStream() const;

private:
	friend class kit::RegionAccess;

	// A pixman region, kept out of this header.
	void* fRegion;
};

#endif
