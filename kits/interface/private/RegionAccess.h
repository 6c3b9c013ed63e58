#ifndef KIT_REGION_ACCESS_H
#define KIT_REGION_ACCESS_H

#include <Region.h>

#include <pixman.h>

namespace kit {

// The pixman region inside a BRegion, for the painter and the compositor.
class RegionAccess {
public:
	static pixman_region32_t* Get(BRegion& region)
		{ return (pixman_region32_t*)region.fRegion; }
	static const pixman_region32_t* Get(const BRegion& region)
		{ return (const pixman_region32_t*)region.fRegion; }
};

// The platform's pixel rule: a coordinate names the pixel it rounds to,
// halves upward, and a rectangle holds its edges. As a pixman box (right and
// bottom exclusive) the rectangle (l, t, r, b) is
// [round(l), round(r) + 1) x [round(t), round(b) + 1).
int32 RoundCoordinate(float value);
pixman_box32_t BoxForRect(BRect rect);
BRect RectForBox(const pixman_box32_t& box);

}	// namespace kit

#endif
