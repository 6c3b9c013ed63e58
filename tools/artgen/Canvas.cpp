/*
 * Draws filled shapes, masks and other canvases into a pixman image and gives the result as
 * straight RGBA or a PNG. Fill cuts a shape into trapezoids, adds them to a mask as large as the
 * part of the shape on the canvas, and composites the paint through that mask. Paints and canvases
 * each hold a reference to their pixman image and give it up when destroyed.
 */
#include "Canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artgen {

namespace {

// A factor of 257 spreads 8 bits over 16, as 255 * 257 is 65535. White at alpha 128 gives 128 *
// 257 = 32896 in all four channels; the division rounds down, so no channel exceeds the alpha.
pixman_color_t
PixmanColor(Color c)
{
	// Solid fills take premultiplied 16-bit channels.
	auto channel = [&](uint8_t v) { return (uint16_t)(v * c.a / 255 * 257); };
	return pixman_color_t{channel(c.r), channel(c.g), channel(c.b), (uint16_t)(c.a * 257)};
}

pixman_point_fixed_t
Fixed(Point p)
{
	return pixman_point_fixed_t{pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
}

std::vector<pixman_gradient_stop_t>
Stops(const std::vector<Stop>& stops)
{
	std::vector<pixman_gradient_stop_t> result;
	for (const Stop& s : stops) {
		// Gradient stops are not premultiplied.
		pixman_color_t color = {(uint16_t)(s.color.r * 257), (uint16_t)(s.color.g * 257),
			(uint16_t)(s.color.b * 257), (uint16_t)(s.color.a * 257)};
		result.push_back(pixman_gradient_stop_t{pixman_double_to_fixed(s.at), color});
	}
	return result;
}

// `top` has the strictly smaller y. Trapezoids drops horizontal edges, so the division in XAt
// never meets a zero height.
struct Edge {
	Point top, bottom;
};

double
XAt(const Edge& e, double y)
{
	return e.top.x + (e.bottom.x - e.top.x) * (y - e.top.y) / (e.bottom.y - e.top.y);
}

// Splits the even-odd area of the outlines into horizontal bands and each
// band into trapezoids between successive crossing edges.
std::vector<pixman_trapezoid_t>
Trapezoids(const Shape& shape)
{
	std::vector<Edge> edges;
	std::vector<double> ys;
	for (const std::vector<Point>& outline : shape) {
		for (size_t i = 0; i < outline.size(); i++) {
			Point a = outline[i];
			// The remainder joins the last point to the first, so outlines need not repeat their
			// starting point.
			Point b = outline[(i + 1) % outline.size()];
			ys.push_back(a.y);
			// A horizontal edge crosses no band, but its height has already been noted as a border
			// between bands.
			if (a.y == b.y)
				continue;
			edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
		}
	}
	std::sort(ys.begin(), ys.end());
	// std::unique drops only neighbours that are equal, so the heights must be sorted before.
	ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

	std::vector<pixman_trapezoid_t> traps;
	std::vector<std::pair<double, const Edge*>> crossing;
	for (size_t band = 0; band + 1 < ys.size(); band++) {
		double top = ys[band];
		double bottom = ys[band + 1];
		// Edges that share an end point have the same x at the border of a band; half way down
		// they can be told apart, so left and right are sorted there.
		double middle = (top + bottom) / 2;
		crossing.clear();
		for (const Edge& e : edges) {
			// Bands are cut at the height of every point, so an edge spans a band entirely or not
			// at all. Comparing doubles is exact here, as the borders are copies of the same
			// values.
			if (e.top.y <= top && e.bottom.y >= bottom)
				crossing.push_back({XAt(e, middle), &e});
		}
		std::sort(crossing.begin(), crossing.end(),
			[](const auto& a, const auto& b) { return a.first < b.first; });
		// Even-odd rule: the area lies between crossings 0 and 1, 2 and 3, and so on. Through the
		// middle of a ring there are four, and the gap between 1 and 2 is the hole.
		for (size_t i = 0; i + 1 < crossing.size(); i += 2) {
			const Edge* left = crossing[i].second;
			const Edge* right = crossing[i + 1].second;
			pixman_trapezoid_t t;
			t.top = pixman_double_to_fixed(top);
			t.bottom = pixman_double_to_fixed(bottom);
			// The sides are given as whole edges, which may reach beyond the band; `top` and
			// `bottom` limit the part that is filled.
			t.left = pixman_line_fixed_t{Fixed(left->top), Fixed(left->bottom)};
			t.right = pixman_line_fixed_t{Fixed(right->top), Fixed(right->bottom)};
			traps.push_back(t);
		}
	}
	return traps;
}

}	// namespace

Color
Mix(Color a, Color b, double t)
{
	// The difference is taken as int, so it may be negative: from 200 to 100 at 0.25 gives 175.
	// Beyond 0 to 1 the result could leave the range of a byte.
	auto mix = [&](uint8_t x, uint8_t y) { return (uint8_t)std::lround(x + (y - x) * t); };
	return Color{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

Paint
Paint::Solid(Color color)
{
	pixman_color_t c = PixmanColor(color);
	// The private constructor takes over the reference that pixman hands out, without adding one;
	// the destructor gives it back.
	return Paint(pixman_image_create_solid_fill(&c));
}

Paint
Paint::Linear(Point from, Point to, const std::vector<Stop>& stops)
{
	pixman_point_fixed_t p1 = Fixed(from);
	pixman_point_fixed_t p2 = Fixed(to);
	std::vector<pixman_gradient_stop_t> s = Stops(stops);
	return Paint(pixman_image_create_linear_gradient(&p1, &p2, s.data(), (int)s.size()));
}

Paint
Paint::Radial(Point center, double radius, const std::vector<Stop>& stops)
{
	pixman_point_fixed_t c = Fixed(center);
	std::vector<pixman_gradient_stop_t> s = Stops(stops);
	// Both circles share the centre and the inner one has radius 0, so stop 0 lies at the centre
	// and stop 1 at `radius`.
	return Paint(pixman_image_create_radial_gradient(&c, &c, 0,
		pixman_double_to_fixed(radius), s.data(), (int)s.size()));
}

Paint::Paint(const Paint& other)
	:
	fImage(pixman_image_ref(other.fImage))
{
}

Paint&
Paint::operator=(const Paint& other)
{
	// The new reference is taken before the old one is dropped, so that assigning a paint to
	// itself cannot free its image.
	pixman_image_t* image = pixman_image_ref(other.fImage);
	pixman_image_unref(fImage);
	fImage = image;
	return *this;
}

Paint::~Paint()
{
	pixman_image_unref(fImage);
}

Canvas::Canvas(int width, int height)
	:
	fWidth(width),
	fHeight(height),
	fImage(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, NULL, 0))
{
}

Canvas::~Canvas()
{
	pixman_image_unref(fImage);
}

void
Canvas::Fill(const Shape& shape, const Paint& paint)
{
	// The bounds start inside out, so a shape without points gives an empty box and returns below.
	double minX = fWidth, minY = fHeight, maxX = 0, maxY = 0;
	for (const auto& outline : shape) {
		for (Point p : outline) {
			minX = std::min(minX, p.x);
			minY = std::min(minY, p.y);
			maxX = std::max(maxX, p.x);
			maxY = std::max(maxY, p.y);
		}
	}
	// Rounds outwards and clips to the canvas: x from 2.3 to 7.6 gives columns 2 up to, but not
	// including, 9.
	int x0 = std::max(0, (int)std::floor(minX));
	int y0 = std::max(0, (int)std::floor(minY));
	int x1 = std::min(fWidth, (int)std::ceil(maxX) + 1);
	int y1 = std::min(fHeight, (int)std::ceil(maxY) + 1);
	if (x1 <= x0 || y1 <= y0)
		return;

	std::vector<pixman_trapezoid_t> traps = Trapezoids(shape);
	pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, x1 - x0, y1 - y0, NULL, 0);
	// The mask begins at (x0, y0) of the canvas, so the trapezoids are shifted back by that much.
	pixman_add_trapezoids(mask, (int16_t)-x0, -y0, (int)traps.size(), traps.data());
	// The paint is read from (x0, y0) as well, which keeps gradients in canvas coordinates instead
	// of starting them anew at each shape.
	pixman_image_composite32(PIXMAN_OP_OVER, paint.Image(), mask, fImage, x0, y0, 0, 0, x0, y0,
		x1 - x0, y1 - y0);
	pixman_image_unref(mask);
}

void
Canvas::FillRect(double x, double y, double w, double h, Color color)
{
	Fill(Shape{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}}, color);
}

void
Canvas::Clear(Color color)
{
	pixman_color_t c = PixmanColor(color);
	pixman_box32_t box = {0, 0, fWidth, fHeight};
	// PIXMAN_OP_SRC replaces the pixels, alpha included, so a transparent colour erases what was
	// drawn.
	pixman_image_fill_boxes(PIXMAN_OP_SRC, fImage, &c, 1, &box);
}

void
Canvas::PaintMask(pixman_image_t* mask, int x, int y, Color color)
{
	Paint paint = Paint::Solid(color);
	pixman_image_composite32(PIXMAN_OP_OVER, paint.Image(), mask, fImage, 0, 0, 0, 0, x, y,
		pixman_image_get_width(mask), pixman_image_get_height(mask));
}

void
Canvas::Draw(const Canvas& source, double x, double y, double w, double h)
{
	pixman_transform_t transform;
	// The transform leads from the target back to the source, hence source size over target size:
	// 64 pixels drawn 32 wide give a scale of 2. Neither `w` nor `h` may be 0.
	pixman_transform_init_scale(&transform, pixman_double_to_fixed(source.fWidth / w),
		pixman_double_to_fixed(source.fHeight / h));
	pixman_image_set_transform(source.fImage, &transform);
	pixman_image_set_filter(source.fImage,
		w < source.fWidth ? PIXMAN_FILTER_GOOD : PIXMAN_FILTER_NEAREST, NULL, 0);
	pixman_image_composite32(PIXMAN_OP_OVER, source.fImage, NULL, fImage, 0, 0, 0, 0,
		(int)std::lround(x), (int)std::lround(y), (int)std::lround(w), (int)std::lround(h));
	// The transform was set on the source's own image and would otherwise still apply when that
	// canvas is used next.
	pixman_image_set_transform(source.fImage, NULL);
}

std::vector<uint8_t>
Canvas::Rgba() const
{
	std::vector<uint8_t> rgba((size_t)fWidth * fHeight * 4);
	const uint32_t* bits = pixman_image_get_data(fImage);
	// pixman gives the stride in bytes, while `bits` counts in 32-bit pixels.
	int stride = pixman_image_get_stride(fImage) / 4;
	for (int y = 0; y < fHeight; y++) {
		for (int x = 0; x < fWidth; x++) {
			uint32_t p = bits[y * stride + x];
			uint8_t a = p >> 24;
			uint8_t* out = &rgba[((size_t)y * fWidth + x) * 4];
			// Undoes the premultiplication, rounding to nearest: 64 at alpha 128 gives (16320 +
			// 64) / 128 = 128. Alpha 0 has no colour to recover and gives 0, which also avoids the
			// division.
			auto straight = [&](uint32_t v) {
				return a == 0 ? 0 : (uint8_t)std::min<uint32_t>(255, (v * 255 + a / 2) / a);
			};
			out[0] = straight((p >> 16) & 0xff);
			out[1] = straight((p >> 8) & 0xff);
			out[2] = straight(p & 0xff);
			out[3] = a;
		}
	}
	return rgba;
}

bool
Canvas::WritePng(const std::string& path) const
{
	std::vector<uint8_t> rgba = Rgba();
	// One pixel that is not fully opaque is enough to have the file written with an alpha channel.
	bool opaque = true;
	for (size_t i = 3; i < rgba.size(); i += 4)
		opaque = opaque && rgba[i] == 255;

	FILE* file = fopen(path.c_str(), "wb");
	if (file == NULL)
		return false;
	png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
	png_infop info = png_create_info_struct(png);
	if (setjmp(png_jmpbuf(png))) {
		png_destroy_write_struct(&png, &info);
		fclose(file);
		return false;
	}
	png_init_io(png, file);
	png_set_compression_level(png, 9);
	png_set_IHDR(png, info, fWidth, fHeight, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
		PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	png_write_info(png, info);
	std::vector<uint8_t> row((size_t)fWidth * 4);
	for (int y = 0; y < fHeight; y++) {
		const uint8_t* source = &rgba[(size_t)y * fWidth * 4];
		if (opaque) {
			// Packs four bytes to three by leaving out the alpha, so only the first 3 * fWidth
			// bytes of the row are used.
			for (int x = 0; x < fWidth; x++)
				std::copy(source + 4 * x, source + 4 * x + 3, &row[3 * x]);
			png_write_row(png, row.data());
		} else
			png_write_row(png, source);
	}
	png_write_end(png, NULL);
	png_destroy_write_struct(&png, &info);
	// Buffered data may be written only now, so a failure to close counts as a failure to write.
	return fclose(file) == 0;
}

}	// namespace artgen
