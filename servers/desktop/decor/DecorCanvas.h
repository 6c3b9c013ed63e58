#ifndef DESKTOP_DECOR_CANVAS_H
#define DESKTOP_DECOR_CANVAS_H

#include <GraphicsDefs.h>
#include <Region.h>

#include <Painter.h>
#include <PixelBuffer.h>

#include "../compositor/PixelRegion.h"

class BFont;

// Where a decor draws: the screen picture, limited to the pixels that may
// change in this pass, through the interface kit's painter.
class DecorCanvas {
public:
	DecorCanvas(kit::PixelBuffer& target, const PixelRegion& clip);

	void Fill(const pixman_box32_t& box, rgb_color color);
	void Fill(const PixelRegion& region, rgb_color color);
	// The one-pixel outline just inside the box.
	void Stroke(const pixman_box32_t& box, rgb_color color);
	void HorizontalLine(int32 left, int32 right, int32 y, rgb_color color);
	void VerticalLine(int32 x, int32 top, int32 bottom, rgb_color color);
	// Text over what is drawn, its baseline starting at (x, baseline), cut
	// to `limit`.
	void DrawText(const char* text, int32 x, int32 baseline, rgb_color color,
		const BFont& font, const pixman_box32_t& limit);

private:
	kit::Painter fPainter;
	BRegion fClip;
};

#endif
