/*
 * Computes outlines as lists of points, which callers gather into a Shape for Canvas to fill. The
 * functions keep no state and return new vectors, so results can be combined and transformed
 * freely. No outline repeats its first point at the end. With y growing downwards, rising angles
 * turn clockwise on the picture and -90 degrees points up.
 */
#include "Shapes.h"

#include <cmath>

namespace artgen {

namespace {

const double kDegree = M_PI / 180;

}	// namespace

std::vector<Point>
Rect(double x, double y, double w, double h)
{
	return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

std::vector<Point>
RoundRect(double x, double y, double w, double h, double radius)
{
	std::vector<Point> outline;
	// The centres are listed clockwise from the top right, to match arcs that start at -90, 0, 90
	// and 180 degrees. The radius must not exceed half the shorter side, or the arcs cross.
	const Point centers[4] = {{x + w - radius, y + radius}, {x + w - radius, y + h - radius},
		{x + radius, y + h - radius}, {x + radius, y + radius}};
	for (int corner = 0; corner < 4; corner++) {
		for (int step = 0; step <= 6; step++) {
			double angle = (-90 + corner * 90 + step * 15) * kDegree;
			outline.push_back({centers[corner].x + radius * std::cos(angle),
				centers[corner].y + radius * std::sin(angle)});
		}
	}
	return outline;
}

std::vector<Point>
Ellipse(double cx, double cy, double rx, double ry, int steps)
{
	std::vector<Point> outline;
	for (int i = 0; i < steps; i++) {
		double angle = 2 * M_PI * i / steps;
		outline.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
	}
	return outline;
}

std::vector<Point>
Circle(double cx, double cy, double r)
{
	// Small circles make do with 24 sides; from a radius of 8 on, 64 keep the edge smooth.
	return Ellipse(cx, cy, r, r, r < 8 ? 24 : 64);
}

std::vector<Point>
Polygon(std::initializer_list<Point> points)
{
	return std::vector<Point>(points);
}

std::vector<Point>
Star(double cx, double cy, double outer, double inner, int points, double rotation)
{
	std::vector<Point> outline;
	// Tips and notches alternate, so five points give ten corners 36 degrees apart, beginning with
	// a tip at the rotation angle.
	for (int i = 0; i < 2 * points; i++) {
		double r = i % 2 == 0 ? outer : inner;
		double angle = (rotation + 180.0 * i / points) * kDegree;
		outline.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
	}
	return outline;
}

std::vector<Point>
Gear(double cx, double cy, double outer, double inner, int teeth)
{
	std::vector<Point> outline;
	double step = 360.0 / teeth;
	// Each pair is a fraction of one tooth's step and a radius. With 12 teeth a step is 30
	// degrees: the flank rises until 5.4, the top lasts until 15, and the valley starts at 20.4.
	const double corners[4][2] = {{0, inner}, {0.18, outer}, {0.5, outer}, {0.68, inner}};
	for (int i = 0; i < teeth; i++) {
		for (const auto& corner : corners) {
			double angle = (i + corner[0]) * step * kDegree;
			outline.push_back({cx + corner[1] * std::cos(angle), cy + corner[1] * std::sin(angle)});
		}
	}
	return outline;
}

std::vector<Point>
Line(Point a, Point b, double width)
{
	double dx = b.x - a.x;
	double dy = b.y - a.y;
	double length = std::hypot(dx, dy);
	// This is the segment's normal, scaled to half the width. From (0, 0) to (10, 0) with width 4
	// it is (0, 2). The end points must differ, as a zero length yields no usable corners.
	double nx = -dy / length * width / 2;
	double ny = dx / length * width / 2;
	return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

std::vector<Point>
Transform(const std::vector<Point>& outline, double scale, double dx, double dy)
{
	std::vector<Point> result;
	for (Point p : outline)
		result.push_back({p.x * scale + dx, p.y * scale + dy});
	return result;
}

Shape
Transform(const Shape& shape, double scale, double dx, double dy)
{
	Shape result;
	for (const auto& outline : shape)
		result.push_back(Transform(outline, scale, dx, dy));
	return result;
}

}	// namespace artgen
