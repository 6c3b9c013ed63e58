#ifndef KIT_SHAPE_REGIONS_H
#define KIT_SHAPE_REGIONS_H

#include <Rect.h>
#include <Region.h>

namespace kit {

// Curved shapes as the pixels they cover, for filling through the painter:
// a pixel belongs to a shape when its centre lies inside. The rectangle
// holds the shape as it holds pixels, both edges included.
BRegion EllipseRegion(BRect rect);
BRegion RoundRectRegion(BRect rect, float xRadius, float yRadius);

// The one-pixel outline of a filled shape: what the shape one pixel
// smaller on every side leaves.
BRegion EllipseOutline(BRect rect);
BRegion RoundRectOutline(BRect rect, float xRadius, float yRadius);

}	// namespace kit

#endif
