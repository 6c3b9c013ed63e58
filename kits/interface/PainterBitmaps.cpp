// The painter's drawing of bitmaps: at natural size and scaled, in every
// drawing mode.
#include <Painter.h>

#include <Bitmap.h>
#include <DrawingModes.h>
#include <PixelBuffer.h>
#include <RegionAccess.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kit {

// The images through which a bitmap is drawn. `raw` is the bitmap as it is
// (for copying); `color` masked by `alpha` is the bitmap as it covers what
// lies under it.
struct Painter::BitmapImages {
	// Each of these that is set holds its own reference, even where two name the same image. They
	// read pixels owned elsewhere, so the bitmap given to SetTo() must outlive them.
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

	// Wraps the pixels in place where it can and converts other colour spaces to RGBA32 first. For
	// RGB32 it succeeds with color and alpha still NULL; MakeKeyed() must fill them before any
	// mode but copying.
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
				// pixman composites premultiplied colour, but these pixels are straight. Read as
				// opaque and masked by their own alpha they come out premultiplied: 0x80ff0000
				// gives red 0x80 at alpha 0x80.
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
					// One image is both colour and mask. When the two are equal no mask is passed
					// along with the colour, as that would apply the alpha twice.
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
				// The top byte of RGB32 is not alpha, so it is dropped before comparing and set to
				// 255 for pixels that stay. With alpha only 0 or 255, the result is already
				// premultiplied.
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
		// The caller must unref this image. For RGB32, MakeKeyed() has to come first, since color
		// is NULL until then.
		pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, NULL,
			0);
		if (image == NULL)
			return NULL;
		pixman_image_composite32(PIXMAN_OP_SRC, color, alpha == color ? NULL : alpha, image,
			0, 0, 0, 0, 0, 0, width, height);
		return image;
	}
};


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

	double scaleX = (double)fromWidth / toWidth;
	double scaleY = (double)fromHeight / toHeight;
	if (scaleX >= 2 || scaleY >= 2) {
		// The nested call does not reduce again: both sides are then below twice the destination,
		// so its scales are under 2. On NULL, the original bitmap is drawn below and the
		// convolution filter does the shrinking.
		std::unique_ptr<BBitmap> reduced(_Reduce(bitmap, from, toWidth, toHeight));
		if (reduced != NULL) {
			DrawBitmap(reduced.get(), reduced->Bounds(), destination);
			return;
		}
	}

	BitmapImages images;
	if (!images.SetTo(bitmap))
		return;

	// Only the part of the destination that the bitmap's pixels reach.
	auto mapX = [&](int32 v) { return to.x1 + (int32)lround((v - from.x1) / scaleX); };
	auto mapY = [&](int32 v) { return to.y1 + (int32)lround((v - from.y1) / scaleY); };
	pixman_box32_t box;
	// Where the source rectangle lies beyond the bitmap, the destination stays untouched. With
	// source columns -10 to 10 over destination columns 0 to 40 the scale is 0.5, mapX(0) is 20,
	// and drawing starts there.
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
	// Unscaled, this is a source row; scaled, it is a destination row counted from to.y1, which
	// the transform turns into a source position. With from.y1 5, to.y1 100 and box.y1 110 it is
	// 15 unscaled, 10 scaled.
	int32 sourceY = scaled ? box.y1 - to.y1 : from.y1 + (box.y1 - to.y1);
	pixman_transform_t transform;
	// NULL makes prepare choose bilinear sampling. pixman copies the filter into each image it is
	// set on, so this one is still freed here, on every exit after its creation.
	pixman_fixed_t* filter = NULL;
	int filterCount = 0;
	if (scaled) {
		// The transform leads from destination to source, hence source pixels per destination
		// pixel. The offsets below are added after scaling and so count in source pixels.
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
		// Samples near the border reach outside the bitmap. Padding repeats the edge pixels there;
		// without it the edges would fade into transparency.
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
	// A composite takes a single mask, and these modes need it for a constant weight, so the
	// bitmap's own alpha is worked into the colour first. Blend uses 128 of 255, about half.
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
			// Difference with white inverts the covered pixels. With an adding operator in
			// between, the second inversion completes a subtraction: 200 becomes 55, adding 30
			// gives 85, and inverting that gives 170.
			if (colors.subtract)
				_Composite(PIXMAN_OP_DIFFERENCE, white, maskOnly, box, sourceX, sourceY);
			if (premultiplied != NULL) {
				// The constant mask is solid; only the source is offset.
				pixman_image_t* target = fTarget->Image();
				pixman_image_set_clip_region32(target, RegionAccess::Get(fClipping));
				pixman_image_composite32(colors.op, premultiplied, constant, target, sourceX,
					sourceY, 0, 0, box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1);
				// The image belongs to the buffer and outlives this call, so the clipping must not
				// stay behind on it.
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

// Returns a bitmap the caller owns, with each side less than twice the destination's, or NULL if
// the bitmap does not qualify or a step fails.
BBitmap*
Painter::_Reduce(const BBitmap* bitmap, const pixman_box32_t& from, int32 toWidth,
	int32 toHeight) const
{
	// Halving with bilinear sampling at the centre of each 2x2 block is an
	// exact box average, and pixman does it quickly; its convolution filter
	// would weigh every covered source pixel for every destination pixel.
	// Transparency must survive averaging, so only straight RGBA32 pixels
	// are reduced, or pixels that are copied as they are.
	color_space space = bitmap->ColorSpace();
	bool copy = fMode == B_OP_COPY || fMode == B_OP_SELECT;
	if (space != B_RGBA32 && !(copy && (space == B_RGB32 || space == B_CMAP8)))
		return NULL;
	int32 width = bitmap->Bounds().IntegerWidth() + 1;
	int32 height = bitmap->Bounds().IntegerHeight() + 1;
	// The caller stretches the whole result over the whole destination, so a source rectangle that
	// reaches outside the bitmap would lose its empty margin here.
	if (from.x1 < 0 || from.y1 < 0 || from.x2 > width || from.y2 > height)
		return NULL;

	BitmapImages images;
	if (!images.SetTo(bitmap))
		return NULL;
	pixman_image_t* source = pixman_image_ref(images.raw);
	int32 sourceX = from.x1, sourceY = from.y1;
	width = from.x2 - from.x1;
	height = from.y2 - from.y1;
	std::unique_ptr<BBitmap> result;
	color_space target = space == B_RGBA32 ? B_RGBA32 : B_RGB32;
	while (width >= 2 * toWidth || height >= 2 * toHeight) {
		// Each side halves only while it is at least twice its goal, and rounds up so as not to
		// fall below it. From 1000 to 100 it goes 500, 250, 125, leaving a scale of 1.25 for the
		// final drawing.
		int32 halfWidth = width >= 2 * toWidth ? (width + 1) / 2 : width;
		int32 halfHeight = height >= 2 * toHeight ? (height + 1) / 2 : height;
		std::unique_ptr<BBitmap> half(new BBitmap(BRect(0, 0, halfWidth - 1, halfHeight - 1),
			target));
		pixman_image_t* halfImage = half->IsValid() ? pixman_image_create_bits(
			target == B_RGBA32 ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, halfWidth, halfHeight,
			(uint32_t*)half->Bits(), half->BytesPerRow()) : NULL;
		if (halfImage == NULL) {
			pixman_image_unref(source);
			return NULL;
		}
		pixman_transform_t transform;
		// An even side scales by exactly 2: the centre of column 0, at 0.5, samples at 1.0, midway
		// between source columns 0 and 1. An odd side scales by less, 5 to 3 by 5/3.
		pixman_transform_init_scale(&transform, pixman_double_to_fixed((double)width / halfWidth),
			pixman_double_to_fixed((double)height / halfHeight));
		transform.matrix[0][2] = pixman_int_to_fixed(sourceX);
		transform.matrix[1][2] = pixman_int_to_fixed(sourceY);
		pixman_image_set_transform(source, &transform);
		pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, NULL, 0);
		pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
		pixman_image_composite32(PIXMAN_OP_SRC, source, NULL, halfImage, 0, 0, 0, 0, 0, 0,
			halfWidth, halfHeight);
		// This must precede the assignment to result, which frees the earlier bitmap whose memory
		// this image may be reading.
		pixman_image_unref(source);
		source = halfImage;
		result = std::move(half);
		sourceX = sourceY = 0;
		width = halfWidth;
		height = halfHeight;
	}
	pixman_image_unref(source);
	return result.release();
}

}	// namespace kit
