/*
 * Paints twelve background pictures, one function each, by laying flat shapes over a gradient or a
 * plain colour. Later fills go over earlier ones, so the order of calls is the depth of a scene:
 * sky first, then stars and moon or sun, then ridges from far to near. Most positions are
 * fractions of the canvas size while most radii and wave heights are fixed pixels, so another
 * canvas size changes the proportions. Scenes share helpers but no state; scattered things come
 * from local generators with fixed seeds, where one draw more or less changes everything drawn
 * after it.
 */
#include "Scenes.h"

#include "Shapes.h"

#include <cmath>
#include <cstdint>

namespace artgen {

namespace {

// A small generator of its own, so the pictures come out the same on every
// machine and library.
class Random {
public:
	explicit Random(uint32_t seed) : fState(seed) {}
	double Next()
	{
		// The recurrence relies on unsigned overflow to wrap modulo 2^32. The low eight bits of
		// such a generator repeat with short periods, so they are dropped; the other 24 divided by
		// 2^24 give a value from 0 up to, but not including, 1.
		fState = fState * 1664525u + 1013904223u;
		return (fState >> 8) / 16777216.0;
	}
	double Between(double low, double high) { return low + (high - low) * Next(); }

private:
	uint32_t fState;
};

// A negative bottom stands for the canvas height. Scenes with a horizon pass both ends, so that
// the gradient runs its full course within the sky or the sea alone.
Paint
Vertical(const Canvas& canvas, const std::vector<Stop>& stops, double top = 0, double bottom = -1)
{
	return Paint::Linear({0, top}, {0, bottom < 0 ? canvas.Height() : bottom}, stops);
}

void
Sky(Canvas& canvas, const std::vector<Stop>& stops)
{
	canvas.Fill(Shape{Rect(0, 0, canvas.Width(), canvas.Height())}, Vertical(canvas, stops));
}

// One sine term of a ridge: the number of waves across the canvas width, the phase in radians and
// the swing in pixels to either side of the base.
struct Wave {
	double cycles, phase, height;
};

// A ridge line across the picture, filled down to the bottom edge.
std::vector<Point>
Ridge(const Canvas& canvas, double base, std::initializer_list<Wave> waves)
{
	std::vector<Point> outline;
	double w = canvas.Width();
	// Points lie 8 pixels apart and run past both side edges, and the closing corners lie below
	// the bottom edge, so only the ridge line itself shows. Since y grows downwards, a base of 660
	// with waves of 26 and 9 keeps the line between 625 and 695.
	for (double x = -8; x <= w + 8; x += 8) {
		double y = base;
		for (const Wave& wave : waves)
			y += wave.height * std::sin(2 * M_PI * wave.cycles * x / w + wave.phase);
		outline.push_back({x, y});
	}
	outline.push_back({w + 8, (double)canvas.Height() + 8});
	outline.push_back({-8, (double)canvas.Height() + 8});
	return outline;
}

void
Stars(Canvas& canvas, uint32_t seed, int count, double maxY)
{
	Random random(seed);
	for (int i = 0; i < count; i++) {
		double x = random.Between(0, canvas.Width());
		// The product of two draws favours small values, which crowds the stars towards the top:
		// two draws of 0.5 give 0.3 * maxY. The factor 1.2 lets a few stars fall below maxY, so
		// maxY is not a hard limit.
		double y = maxY * random.Next() * random.Next() * 1.2;
		// About one star in ten is large. Both branches take one draw, so a star uses six draws
		// whichever way this goes.
		double r = random.Next() < 0.9 ? random.Between(0.7, 1.4) : random.Between(1.6, 2.4);
		uint8_t alpha = (uint8_t)random.Between(120, 255);
		canvas.Fill(Shape{Circle(x, y, r)}, Color{255, 250, 225, alpha});
	}
}

// A crescent: the moon's disc with a second disc of the sky's own paint over it.
void
Crescent(Canvas& canvas, const Paint& sky, double x, double y, double r, Color color)
{
	canvas.Fill(Shape{Circle(x, y, r * 1.25)}, Color{color.r, color.g, color.b, 28});
	canvas.Fill(Shape{Circle(x, y, r)}, color);
	// The bite reaches beyond the halo as well, and wipes out stars beneath it. It blends in only
	// if the paint passed here is the very gradient behind the moon. For r = 58 it is a disc of
	// radius 52.2, moved 26.1 right and 17.4 up, leaving the lower left lit.
	canvas.Fill(Shape{Circle(x + r * 0.45, y - r * 0.3, r * 0.9)}, sky);
}

// Flat streaks on water under a light.
void
Reflection(Canvas& canvas, uint32_t seed, double x, double top, double width, Color color)
{
	Random random(seed);
	for (double y = top; y < canvas.Height(); y += random.Between(9, 16)) {
		// The spread grows from 0.3 to 1.3 times the width on the way down, for example from 54 to
		// 234 pixels for a width of 180. The division can't meet a zero, because the loop body
		// runs only when top is above the bottom edge.
		double spread = width * (0.3 + (y - top) / (canvas.Height() - top));
		double w = spread * random.Between(0.3, 1.0);
		double cx = x + random.Between(-0.15, 0.15) * spread;
		canvas.Fill(Shape{RoundRect(cx - w / 2, y, w, 3, 1.5)}, color);
	}
}

void
Cloud(Canvas& canvas, double x, double y, double size, Color color)
{
	// The ellipse is the flat base, centred on (x, y); the two puffs sit higher, to its left and
	// right.
	canvas.Fill(Shape{Ellipse(x, y, size * 1.6, size * 0.55, 64)}, color);
	canvas.Fill(Shape{Circle(x - size * 0.5, y - size * 0.25, size * 0.55)}, color);
	canvas.Fill(Shape{Circle(x + size * 0.35, y - size * 0.4, size * 0.7)}, color);
}

void
Pine(Canvas& canvas, double x, double ground, double height, Color color)
{
	canvas.FillRect(x - height * 0.04, ground - height * 0.2, height * 0.08, height * 0.2,
		Color{60, 40, 30, 255});
	// Tiers go from the widest at the bottom to the narrowest, each overlapping the one below. The
	// lowest starts 0.15 of the height above ground and hides the top of the trunk, which is 0.2
	// high. The top tier starts at 0.65 and its tip ends at 1.1, so a tree of height 100 stands
	// 110 tall.
	for (int tier = 0; tier < 3; tier++) {
		double bottom = ground - height * (0.15 + 0.25 * tier);
		double half = height * (0.28 - 0.06 * tier);
		canvas.Fill(Shape{Polygon({{x, bottom - height * 0.45}, {x + half, bottom},
			{x - half, bottom}})}, color);
	}
}

}	// namespace

void
StarryNight(Canvas& canvas)
{
	// The paint is kept in a variable, instead of calling Sky, because Crescent needs the same
	// gradient again.
	Paint sky = Vertical(canvas, {{0, Rgb(0x01040f)}, {0.55, Rgb(0x0a1f4a)},
		{1, Rgb(0x1d4f8f)}});
	canvas.Fill(Shape{Rect(0, 0, canvas.Width(), canvas.Height())}, sky);
	Stars(canvas, 7, 420, canvas.Height() * 0.8);
	Crescent(canvas, sky, canvas.Width() * 0.76, canvas.Height() * 0.22, 58, Rgb(0xfff4c4));
	canvas.Fill(Shape{Ridge(canvas, canvas.Height() * 0.86, {{1.3, 0.4, 26}, {3.1, 1.0, 9}})},
		Rgb(0x06122c));
	canvas.Fill(Shape{Ridge(canvas, canvas.Height() * 0.93, {{0.8, 2.0, 18}, {4.2, 0.3, 6}})},
		Rgb(0x020814));
}

void
CityLights(Canvas& canvas)
{
	Sky(canvas, {{0, Rgb(0x020616)}, {0.7, Rgb(0x15295a)}, {1, Rgb(0x2a3f78)}});
	Stars(canvas, 11, 160, canvas.Height() * 0.45);
	Random random(23);
	double w = canvas.Width();
	double h = canvas.Height();
	// The far row is paler and taller, the near row darker and lower with lit windows. Both rows
	// and the windows draw from one generator, so changing the window grid also changes the
	// buildings that follow.
	for (int layer = 0; layer < 2; layer++) {
		Color building = layer == 0 ? Rgb(0x101c3c) : Rgb(0x050a1a);
		double x = -10;
		while (x < w) {
			double width = random.Between(40, 110);
			double height = h * (layer == 0 ? random.Between(0.25, 0.55)
				: random.Between(0.12, 0.38));
			double top = h - height;
			canvas.FillRect(x, top, width - 4, height, building);
			if (layer == 1) {
				for (double wy = top + 10; wy < h - 10; wy += 16) {
					// The limit of 14 leaves wall to the right of the last window, which is 6
					// wide. A building 40 wide gets columns at 8 and 21 and ends at 36, as 4
					// pixels are left free between neighbours.
					for (double wx = x + 8; wx < x + width - 14; wx += 13) {
						if (random.Next() < 0.3)
							canvas.FillRect(wx, wy, 6, 8, Rgb(0xffd27a));
					}
				}
			}
			x += width;
		}
	}
}

void
MoonlitSea(Canvas& canvas)
{
	double w = canvas.Width();
	double h = canvas.Height();
	double horizon = h * 0.6;
	Paint sky = Vertical(canvas, {{0, Rgb(0x030818)}, {1, Rgb(0x274a86)}}, 0, horizon);
	canvas.Fill(Shape{Rect(0, 0, w, horizon)}, sky);
	// With the 1.2 in Stars this reaches at most 0.96 of the horizon, so no star lands on the
	// water.
	Stars(canvas, 5, 180, horizon * 0.8);
	canvas.Fill(Shape{Circle(w * 0.5, horizon * 0.45, 70)}, Color{255, 244, 200, 24});
	canvas.Fill(Shape{Circle(w * 0.5, horizon * 0.45, 52)}, Rgb(0xf4f0dc));
	canvas.Fill(Shape{Rect(0, horizon, w, h - horizon)},
		Vertical(canvas, {{0, Rgb(0x10254e)}, {1, Rgb(0x02081a)}}, horizon, h));
	Reflection(canvas, 3, w * 0.5, horizon + 6, 180, Color{240, 232, 190, 150});
}

void
Aurora(Canvas& canvas)
{
	double h = canvas.Height();
	Sky(canvas, {{0, Rgb(0x020512)}, {0.6, Rgb(0x0b2140)}, {1, Rgb(0x12335a)}});
	Stars(canvas, 13, 220, h * 0.7);
	// A ridge is filled down to the bottom edge, so these two translucent ones tint everything
	// below their lines, and both tints add up where they overlap. The opaque hills must follow to
	// cover the lower part.
	canvas.Fill(Shape{Ridge(canvas, h * 0.3, {{1.2, 0.2, 40}, {2.7, 1.3, 18}})},
		Color{60, 220, 170, 40});
	canvas.Fill(Shape{Ridge(canvas, h * 0.38, {{1.0, 1.7, 36}, {3.3, 0.6, 14}})},
		Color{80, 160, 230, 40});
	canvas.Fill(Shape{Ridge(canvas, h * 0.62, {{1.5, 0.8, 60}, {4.0, 2.2, 22}})}, Rgb(0x1a3660));
	canvas.Fill(Shape{Ridge(canvas, h * 0.74, {{1.1, 2.4, 50}, {3.6, 0.1, 20}})}, Rgb(0x0e2242));
	canvas.Fill(Shape{Ridge(canvas, h * 0.86, {{0.9, 0.5, 30}, {5.0, 1.1, 10}})}, Rgb(0x040c1e));
}

void
SunsetSea(Canvas& canvas)
{
	double w = canvas.Width();
	double h = canvas.Height();
	double horizon = h * 0.62;
	canvas.Fill(Shape{Rect(0, 0, w, horizon)}, Vertical(canvas, {{0, Rgb(0x2a0a3a)},
		{0.45, Rgb(0x9a2c4c)}, {0.8, Rgb(0xf07a3c)}, {1, Rgb(0xffc870)}}, 0, horizon));
	// Radii 245, 200 and 155 lie on top of each other, so the glow gets stronger in steps towards
	// the sun.
	for (int ring = 3; ring >= 1; ring--)
		canvas.Fill(Shape{Circle(w * 0.76, horizon, 110 + 45 * ring)}, Color{255, 200, 120, 22});
	canvas.Fill(Shape{Circle(w * 0.76, horizon, 110)}, Rgb(0xffe38a));
	// The sun is centred on the horizon; painting the sea after it cuts off the lower half.
	canvas.Fill(Shape{Rect(0, horizon, w, h - horizon)},
		Vertical(canvas, {{0, Rgb(0x7a2a40)}, {1, Rgb(0x24081c)}}, horizon, h));
	Reflection(canvas, 9, w * 0.76, horizon + 4, 260, Color{255, 190, 100, 170});
	canvas.Fill(Shape{Ellipse(w * 0.2, h * 0.2, 150, 14, 64)}, Color{255, 150, 120, 70});
	canvas.Fill(Shape{Ellipse(w * 0.78, h * 0.3, 190, 12, 64)}, Color{255, 170, 110, 70});
}

void
Dunes(Canvas& canvas)
{
	double w = canvas.Width();
	double h = canvas.Height();
	Sky(canvas, {{0, Rgb(0xe2683c)}, {0.5, Rgb(0xf8b266)}, {1, Rgb(0xffe4a8)}});
	canvas.Fill(Shape{Circle(w * 0.72, h * 0.3, 64)}, Rgb(0xfff2c8));
	// Each dune covers all below its line, so they must go from the highest base to the lowest.
	canvas.Fill(Shape{Ridge(canvas, h * 0.62, {{0.9, 0.3, 40}, {2.1, 1.8, 16}})}, Rgb(0xd9823e));
	canvas.Fill(Shape{Ridge(canvas, h * 0.72, {{0.7, 2.4, 46}, {1.9, 0.2, 14}})}, Rgb(0xc2622c));
	canvas.Fill(Shape{Ridge(canvas, h * 0.84, {{1.2, 1.1, 36}, {2.6, 2.9, 10}})}, Rgb(0x9e4422));
	canvas.Fill(Shape{Ridge(canvas, h * 0.94, {{0.6, 0.6, 24}, {3.1, 1.4, 8}})}, Rgb(0x6e2a18));
}

void
EmberHills(Canvas& canvas)
{
	double w = canvas.Width();
	double h = canvas.Height();
	Sky(canvas, {{0, Rgb(0x5a1030)}, {0.5, Rgb(0xd24a34)}, {1, Rgb(0xffa04a)}});
	canvas.Fill(Shape{Circle(w * 0.3, h * 0.42, 80)}, Rgb(0xffd878));
	const uint32_t colors[5] = {0xf08a4a, 0xd2603a, 0xa8402e, 0x782626, 0x451420};
	for (int i = 0; i < 5; i++) {
		double base = h * (0.5 + 0.1 * i);
		// From the first ridge to the last, the waves get shorter and the main swing falls from 34
		// to 22 pixels. Writing 34.0 keeps the value a double; an int variable would be a
		// narrowing error inside the braces.
		canvas.Fill(Shape{Ridge(canvas, base, {{0.8 + 0.35 * i, 0.9 * i, 34.0 - 3 * i},
			{2.3 + 0.5 * i, 1.7 * i, 12}})}, Rgb(colors[i]));
	}
}

void
WarmStripes(Canvas& canvas)
{
	double w = canvas.Width();
	double h = canvas.Height();
	canvas.Clear(Rgb(0x3a1424));
	const uint32_t colors[6] = {0x5a1c2c, 0x8c2a30, 0xc0452e, 0xe8743a, 0xf8a84a, 0xffd27a};
	double step = (w + h) / 6;
	for (int i = 0; i < 6; i++) {
		double x = i * step;
		// The top edge is shifted right by the canvas height, which slants the sides at 45 degrees
		// on a canvas of any size.
		canvas.Fill(Shape{Polygon({{x, h}, {x + step, h}, {x + step + h, 0}, {x + h, 0}})},
			Rgb(colors[i]));
	}
	canvas.Fill(Shape{Circle(w * 0.7, h * 0.3, 120)}, Color{255, 240, 200, 60});
	canvas.Fill(Shape{Circle(w * 0.7, h * 0.3, 80)}, Color{255, 240, 200, 90});
}

void
RollingHills(Canvas& canvas)
{
	double w = canvas.Width();
	double h = canvas.Height();
	Sky(canvas, {{0, Rgb(0x3a9af0)}, {0.6, Rgb(0x9ad6ff)}, {1, Rgb(0xe0f6ff)}});
	Cloud(canvas, w * 0.22, h * 0.2, 60, Color{255, 255, 255, 230});
	Cloud(canvas, w * 0.68, h * 0.12, 44, Color{255, 255, 255, 210});
	Cloud(canvas, w * 0.85, h * 0.32, 34, Color{255, 255, 255, 200});
	canvas.Fill(Shape{Ridge(canvas, h * 0.6, {{1.1, 0.5, 34}, {2.4, 1.2, 12}})}, Rgb(0x8ccc5a));
	canvas.Fill(Shape{Ridge(canvas, h * 0.72, {{0.8, 2.2, 42}, {2.0, 0.4, 14}})}, Rgb(0x5aae3c));
	canvas.Fill(Shape{Ridge(canvas, h * 0.86, {{1.3, 1.4, 30}, {3.0, 2.6, 10}})}, Rgb(0x34882a));
}

void
Bubbles(Canvas& canvas)
{
	double w = canvas.Width();
	double h = canvas.Height();
	Sky(canvas, {{0, Rgb(0x0e4a2a)}, {1, Rgb(0x5ab04a)}});
	Random random(31);
	for (int i = 0; i < 46; i++) {
		double r = random.Between(14, 90);
		double x = random.Between(-20, w + 20);
		double y = random.Between(-20, h + 20);
		uint8_t alpha = (uint8_t)random.Between(25, 70);
		// Both circles run the same way round, so the middle stays open only if Fill counts an
		// area inside two outlines as outside.
		canvas.Fill(Shape{Circle(x, y, r), Circle(x, y, r * 0.82)}, Color{210, 255, 170, alpha});
		canvas.Fill(Shape{Circle(x - r * 0.35, y - r * 0.35, r * 0.16)},
			Color{240, 255, 220, (uint8_t)(alpha + 40)});
	}
}

void
Forest(Canvas& canvas)
{
	double w = canvas.Width();
	double h = canvas.Height();
	Sky(canvas, {{0, Rgb(0x6ab8e8)}, {1, Rgb(0xd8f0e0)}});
	canvas.Fill(Shape{Ridge(canvas, h * 0.55, {{1.4, 0.1, 30}, {3.2, 1.5, 12}})}, Rgb(0x9ac8a0));
	// One generator serves both rows of pines, so a change to the back row also moves the front
	// one. Each row is painted before the ridge that follows it, which hides the feet of the trees
	// wherever it rises above them.
	Random random(41);
	for (double x = 10; x < w; x += random.Between(36, 70))
		Pine(canvas, x, h * 0.72 + random.Between(-10, 10), random.Between(90, 150),
			Rgb(0x2e6a3a));
	canvas.Fill(Shape{Ridge(canvas, h * 0.74, {{0.9, 2.0, 16}, {2.7, 0.7, 6}})}, Rgb(0x4c9a3c));
	for (double x = 30; x < w; x += random.Between(70, 120))
		Pine(canvas, x, h * 0.9 + random.Between(-6, 6), random.Between(150, 220),
			Rgb(0x1c4a28));
	canvas.Fill(Shape{Ridge(canvas, h * 0.9, {{1.2, 0.3, 10}})}, Rgb(0x2c7a30));
}

void
Fields(Canvas& canvas)
{
	double w = canvas.Width();
	double h = canvas.Height();
	double horizon = h * 0.5;
	// The sky runs two pixels past the horizon, under the top edge of the strips, so no seam shows
	// between them.
	canvas.Fill(Shape{Rect(0, 0, w, horizon + 2)},
		Vertical(canvas, {{0, Rgb(0x4aa8f0)}, {1, Rgb(0xc8ecff)}}, 0, horizon));
	canvas.Fill(Shape{Star(w * 0.2, h * 0.18, 96, 62, 14)}, Color{255, 240, 150, 90});
	canvas.Fill(Shape{Circle(w * 0.2, h * 0.18, 52)}, Rgb(0xfff0a0));
	const uint32_t colors[2] = {0x7cc04a, 0xb4d85a};
	int count = 14;
	for (int i = 0; i < count; i++) {
		// Strips 22 pixels wide at the horizon fan out to 220 at the bottom, which gives the
		// perspective. On a canvas 1024 wide, strip 7 runs from 512 to 534 at the top and from 512
		// to 732 at the bottom.
		double x0 = w * 0.5 + (i - count / 2.0) * 22;
		double x1 = w * 0.5 + (i + 1 - count / 2.0) * 22;
		double b0 = w * 0.5 + (i - count / 2.0) * 220;
		double b1 = w * 0.5 + (i + 1 - count / 2.0) * 220;
		canvas.Fill(Shape{Polygon({{x0, horizon}, {x1, horizon}, {b1, h}, {b0, h}})},
			Rgb(colors[i % 2]));
	}
}

}	// namespace artgen
