#ifndef ARTGEN_SHAPES_H
#define ARTGEN_SHAPES_H

#include "Canvas.h"

namespace artgen {

// Outlines for the shapes the art is made of. Angles are in degrees.
std::vector<Point> Rect(double x, double y, double w, double h);
std::vector<Point> RoundRect(double x, double y, double w, double h, double radius);
std::vector<Point> Ellipse(double cx, double cy, double rx, double ry, int steps = 48);
std::vector<Point> Circle(double cx, double cy, double r);
std::vector<Point> Polygon(std::initializer_list<Point> points);
// A star or a gear-like ring of `points` tips between the two radii.
std::vector<Point> Star(double cx, double cy, double outer, double inner, int points,
	double rotation = -90);
// A toothed wheel: `teeth` teeth between the two radii.
std::vector<Point> Gear(double cx, double cy, double outer, double inner, int teeth);
// A band `width` wide along the segment from a to b.
std::vector<Point> Line(Point a, Point b, double width);

// The outline moved and scaled: p * scale + (dx, dy).
std::vector<Point> Transform(const std::vector<Point>& outline, double scale, double dx,
	double dy);
Shape Transform(const Shape& shape, double scale, double dx, double dy);

}	// namespace artgen

#endif
