/*
 * Wraps pixman's region calls in a value type, so copies, unions and cuts need no manual clean-up.
 * Each object holds an initialised region from constructor to destructor, which the other methods
 * depend on. The set operations change the object in place, and the box overloads of Exclude and
 * IntersectWith build a temporary region first.
 */
#ifndef DESKTOP_PIXEL_REGION_H
#define DESKTOP_PIXEL_REGION_H

#include <pixman.h>

#include <SupportDefs.h>

// A set of screen pixels as a pixman region, owned. Boxes are pixman's:
// right and bottom exclusive.
class PixelRegion {
public:
	PixelRegion() { pixman_region32_init(&fRegion); }
	explicit PixelRegion(const pixman_box32_t& box)
	{
		// pixman takes a width and height here, not the far edges.
		pixman_region32_init_rect(&fRegion, box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
	}
	PixelRegion(const PixelRegion& other)
	{
		// The copy writes into an existing region, so it has to be initialised first.
		pixman_region32_init(&fRegion);
		pixman_region32_copy(&fRegion, &other.fRegion);
	}
	PixelRegion& operator=(const PixelRegion& other)
	{
		pixman_region32_copy(&fRegion, &other.fRegion);
		return *this;
	}
	~PixelRegion() { pixman_region32_fini(&fRegion); }

	pixman_region32_t* Get() { return &fRegion; }
	const pixman_region32_t* Get() const { return &fRegion; }

	bool IsEmpty() const { return !pixman_region32_not_empty(&fRegion); }
	bool Contains(int32 x, int32 y) const
	{
		return pixman_region32_contains_point(&fRegion, x, y, NULL);
	}
	pixman_box32_t Extents() const { return *pixman_region32_extents(&fRegion); }

	void MakeEmpty() { pixman_region32_clear(&fRegion); }
	void Include(const pixman_box32_t& box)
	{
		// Empty or inverted boxes add nothing; without the test an inverted one would pass a
		// negative size on as unsigned.
		if (box.x2 > box.x1 && box.y2 > box.y1)
			pixman_region32_union_rect(&fRegion, &fRegion, box.x1, box.y1, box.x2 - box.x1,
				box.y2 - box.y1);
	}
	void Include(const PixelRegion& other)
	{
		pixman_region32_union(&fRegion, &fRegion, &other.fRegion);
	}
	void Exclude(const PixelRegion& other)
	{
		pixman_region32_subtract(&fRegion, &fRegion, &other.fRegion);
	}
	void Exclude(const pixman_box32_t& box) { Exclude(PixelRegion(box)); }
	void IntersectWith(const PixelRegion& other)
	{
		pixman_region32_intersect(&fRegion, &fRegion, &other.fRegion);
	}
	void IntersectWith(const pixman_box32_t& box) { IntersectWith(PixelRegion(box)); }
	void OffsetBy(int32 dx, int32 dy) { pixman_region32_translate(&fRegion, dx, dy); }

private:
	pixman_region32_t fRegion;
};

inline pixman_box32_t
MakeBox(int32 left, int32 top, int32 right, int32 bottom)
{
	pixman_box32_t box = { left, top, right, bottom };
	return box;
}

inline bool
BoxIsEmpty(const pixman_box32_t& box)
{
	return box.x2 <= box.x1 || box.y2 <= box.y1;
}

inline bool
BoxContains(const pixman_box32_t& box, int32 x, int32 y)
{
	// A box from 0 to 10 holds 9 but not 10, so boxes placed side by side never share a point.
	return x >= box.x1 && x < box.x2 && y >= box.y1 && y < box.y2;
}

#endif
