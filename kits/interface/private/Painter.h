#ifndef KIT_PAINTER_H
#define KIT_PAINTER_H

#include <GraphicsDefs.h>
#include <Rect.h>
#include <Region.h>

#include <pixman.h>

#include <vector>

class BBitmap;
class BFont;

namespace kit {

class PixelBuffer;

// Draws into a pixel buffer in a view's coordinates with the platform's
// drawing semantics.
//
// Coordinates: the view point (x, y) is the buffer pixel
// (x - scroll.x + origin.x, y - scroll.y + origin.y), where the origin is
// where the view's top-left corner lies in the buffer and the scroll offset
// is the left-top of the view's bounds. A coordinate names the pixel whose
// centre it is; fractional values round to the nearest pixel, halves
// upward (floor(v + 0.5)). A rectangle (l, t, r, b) covers the pixels
// round(l)..round(r) by round(t)..round(b), both edges included.
//
// Patterns: an 8x8 bit pattern picks, per pixel, the high colour (bit set)
// or the low colour; B_SOLID_HIGH, B_SOLID_LOW and B_MIXED_COLORS are the
// usual ones. The pattern is aligned to the view's coordinates.
//
// Drawing modes, for a drawn pixel of colour S over the buffer's D:
//   B_OP_COPY      S (a pattern's low pixels in the low colour; text is
//                  blended with the low colour, not with D, as the platform
//                  does; bitmaps are copied as they are, alpha included)
//   B_OP_OVER      S where S is not transparent: a pattern's low pixels,
//                  alpha 0 in RGBA32 bitmaps (partial alpha blends),
//                  B_TRANSPARENT_MAGIC_CMAP8 and B_TRANSPARENT_MAGIC_RGBA32
//                  in RGB32 bitmaps leave D; text is blended with D
//   B_OP_ERASE     the low colour where S would be drawn in B_OP_OVER
//   B_OP_INVERT    the inverse of D where S would be drawn
//   B_OP_ADD, B_OP_SUBTRACT   D + S and D - S per channel, clamped
//   B_OP_BLEND     (D + S) / 2
//   B_OP_MIN, B_OP_MAX        the smaller or larger of D and S per channel
//   B_OP_ALPHA     S blended over D by S's alpha (B_PIXEL_ALPHA); with
//                  B_CONSTANT_ALPHA the high colour's alpha scales it too
//   B_OP_SELECT    drawn as B_OP_COPY
// Blending takes D as opaque (B_RGB32 buffers) or as premultiplied
// (B_RGBA32); the colours and bitmaps given carry straight alpha.
class Painter {
public:
	Painter();
	explicit Painter(PixelBuffer* target);
	~Painter();

	Painter(const Painter&) = delete;
	Painter& operator=(const Painter&) = delete;

	void SetTarget(PixelBuffer* target);
	PixelBuffer* Target() const { return fTarget; }

	void SetOrigin(BPoint origin);
	BPoint Origin() const { return fOrigin; }
	void SetScrollOffset(BPoint leftTop);
	BPoint ScrollOffset() const { return fScroll; }
	// A view point in buffer pixels, after rounding.
	void ViewToBuffer(BPoint point, int32* x, int32* y) const;

	// The pixels that may change, in buffer coordinates; NULL allows the
	// whole buffer. The constraint, in view coordinates, narrows it further
	// (NULL lifts it).
	void SetClipping(const BRegion* bufferRegion);
	void ConstrainClipping(const BRegion* viewRegion);
	// What may be drawn now, in buffer coordinates.
	const BRegion& Clipping() const { return fClipping; }

	void SetHighColor(rgb_color color) { fHigh = color; }
	void SetLowColor(rgb_color color) { fLow = color; }
	rgb_color HighColor() const { return fHigh; }
	rgb_color LowColor() const { return fLow; }
	void SetDrawingMode(drawing_mode mode) { fMode = mode; }
	drawing_mode DrawingMode() const { return fMode; }
	void SetBlendingMode(source_alpha sourceAlpha, alpha_function alphaFunction);
	source_alpha SourceAlpha() const { return fSourceAlpha; }

	void FillRect(BRect rect, const pattern& fill = B_SOLID_HIGH);
	// The one-pixel outline lying on the rectangle's edges.
	void StrokeRect(BRect rect, const pattern& fill = B_SOLID_HIGH);
	// A one-pixel line; both end points are drawn.
	void StrokeLine(BPoint start, BPoint end, const pattern& fill = B_SOLID_HIGH);
	void FillRegion(const BRegion* viewRegion, const pattern& fill = B_SOLID_HIGH);

	// The bitmap at its natural size, its top-left pixel at `where`.
	void DrawBitmap(const BBitmap* bitmap, BPoint where);
	// The bitmap's part `source` (bitmap coordinates) scaled to fill
	// `destination` exactly: (0, 0, 213, 160) is 214 by 161 pixels.
	void DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination);
	void DrawBitmap(const BBitmap* bitmap, BRect destination);

	// Draws `length` bytes of UTF-8 text (up to a NUL) in the high colour
	// with its baseline starting at `pen`; returns the pen's advance.
	float DrawString(const char* text, int32 length, BPoint pen, const BFont& font);

	// Moves the pixels of `source` to `destination` (same size, view
	// coordinates), as scrolling does; only pixels inside the clipping
	// change.
	void CopyBits(BRect source, BRect destination);

private:
	struct BitmapImages;

	void _UpdateClipping();
	pixman_box32_t _ViewBox(BRect rect) const;
	static bool _ClipLine(BPoint& a, BPoint& b, BRect box);
	void _FillRegion(pixman_region32_t* bufferRegion, const pattern& fill);
	void _FillBoxes(pixman_op_t op, const pixman_color_t& color, pixman_region32_t* region);
	void _CompositePattern(pixman_op_t op, pixman_image_t* source, pixman_region32_t* region);
	pixman_image_t* _PatternImage(const pattern& fill, uint32 high, uint32 low);
	void _CompositeMask(pixman_image_t* mask, int32 x, int32 y, int32 width, int32 height,
		pixman_image_t* ink);
	BBitmap* _Reduce(const BBitmap* bitmap, const pixman_box32_t& from, int32 toWidth,
		int32 toHeight) const;
	void _Composite(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask,
		const pixman_box32_t& box, int32 sourceX, int32 sourceY);

	PixelBuffer* fTarget;
	BPoint fOrigin;
	BPoint fScroll;
	BRegion fBase;
	BRegion fConstraint;
	bool fConstrained;
	BRegion fClipping;
	rgb_color fHigh;
	rgb_color fLow;
	drawing_mode fMode;
	source_alpha fSourceAlpha;
	alpha_function fAlphaFunction;
	std::vector<uint8> fMaskScratch;
	std::vector<uint8> fInkScratch;
};

}	// namespace kit

#endif
