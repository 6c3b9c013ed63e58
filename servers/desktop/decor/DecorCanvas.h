#ifndef DESKTOP_DECOR_CANVAS_H
#define DESKTOP_DECOR_CANVAS_H

#include <GraphicsDefs.h>

#include <pixman.h>

#include "../compositor/PixelRegion.h"

// Where a decor draws: the screen picture, limited to the pixels that may
// change in this pass.
class DecorCanvas {
public:
	DecorCanvas(pixman_image_t* target, const PixelRegion& clip);

	const PixelRegion& Clip() const { return fClip; }

	void Fill(const pixman_box32_t& box, rgb_color color);
	void Fill(const PixelRegion& region, rgb_color color);
	// The one-pixel outline just inside the box.
	void Stroke(const pixman_box32_t& box, rgb_color color);
	void HorizontalLine(int32 left, int32 right, int32 y, rgb_color color);
	void VerticalLine(int32 x, int32 top, int32 bottom, rgb_color color);

private:
	pixman_image_t* fTarget;
	const PixelRegion& fClip;
};

#endif
