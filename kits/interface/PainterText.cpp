// The painter's drawing of text: glyph coverage gathered into one mask per
// string and composited in the drawing mode.
#include <Painter.h>

#include <DrawingModes.h>
#include <Font.h>
#include <FontCache.h>
#include <PixelBuffer.h>
#include <RegionAccess.h>
#include <Utf8.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <vector>

namespace kit {

float
Painter::DrawString(const char* text, int32 length, BPoint pen, const BFont& font)
{
	if (text == NULL || length <= 0)
		return 0;
	FontCache& cache = FontCache::Default();
	std::unique_lock<std::mutex> lock(cache.Lock());
	FontInstance* instance = cache.InstanceFor(font);
	if (instance == NULL)
		return 0;

	int32 penX, penY;
	ViewToBuffer(pen, &penX, &penY);
	struct Placed {
		const Glyph* glyph;
		int32 x;
	};
	std::vector<Placed> placed;
	pixman_box32_t ink = { INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN };
	int32 advance = 0;
	const char* end = text + length;
	for (const char* p = text; p < end && *p != '\0';) {
		const Glyph* glyph = instance->GlyphFor(NextCodepoint(p, end));
		int32 x = penX + advance;
		advance += glyph->advance;
		if (glyph->coverage == NULL)
			continue;
		placed.push_back({ glyph, x });
		ink.x1 = std::min(ink.x1, x + glyph->left);
		ink.y1 = std::min(ink.y1, penY + glyph->top);
		ink.x2 = std::max(ink.x2, x + glyph->left + glyph->width);
		ink.y2 = std::max(ink.y2, penY + glyph->top + glyph->height);
	}
	if (placed.empty() || fTarget == NULL || !fTarget->IsValid())
		return (float)advance;

	const pixman_box32_t* clip = pixman_region32_extents(RegionAccess::Get(fClipping));
	pixman_box32_t box;
	box.x1 = std::max(ink.x1, clip->x1);
	box.y1 = std::max(ink.y1, clip->y1);
	box.x2 = std::min(ink.x2, clip->x2);
	box.y2 = std::min(ink.y2, clip->y2);
	if (box.x1 >= box.x2 || box.y1 >= box.y2)
		return (float)advance;

	// The string's coverage gathered into one mask, then drawn at once; so
	// overlapping glyphs and the low-colour blending of the copy mode come
	// out as one shape.
	int32 width = box.x2 - box.x1;
	int32 height = box.y2 - box.y1;
	int32 stride = (width + 3) & ~3;
	bool needsInk = fMode == B_OP_COPY || fMode == B_OP_SELECT || fMode == B_OP_SUBTRACT;
	fMaskScratch.assign((size_t)stride * height, 0);
	pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, width, height,
		(uint32_t*)fMaskScratch.data(), stride);
	pixman_image_t* inkMask = NULL;
	if (needsInk) {
		fInkScratch.assign((size_t)stride * height, 0);
		inkMask = pixman_image_create_bits(PIXMAN_a8, width, height,
			(uint32_t*)fInkScratch.data(), stride);
	}
	for (const Placed& item : placed) {
		int32 x = item.x + item.glyph->left - box.x1;
		int32 y = penY + item.glyph->top - box.y1;
		pixman_image_composite32(PIXMAN_OP_ADD, item.glyph->coverage, NULL, mask, 0, 0, 0, 0,
			x, y, item.glyph->width, item.glyph->height);
		if (inkMask != NULL) {
			pixman_image_composite32(PIXMAN_OP_ADD, item.glyph->ink, NULL, inkMask, 0, 0, 0, 0,
				x, y, item.glyph->width, item.glyph->height);
		}
	}
	// The mask is made; drawing it needs no glyph, so other threads may go
	// on with their text meanwhile.
	lock.unlock();
	_CompositeMask(mask, box.x1, box.y1, width, height, inkMask);
	pixman_image_unref(mask);
	if (inkMask != NULL)
		pixman_image_unref(inkMask);
	return (float)advance;
}

void
Painter::_CompositeMask(pixman_image_t* mask, int32 x, int32 y, int32 width, int32 height,
	pixman_image_t* ink)
{
	pixman_image_t* target = fTarget->Image();
	pixman_image_set_clip_region32(target, RegionAccess::Get(fClipping));
	auto draw = [&](pixman_op_t op, uint32 argb, pixman_image_t* through) {
		pixman_image_t* solid = SolidImage(argb);
		pixman_image_composite32(op, solid, through, target, 0, 0, 0, 0, x, y, width, height);
		pixman_image_unref(solid);
	};
	ModeColors colors = ColorsFor(fMode, fHigh, fLow, fSourceAlpha);
	if (fMode == B_OP_COPY || fMode == B_OP_SELECT) {
		// Anti-aliased against the low colour, as the platform draws text
		// in this mode.
		draw(PIXMAN_OP_OVER, Opaque(fLow), ink);
		draw(PIXMAN_OP_OVER, Opaque(fHigh), mask);
	} else if (colors.subtract) {
		draw(PIXMAN_OP_DIFFERENCE, kWhite, ink);
		draw(PIXMAN_OP_ADD, colors.high, mask);
		draw(PIXMAN_OP_DIFFERENCE, kWhite, ink);
	} else
		draw(colors.op, colors.high, mask);
	pixman_image_set_clip_region32(target, NULL);
}

}	// namespace kit
