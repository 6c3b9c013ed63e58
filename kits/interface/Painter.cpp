#include <Painter.h>

#include <Bitmap.h>
#include <Font.h>
#include <FontCache.h>
#include <Palette.h>
#include <PixelBuffer.h>
#include <RegionAccess.h>
#include <Utf8.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace kit {

namespace {

const uint32 kTransparent = 0;
const uint32 kWhite = 0xffffffffu;

uint32
Straight(rgb_color c)
{
	return ((uint32)c.alpha << 24) | ((uint32)c.red << 16) | ((uint32)c.green << 8) | c.blue;
}

uint32
Opaque(rgb_color c)
{
	return 0xff000000u | ((uint32)c.red << 16) | ((uint32)c.green << 8) | c.blue;
}

uint32
Premultiplied(rgb_color c, uint8 alpha)
{
	auto scale = [alpha](uint8 v) { return (uint32)((v * alpha + 127) / 255); };
	return ((uint32)alpha << 24) | (scale(c.red) << 16) | (scale(c.green) << 8) | scale(c.blue);
}

pixman_color_t
PixmanColor(uint32 argb)
{
	pixman_color_t color;
	color.alpha = (uint16)((argb >> 24) * 257);
	color.red = (uint16)(((argb >> 16) & 0xff) * 257);
	color.green = (uint16)(((argb >> 8) & 0xff) * 257);
	color.blue = (uint16)((argb & 0xff) * 257);
	return color;
}

pixman_image_t*
SolidImage(uint32 argb)
{
	pixman_color_t color = PixmanColor(argb);
	return pixman_image_create_solid_fill(&color);
}

// How a mode draws a shape: the operator and the colours of a pattern's
// high and low pixels (premultiplied; 0 leaves the buffer alone).
// Subtraction has no operator of its own; it is inversion, addition and
// inversion again.
struct ModeColors {
	pixman_op_t op;
	uint32 high;
	uint32 low;
	bool subtract;
};

ModeColors
ColorsFor(drawing_mode mode, rgb_color high, rgb_color low, source_alpha sourceAlpha)
{
	switch (mode) {
		case B_OP_OVER:
			return { PIXMAN_OP_OVER, Opaque(high), kTransparent, false };
		case B_OP_ERASE:
			return { PIXMAN_OP_OVER, Opaque(low), kTransparent, false };
		case B_OP_INVERT:
			return { PIXMAN_OP_DIFFERENCE, kWhite, kTransparent, false };
		case B_OP_ADD:
			return { PIXMAN_OP_ADD, Opaque(high), Opaque(low), false };
		case B_OP_SUBTRACT:
			return { PIXMAN_OP_ADD, Opaque(high), Opaque(low), true };
		case B_OP_BLEND:
			return { PIXMAN_OP_OVER, Premultiplied(high, 128), Premultiplied(low, 128), false };
		case B_OP_MIN:
			return { PIXMAN_OP_DARKEN, Opaque(high), Opaque(low), false };
		case B_OP_MAX:
			return { PIXMAN_OP_LIGHTEN, Opaque(high), Opaque(low), false };
		case B_OP_ALPHA:
			return { PIXMAN_OP_OVER, Premultiplied(high, high.alpha),
				Premultiplied(low, sourceAlpha == B_CONSTANT_ALPHA ? high.alpha : low.alpha),
				false };
		case B_OP_COPY:
		case B_OP_SELECT:
		default:
			return { PIXMAN_OP_SRC, Straight(high), Straight(low), false };
	}
}

bool
IsSolid(const pattern& fill, bool* high)
{
	bool allSet = true;
	bool allClear = true;
	for (uint8 row : fill.data) {
		allSet = allSet && row == 0xff;
		allClear = allClear && row == 0;
	}
	*high = allSet;
	return allSet || allClear;
}

// The system palette as pixman reads it: once with the transparent index
// as the platform's transparent colour (for copying), once fully
// transparent (for every other mode).
const pixman_indexed_t*
PaletteFor(bool copy)
{
	static pixman_indexed_t sPalettes[2];
	static std::once_flag sOnce;
	std::call_once(sOnce, [] {
		for (int i = 0; i < 256; i++) {
			uint32 pixel = PixelForIndex((uint8)i);
			sPalettes[0].rgba[i] = pixel;
			sPalettes[1].rgba[i] = pixel;
		}
		sPalettes[1].rgba[B_TRANSPARENT_MAGIC_CMAP8] = 0;
	});
	return &sPalettes[copy ? 0 : 1];
}

int32
Round(float value)
{
	return RoundCoordinate(value);
}

}	// namespace


// The images through which a bitmap is drawn. `raw` is the bitmap as it is
// (for copying); `color` masked by `alpha` is the bitmap as it covers what
// lies under it.
struct Painter::BitmapImages {
	pixman_image_t* raw = NULL;
	pixman_image_t* color = NULL;
	pixman_image_t* alpha = NULL;
	int32 width = 0;
	int32 height = 0;
	std::unique_ptr<BBitmap> converted;
	std::vector<uint32> keyed;

	~BitmapImages()
	{
		for (pixman_image_t* image : { raw, color, alpha }) {
			if (image != NULL)
				pixman_image_unref(image);
		}
	}

	bool SetTo(const BBitmap* bitmap)
	{
		width = bitmap->Bounds().IntegerWidth() + 1;
		height = bitmap->Bounds().IntegerHeight() + 1;
		const BBitmap* source = bitmap;
		color_space space = bitmap->ColorSpace();
		if (space != B_RGB32 && space != B_RGBA32 && space != B_CMAP8) {
			converted.reset(new BBitmap(bitmap->Bounds(), B_RGBA32));
			if (converted->InitCheck() != B_OK || converted->ImportBits(bitmap) != B_OK)
				return false;
			source = converted.get();
			space = B_RGBA32;
		}
		uint32_t* bits = (uint32_t*)source->Bits();
		int stride = source->BytesPerRow();
		switch (space) {
			case B_RGBA32:
				raw = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, bits, stride);
				color = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, bits, stride);
				alpha = pixman_image_ref(raw);
				break;
			case B_RGB32:
				raw = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, bits, stride);
				break;
			default:
				raw = pixman_image_create_bits(PIXMAN_c8, width, height, bits, stride);
				color = pixman_image_create_bits(PIXMAN_c8, width, height, bits, stride);
				if (raw != NULL && color != NULL) {
					pixman_image_set_indexed(raw, PaletteFor(true));
					pixman_image_set_indexed(color, PaletteFor(false));
					alpha = pixman_image_ref(color);
				}
				break;
		}
		return raw != NULL && (space == B_RGB32 || (color != NULL && alpha != NULL));
	}

	// RGB32 pixels of the transparent colour become transparent; pixman has
	// no colour keying of its own.
	bool MakeKeyed(const BBitmap* bitmap)
	{
		if (color != NULL)
			return true;
		keyed.resize((size_t)width * height);
		const uint8* bits = (const uint8*)bitmap->Bits();
		for (int32 y = 0; y < height; y++) {
			const uint32* row = (const uint32*)(bits + (size_t)y * bitmap->BytesPerRow());
			uint32* target = keyed.data() + (size_t)y * width;
			for (int32 x = 0; x < width; x++) {
				uint32 pixel = row[x] & 0x00ffffffu;
				target[x] = pixel == B_TRANSPARENT_MAGIC_RGBA32 ? 0 : (pixel | 0xff000000u);
			}
		}
		color = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, keyed.data(),
			width * 4);
		if (color == NULL)
			return false;
		alpha = pixman_image_ref(color);
		return true;
	}

	// The bitmap premultiplied into one image, for modes that need a
	// constant mask besides the bitmap's own alpha.
	pixman_image_t* Premultiply()
	{
		pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, NULL,
			0);
		if (image == NULL)
			return NULL;
		pixman_image_composite32(PIXMAN_OP_SRC, color, alpha == color ? NULL : alpha, image,
			0, 0, 0, 0, 0, 0, width, height);
		return image;
	}
};


Painter::Painter()
	:
	fTarget(NULL),
	fOrigin(0, 0),
	fScroll(0, 0),
	fConstrained(false),
	fHigh(make_color(0, 0, 0)),
	fLow(make_color(255, 255, 255)),
	fMode(B_OP_COPY),
	fSourceAlpha(B_PIXEL_ALPHA),
	fAlphaFunction(B_ALPHA_OVERLAY)
{
}

Painter::Painter(PixelBuffer* target)
	:
	Painter()
{
	SetTarget(target);
}

Painter::~Painter() = default;

void
Painter::SetTarget(PixelBuffer* target)
{
	fTarget = target;
	fBase.MakeEmpty();
	if (target != NULL && target->IsValid())
		fBase.Set(target->Bounds());
	_UpdateClipping();
}

void
Painter::SetOrigin(BPoint origin)
{
	fOrigin = origin;
	_UpdateClipping();
}

void
Painter::SetScrollOffset(BPoint leftTop)
{
	fScroll = leftTop;
	_UpdateClipping();
}

void
Painter::ViewToBuffer(BPoint point, int32* x, int32* y) const
{
	*x = Round(point.x + fOrigin.x - fScroll.x);
	*y = Round(point.y + fOrigin.y - fScroll.y);
}

void
Painter::SetClipping(const BRegion* bufferRegion)
{
	fBase.MakeEmpty();
	if (fTarget != NULL && fTarget->IsValid()) {
		fBase.Set(fTarget->Bounds());
		if (bufferRegion != NULL)
			fBase.IntersectWith(bufferRegion);
	}
	_UpdateClipping();
}

void
Painter::ConstrainClipping(const BRegion* viewRegion)
{
	fConstrained = viewRegion != NULL;
	if (viewRegion != NULL)
		fConstraint = *viewRegion;
	_UpdateClipping();
}

void
Painter::SetBlendingMode(source_alpha sourceAlpha, alpha_function alphaFunction)
{
	fSourceAlpha = sourceAlpha;
	fAlphaFunction = alphaFunction;
}

void
Painter::_UpdateClipping()
{
	fClipping = fBase;
	if (fConstrained) {
		BRegion constraint(fConstraint);
		constraint.OffsetBy(Round(fOrigin.x - fScroll.x), Round(fOrigin.y - fScroll.y));
		fClipping.IntersectWith(&constraint);
	}
}

pixman_box32_t
Painter::_ViewBox(BRect rect) const
{
	pixman_box32_t box = BoxForRect(rect);
	int32 dx = Round(fOrigin.x - fScroll.x);
	int32 dy = Round(fOrigin.y - fScroll.y);
	box.x1 += dx;
	box.x2 += dx;
	box.y1 += dy;
	box.y2 += dy;
	return box;
}

void
Painter::FillRect(BRect rect, const pattern& fill)
{
	if (!rect.IsValid())
		return;
	pixman_box32_t box = _ViewBox(rect);
	pixman_region32_t region;
	pixman_region32_init_with_extents(&region, &box);
	_FillRegion(&region, fill);
	pixman_region32_fini(&region);
}

void
Painter::StrokeRect(BRect rect, const pattern& fill)
{
	if (!rect.IsValid())
		return;
	pixman_box32_t box = _ViewBox(rect);
	pixman_region32_t region;
	pixman_region32_init_with_extents(&region, &box);
	if (box.x2 - box.x1 > 2 && box.y2 - box.y1 > 2) {
		pixman_region32_t inside;
		pixman_region32_init_rect(&inside, box.x1 + 1, box.y1 + 1, box.x2 - box.x1 - 2,
			box.y2 - box.y1 - 2);
		pixman_region32_subtract(&region, &region, &inside);
		pixman_region32_fini(&inside);
	}
	_FillRegion(&region, fill);
	pixman_region32_fini(&region);
}

void
Painter::StrokeLine(BPoint start, BPoint end, const pattern& fill)
{
	int32 x0, y0, x1, y1;
	ViewToBuffer(start, &x0, &y0);
	ViewToBuffer(end, &x1, &y1);
	// Only the part of the line near the buffer can show; clamp far ends
	// so that the walk below stays short.
	const int32 kFar = 1 << 16;
	if (std::abs(x0) > kFar || std::abs(y0) > kFar || std::abs(x1) > kFar
		|| std::abs(y1) > kFar)
		return;

	// Bresenham's walk, gathered into runs along the major axis: the
	// geometry is ours, the pixels are pixman's.
	std::vector<pixman_box32_t> runs;
	int32 dx = std::abs(x1 - x0);
	int32 dy = std::abs(y1 - y0);
	int32 stepX = x0 < x1 ? 1 : -1;
	int32 stepY = y0 < y1 ? 1 : -1;
	bool xMajor = dx >= dy;
	int32 steps = xMajor ? dx : dy;
	int32 error = (xMajor ? dx : dy) / 2;
	int32 x = x0, y = y0;
	int32 runStartX = x, runStartY = y;
	auto flush = [&](int32 endX, int32 endY) {
		pixman_box32_t box;
		box.x1 = std::min(runStartX, endX);
		box.x2 = std::max(runStartX, endX) + 1;
		box.y1 = std::min(runStartY, endY);
		box.y2 = std::max(runStartY, endY) + 1;
		runs.push_back(box);
	};
	for (int32 i = 0; i < steps; i++) {
		int32 lastX = x, lastY = y;
		error -= xMajor ? dy : dx;
		bool minorStep = error < 0;
		if (minorStep)
			error += xMajor ? dx : dy;
		if (xMajor) {
			x += stepX;
			if (minorStep)
				y += stepY;
		} else {
			y += stepY;
			if (minorStep)
				x += stepX;
		}
		if (minorStep) {
			flush(lastX, lastY);
			runStartX = x;
			runStartY = y;
		}
	}
	flush(x, y);

	pixman_region32_t region;
	pixman_region32_init_rects(&region, runs.data(), (int)runs.size());
	_FillRegion(&region, fill);
	pixman_region32_fini(&region);
}

void
Painter::FillRegion(const BRegion* viewRegion, const pattern& fill)
{
	if (viewRegion == NULL)
		return;
	pixman_region32_t region;
	pixman_region32_init(&region);
	pixman_region32_copy(&region, RegionAccess::Get(*viewRegion));
	pixman_region32_translate(&region, Round(fOrigin.x - fScroll.x),
		Round(fOrigin.y - fScroll.y));
	_FillRegion(&region, fill);
	pixman_region32_fini(&region);
}

void
Painter::_FillRegion(pixman_region32_t* region, const pattern& fill)
{
	if (fTarget == NULL || !fTarget->IsValid())
		return;
	pixman_region32_intersect(region, region, RegionAccess::Get(fClipping));
	if (!pixman_region32_not_empty(region))
		return;

	ModeColors colors = ColorsFor(fMode, fHigh, fLow, fSourceAlpha);
	bool solidHigh;
	bool solid = IsSolid(fill, &solidHigh);
	pixman_color_t white = PixmanColor(kWhite);
	if (colors.subtract)
		_FillBoxes(PIXMAN_OP_DIFFERENCE, white, region);
	if (solid) {
		uint32 argb = solidHigh ? colors.high : colors.low;
		if (argb != kTransparent || colors.op == PIXMAN_OP_SRC)
			_FillBoxes(colors.op, PixmanColor(argb), region);
	} else {
		pixman_image_t* source = _PatternImage(fill, colors.high, colors.low);
		if (source != NULL) {
			_CompositePattern(colors.op, source, region);
			pixman_image_unref(source);
		}
	}
	if (colors.subtract)
		_FillBoxes(PIXMAN_OP_DIFFERENCE, white, region);
}

void
Painter::_FillBoxes(pixman_op_t op, const pixman_color_t& color, pixman_region32_t* region)
{
	int count = 0;
	pixman_box32_t* boxes = pixman_region32_rectangles(region, &count);
	pixman_image_fill_boxes(op, fTarget->Image(), &color, count, boxes);
}

pixman_image_t*
Painter::_PatternImage(const pattern& fill, uint32 high, uint32 low)
{
	pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, 8, 8, NULL, 0);
	if (image == NULL)
		return NULL;
	uint32_t* bits = pixman_image_get_data(image);
	int stride = pixman_image_get_stride(image) / 4;
	for (int y = 0; y < 8; y++) {
		for (int x = 0; x < 8; x++)
			bits[y * stride + x] = (fill.data[y] & (0x80 >> x)) != 0 ? high : low;
	}
	pixman_image_set_repeat(image, PIXMAN_REPEAT_NORMAL);
	return image;
}

void
Painter::_CompositePattern(pixman_op_t op, pixman_image_t* source, pixman_region32_t* region)
{
	pixman_image_t* target = fTarget->Image();
	pixman_image_set_clip_region32(target, region);
	const pixman_box32_t* extents = pixman_region32_extents(region);
	// Aligned to the view: the pattern's pixel (0, 0) lies on view (0, 0).
	int32 dx = Round(fOrigin.x - fScroll.x);
	int32 dy = Round(fOrigin.y - fScroll.y);
	pixman_image_composite32(op, source, NULL, target, extents->x1 - dx, extents->y1 - dy, 0, 0,
		extents->x1, extents->y1, extents->x2 - extents->x1, extents->y2 - extents->y1);
	pixman_image_set_clip_region32(target, NULL);
}

void
Painter::_Composite(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask,
	const pixman_box32_t& box, int32 sourceX, int32 sourceY)
{
	pixman_image_t* target = fTarget->Image();
	pixman_image_set_clip_region32(target, RegionAccess::Get(fClipping));
	pixman_image_composite32(op, source, mask, target, sourceX, sourceY, sourceX, sourceY,
		box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
	pixman_image_set_clip_region32(target, NULL);
}

void
Painter::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	if (bitmap == NULL || !bitmap->IsValid())
		return;
	BRect bounds = bitmap->Bounds();
	DrawBitmap(bitmap, bounds, bounds.OffsetToCopy(where));
}

void
Painter::DrawBitmap(const BBitmap* bitmap, BRect destination)
{
	if (bitmap == NULL || !bitmap->IsValid())
		return;
	DrawBitmap(bitmap, bitmap->Bounds(), destination);
}

void
Painter::DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination)
{
	if (fTarget == NULL || !fTarget->IsValid() || bitmap == NULL || !bitmap->IsValid()
		|| !source.IsValid() || !destination.IsValid())
		return;

	BRect bounds = bitmap->Bounds();
	pixman_box32_t from = BoxForRect(source.OffsetByCopy(-bounds.left, -bounds.top));
	pixman_box32_t to = _ViewBox(destination);
	int32 fromWidth = from.x2 - from.x1, fromHeight = from.y2 - from.y1;
	int32 toWidth = to.x2 - to.x1, toHeight = to.y2 - to.y1;
	if (fromWidth <= 0 || fromHeight <= 0 || toWidth <= 0 || toHeight <= 0)
		return;

	BitmapImages images;
	if (!images.SetTo(bitmap))
		return;
	double scaleX = (double)fromWidth / toWidth;
	double scaleY = (double)fromHeight / toHeight;

	// Only the part of the destination that the bitmap's pixels reach.
	auto mapX = [&](int32 v) { return to.x1 + (int32)lround((v - from.x1) / scaleX); };
	auto mapY = [&](int32 v) { return to.y1 + (int32)lround((v - from.y1) / scaleY); };
	pixman_box32_t box;
	box.x1 = std::max(to.x1, mapX(0));
	box.y1 = std::max(to.y1, mapY(0));
	box.x2 = std::min(to.x2, mapX(images.width));
	box.y2 = std::min(to.y2, mapY(images.height));
	const pixman_box32_t* clip = pixman_region32_extents(RegionAccess::Get(fClipping));
	box.x1 = std::max(box.x1, clip->x1);
	box.y1 = std::max(box.y1, clip->y1);
	box.x2 = std::min(box.x2, clip->x2);
	box.y2 = std::min(box.y2, clip->y2);
	if (box.x1 >= box.x2 || box.y1 >= box.y2)
		return;

	bool scaled = fromWidth != toWidth || fromHeight != toHeight;
	// Sampling positions: with scaling, the destination pixel i (counted
	// from the destination's left) samples the source at
	// from.x1 + (i + 0.5) * scale, centre to centre.
	int32 sourceX = scaled ? box.x1 - to.x1 : from.x1 + (box.x1 - to.x1);
	int32 sourceY = scaled ? box.y1 - to.y1 : from.y1 + (box.y1 - to.y1);
	pixman_transform_t transform;
	pixman_fixed_t* filter = NULL;
	int filterCount = 0;
	if (scaled) {
		pixman_transform_init_scale(&transform, pixman_double_to_fixed(scaleX),
			pixman_double_to_fixed(scaleY));
		transform.matrix[0][2] = pixman_int_to_fixed(from.x1);
		transform.matrix[1][2] = pixman_int_to_fixed(from.y1);
		if (scaleX > 1.0 || scaleY > 1.0) {
			// Shrinking: average the covered source pixels.
			filter = pixman_filter_create_separable_convolution(&filterCount,
				pixman_double_to_fixed(std::max(scaleX, 1.0)),
				pixman_double_to_fixed(std::max(scaleY, 1.0)), PIXMAN_KERNEL_BOX,
				PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 2, 2);
		}
	}
	auto prepare = [&](pixman_image_t* image) {
		if (image == NULL || !scaled)
			return;
		pixman_image_set_transform(image, &transform);
		pixman_image_set_repeat(image, PIXMAN_REPEAT_PAD);
		if (filter != NULL)
			pixman_image_set_filter(image, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, filter,
				filterCount);
		else
			pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, NULL, 0);
	};

	if (fMode == B_OP_COPY || fMode == B_OP_SELECT) {
		prepare(images.raw);
		_Composite(PIXMAN_OP_SRC, images.raw, NULL, box, sourceX, sourceY);
		free(filter);
		return;
	}
	if (!images.MakeKeyed(bitmap)) {
		free(filter);
		return;
	}

	ModeColors colors = ColorsFor(fMode, fHigh, fLow, fSourceAlpha);
	pixman_image_t* maskOnly = images.alpha;
	pixman_image_t* premultiplied = NULL;
	pixman_image_t* constant = NULL;
	if (fMode == B_OP_BLEND || (fMode == B_OP_ALPHA && fSourceAlpha == B_CONSTANT_ALPHA)) {
		premultiplied = images.Premultiply();
		constant = SolidImage((uint32)(fMode == B_OP_BLEND ? 128 : fHigh.alpha) << 24);
		prepare(premultiplied);
	} else {
		prepare(images.color);
		if (images.alpha != images.color)
			prepare(images.alpha);
	}

	pixman_image_t* white = SolidImage(kWhite);
	switch (fMode) {
		case B_OP_ERASE:
		case B_OP_INVERT: {
			pixman_image_t* solid = SolidImage(colors.high);
			_Composite(colors.op, solid, maskOnly, box, sourceX, sourceY);
			pixman_image_unref(solid);
			break;
		}
		default:
			if (colors.subtract)
				_Composite(PIXMAN_OP_DIFFERENCE, white, maskOnly, box, sourceX, sourceY);
			if (premultiplied != NULL) {
				// The constant mask is solid; only the source is offset.
				pixman_image_t* target = fTarget->Image();
				pixman_image_set_clip_region32(target, RegionAccess::Get(fClipping));
				pixman_image_composite32(colors.op, premultiplied, constant, target, sourceX,
					sourceY, 0, 0, box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
				pixman_image_set_clip_region32(target, NULL);
			} else {
				_Composite(colors.op, images.color, images.alpha == images.color
					? NULL : images.alpha, box, sourceX, sourceY);
			}
			if (colors.subtract)
				_Composite(PIXMAN_OP_DIFFERENCE, white, maskOnly, box, sourceX, sourceY);
			break;
	}
	pixman_image_unref(white);
	if (premultiplied != NULL)
		pixman_image_unref(premultiplied);
	if (constant != NULL)
		pixman_image_unref(constant);
	free(filter);
}

float
Painter::DrawString(const char* text, int32 length, BPoint pen, const BFont& font)
{
	if (text == NULL || length <= 0)
		return 0;
	FontCache& cache = FontCache::Default();
	std::lock_guard<std::mutex> lock(cache.Lock());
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

void
Painter::CopyBits(BRect source, BRect destination)
{
	if (fTarget == NULL || !fTarget->IsValid() || !source.IsValid() || !destination.IsValid())
		return;
	pixman_box32_t from = _ViewBox(source);
	pixman_box32_t to = _ViewBox(destination);
	int32 dx = to.x1 - from.x1;
	int32 dy = to.y1 - from.y1;
	to.x2 = std::min(to.x2, to.x1 + (from.x2 - from.x1));
	to.y2 = std::min(to.y2, to.y1 + (from.y2 - from.y1));

	// Where the copy lands: the destination within the clipping, fed only
	// from source pixels inside the buffer.
	pixman_region32_t region;
	pixman_region32_init_with_extents(&region, &to);
	pixman_region32_intersect(&region, &region, RegionAccess::Get(fClipping));
	pixman_region32_t inside;
	pixman_region32_init_rect(&inside, dx, dy, fTarget->Width(), fTarget->Height());
	pixman_region32_intersect(&region, &region, &inside);
	pixman_region32_fini(&inside);

	// Rows and rectangles in the order that never reads a pixel already
	// overwritten; pixman's blit does not promise that for overlaps.
	int count = 0;
	pixman_box32_t* boxes = pixman_region32_rectangles(&region, &count);
	for (int n = 0; n < count; n++) {
		const pixman_box32_t& box = boxes[dy > 0 || (dy == 0 && dx > 0) ? count - 1 - n : n];
		size_t bytes = (size_t)(box.x2 - box.x1) * 4;
		for (int32 i = 0; i < box.y2 - box.y1; i++) {
			int32 y = dy > 0 ? box.y2 - 1 - i : box.y1 + i;
			memmove(fTarget->Row(y) + box.x1, fTarget->Row(y - dy) + (box.x1 - dx), bytes);
		}
	}
	pixman_region32_fini(&region);
}

}	// namespace kit
