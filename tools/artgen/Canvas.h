#ifndef ARTGEN_CANVAS_H
#define ARTGEN_CANVAS_H

#include <pixman.h>

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Color {
	uint8_t r, g, b, a;
};

inline Color
Rgb(uint32_t rgb, uint8_t alpha = 255)
{
	return Color{(uint8_t)(rgb >> 16), (uint8_t)(rgb >> 8), (uint8_t)rgb, alpha};
}

// A colour part way from `a` to `b` (t from 0 to 1).
Color Mix(Color a, Color b, double t);

struct Point {
	double x, y;
};

// One or more closed outlines, filled with the even-odd rule, so a ring is
// an outer and an inner outline.
typedef std::vector<std::vector<Point>> Shape;

// A stop of a gradient: where (0 to 1) and which colour.
struct Stop {
	double at;
	Color color;
};

// What a shape is painted with: one colour, or a linear or radial gradient.
class Paint {
public:
	static Paint Solid(Color color);
	static Paint Linear(Point from, Point to, const std::vector<Stop>& stops);
	static Paint Radial(Point center, double radius, const std::vector<Stop>& stops);

	Paint(const Paint& other);
	Paint& operator=(const Paint& other);
	~Paint();

	pixman_image_t* Image() const { return fImage; }

private:
	explicit Paint(pixman_image_t* image) : fImage(image) {}
	pixman_image_t* fImage;
};

// A picture in premultiplied 32-bit pixels drawn through pixman: shapes are
// rasterised as trapezoids into an 8-bit coverage mask and composited.
class Canvas {
public:
	Canvas(int width, int height);
	~Canvas();
	Canvas(const Canvas&) = delete;
	Canvas& operator=(const Canvas&) = delete;

	int Width() const { return fWidth; }
	int Height() const { return fHeight; }
	pixman_image_t* Image() const { return fImage; }

	void Fill(const Shape& shape, const Paint& paint);
	void Fill(const Shape& shape, Color color) { Fill(shape, Paint::Solid(color)); }
	void FillRect(double x, double y, double w, double h, Color color);
	void Clear(Color color);

	// Composites a coverage mask (8 bits a pixel) in `color` with its top
	// left corner at (x, y).
	void PaintMask(pixman_image_t* mask, int x, int y, Color color);
	// Draws `source` over this canvas, scaled into the rectangle given.
	void Draw(const Canvas& source, double x, double y, double w, double h);

	// Straight (not premultiplied) RGBA, row after row.
	std::vector<uint8_t> Rgba() const;
	// Writes a PNG at the highest compression; false on failure.
	bool WritePng(const std::string& path) const;

private:
	int fWidth;
	int fHeight;
	pixman_image_t* fImage;
};

}	// namespace artgen

#endif
