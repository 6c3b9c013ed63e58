/*
 * Turns an icon's spec into pixels: PaintIcon clears the canvas, wraps it in a Painter, picks a
 * drawing routine by base shape and finally lays the label band over the result. The routines work
 * in design units and paint from back to front, so that later shapes hide the open edges of
 * earlier ones. Painter scales shapes to the canvas and tells how many units one real pixel takes,
 * which sets the outlines and the simpler detail of small icons.
 */
#include "IconArt.h"

#include "PixelFont.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace artgen {

namespace {

const Color kWhite = {255, 255, 255, 255};
const Color kBlack = {0, 0, 0, 255};

Color
Light(Color c, double t = 0.45)
{
	return Mix(c, kWhite, t);
}

Color
Dark(Color c, double t = 0.35)
{
	return Mix(c, kBlack, t);
}

// An outline at inset d (in the 32-unit design grid).
typedef std::function<Shape(double)> Outline;

// Draws in a 32 by 32 design grid scaled to the canvas; outlines keep one
// whole pixel at any size.
class Painter {
public:
	// Scale and pixel are reciprocal and come from the width alone, so the canvas is expected to
	// be square. At 16 pixels the scale is 0.5 and one pixel is 2 design units; at 96 they are 3
	// and 1/3. Canvas, style and lettering are held by reference and must outlive the painter.
	Painter(Canvas& canvas, const IconStyle& style, Lettering& lettering)
		:
		fCanvas(canvas),
		fStyle(style),
		fLettering(lettering),
		fScale(canvas.Width() / 32.0),
		fPixel(32.0 / canvas.Width())
	{
	}

	bool Mini() const { return fCanvas.Width() < 32; }
	double Pixel() const { return fPixel; }
	const IconStyle& Style() const { return fStyle; }

	void Fill(const Shape& shape, Color color) { fCanvas.Fill(Scaled(shape), color); }
	void Fill(const std::vector<Point>& outline, Color color) { Fill(Shape{outline}, color); }

	// A vertical gradient from `top` to `bottom` between the design rows y0, y1.
	void Fill(const Shape& shape, Color top, Color bottom, double y0, double y1)
	{
		fCanvas.Fill(Scaled(shape), Paint::Linear({0, y0 * fScale}, {0, y1 * fScale},
			{{0, top}, {1, bottom}}));
	}

	void Fill(const std::vector<Point>& outline, Color top, Color bottom, double y0, double y1)
	{
		Fill(Shape{outline}, top, bottom, y0, y1);
	}

	// Paints the whole silhouette in the outline colour, then the same shape inset by one real
	// pixel in the fill, which leaves a rim. The inset is 1 unit at 32 pixels but 2 at 16, so a
	// part 4 units wide has no fill left at 16.
	void Outlined(const Outline& outline, Color fill)
	{
		Fill(outline(0), fStyle.outline);
		Fill(outline(fPixel), fill);
	}

	void Outlined(const Outline& outline, Color top, Color bottom, double y0, double y1)
	{
		Fill(outline(0), fStyle.outline);
		Fill(outline(fPixel), top, bottom, y0, y1);
	}

	// A thin stroke: at least one pixel wide.
	void Bar(double x, double y, double w, double h, Color color)
	{
		Fill(Rect(x, y, std::max(w, fPixel), std::max(h, fPixel)), color);
	}

	// Covers the lower part of the icon with a plate and lettering chosen by canvas size; a null
	// or empty label for that size leaves the art as it is. The lettering is placed in canvas
	// pixels, not design units, so it matches the plate at 32 and 16 pixels.
	void Band(const char* letters, const char* miniLetters, Color color)
	{
		if (Mini()) {
			if (miniLetters == NULL || miniLetters[0] == '\0')
				return;
			fCanvas.FillRect(0, 9, 16, 7, Dark(color, 0.25));
			int width = PixelFont::Width(miniLetters);
			// The extra 1 rounds the left margin up when the spare width is odd: 11 pixels of text
			// start at (16 - 11 + 1) / 2 = 3 and leave 2 on the right.
			PixelFont::Draw(fCanvas, miniLetters, (16 - width + 1) / 2, 10, fStyle.letter);
			return;
		}
		if (letters == NULL || letters[0] == '\0')
			return;
		Outlined([](double d) { return Shape{RoundRect(1 + d, 20 + d, 30 - 2 * d, 11 - 2 * d,
			2.5 - d)}; }, Light(color, 0.1), Dark(color, 0.3), 20, 31);
		int size = 9;
		// Shrinks the text until it fits in 27 of the plate's 30 pixels, but stops at 6 even if it
		// is still too wide.
		while (size > 6 && fLettering.Width(letters, size, true) > 27)
			size--;
		fLettering.DrawCentered(fCanvas, letters, 16, 28.5, size, fStyle.letter, true);
	}

	Canvas& Target() { return fCanvas; }

private:
	Shape Scaled(const Shape& shape) const { return Transform(shape, fScale, 0, 0); }

	Canvas& fCanvas;
	const IconStyle& fStyle;
	Lettering& fLettering;
	double fScale;
	double fPixel;
};

void
DrawDocument(Painter& p, Color paper)
{
	// The 45-degree cut meets straight edges at both ends, so an inset of d slides those corners
	// by d * tan(22.5 degrees), about 0.4 d, to keep the rim even.
	p.Outlined([](double d) {
		return Shape{Polygon({{6 + d, 2 + d}, {19.5 - d * 0.4, 2 + d}, {26 - d, 8.5 + d * 0.4},
			{26 - d, 30 - d}, {6 + d, 30 - d}})};
	}, paper, Mix(paper, p.Style().fold, 0.5), 2, 30);
	// A full inset would turn this small triangle inside out at 16 pixels: with d = 2 its left
	// edge would lie at 21.5, past the right corner at 21.2. Moving the straight sides by half of
	// d puts that edge at 20.5 and keeps a sliver of fill.
	p.Outlined([](double d) {
		return Shape{Polygon({{19.5 + d * 0.5, 2 + d * 2.4}, {19.5 + d * 0.5, 8.5 - d * 0.5},
			{26 - d * 2.4, 8.5 - d * 0.5}})};
	}, p.Style().fold);
}

void
DrawDiamond(Painter& p)
{
	Color c = p.Style().application;
	p.Outlined([](double d) {
		// Sides at 45 degrees move inward by d when the tips move by d times the square root of 2.
		double e = d * 1.41;
		return Shape{Polygon({{16, 1 + e}, {31 - e, 16}, {16, 31 - e}, {1 + e, 16}})};
	}, Light(c, 0.35), Dark(c, 0.25), 1, 31);
	p.Fill(Polygon({{16, 7}, {25, 16}, {16, 25}, {7, 16}}), Light(c, 0.55));
	p.Fill(Polygon({{16, 10}, {22, 16}, {16, 22}, {10, 16}}), c);
}

void
DrawGear(Painter& p)
{
	Color c = p.Style().application;
	p.Outlined([](double d) {
		double e = d * 1.41;
		return Shape{Polygon({{16, 1 + e}, {31 - e, 16}, {16, 31 - e}, {1 + e, 16}})};
	}, Light(c, 0.2), Dark(c, 0.3), 1, 31);
	p.Fill(Shape{Gear(16, 16, 10, 7, 8), Circle(16, 16, 3)}, p.Style().outline);
	p.Fill(Shape{Gear(16, 16, 10 - p.Pixel(), 7 - p.Pixel(), 8), Circle(16, 16, 3 + p.Pixel())},
		p.Style().paper);
}

// Draws lines down to and including `to`, the first one shorter. At 16 pixels the step of 4 units
// is two whole pixels, so all lines fall alike on the pixel grid. From 7 to 17 both sizes give
// three lines: 7, 10.5, 14 and 7, 11, 15.
void
DrawTextLines(Painter& p, double from, double to)
{
	for (double y = from; y <= to; y += p.Mini() ? 4 : 3.5)
		p.Bar(9, y, y == from ? 9 : 14, 1.5, p.Style().text);
}

void
DrawNote(Painter& p)
{
	Color c = p.Style().audio;
	p.Outlined([](double d) { return Shape{RoundRect(3 + d, 2 + d, 26 - 2 * d, 27 - 2 * d,
		5 - d)}; }, Light(c, 0.3), Dark(c, 0.2), 2, 29);
	Color ink = p.Style().paper;
	p.Fill(Ellipse(11, 15.5, 3.8, 3), ink);
	p.Fill(Ellipse(21, 13.5, 3.8, 3), ink);
	p.Fill(Rect(13, 5.5, 2.2, 10), ink);
	p.Fill(Rect(23, 3.5, 2.2, 10), ink);
	p.Fill(Polygon({{13, 5.5}, {25.2, 3.5}, {25.2, 7}, {13, 9}}), ink);
}

void
DrawPicture(Painter& p)
{
	const IconStyle& s = p.Style();
	p.Outlined([](double d) { return Shape{Rect(2 + d, 5 + d, 28 - 2 * d, 22 - 2 * d)}; },
		Light(s.image, 0.2), Dark(s.image, 0.2), 5, 27);
	// The view leaves a frame 2 units wide: one pixel of outline and one of frame colour at 32
	// pixels. At 16 the outline takes it all, and the view fills exactly the inset rectangle.
	p.Fill(Rect(4, 7, 24, 18), Light(s.sky, 0.3), s.sky, 7, 25);
	p.Fill(Circle(22, 12, 2.8), s.accent);
	p.Fill(Polygon({{4, 25}, {11, 14}, {16, 20}, {20, 16}, {28, 25}}), Dark(s.image, 0.1));
}

void
DrawFilm(Painter& p)
{
	const IconStyle& s = p.Style();
	Color strip = Dark(s.video, 0.6);
	p.Outlined([](double d) { return Shape{Rect(2 + d, 5 + d, 28 - 2 * d, 22 - 2 * d)}; },
		strip);
	for (double x = 4; x < 29; x += 4) {
		p.Fill(Rect(x, 6.5, 2, 2), s.paper);
		p.Fill(Rect(x, 23.5, 2, 2), s.paper);
	}
	p.Fill(Rect(4, 10, 24, 12), Light(s.video, 0.3), s.video, 10, 22);
	p.Fill(Polygon({{13, 11.5}, {13, 20.5}, {20.5, 16}}), s.paper);
}

void
DrawFolder(Painter& p)
{
	Color c = p.Style().folder;
	// The tab's lower edge has no inset and so no rim; the body, painted next from row 9, covers
	// it.
	p.Outlined([](double d) { return Shape{Polygon({{3 + d, 6 + d}, {12 - d * 0.4, 6 + d},
		{14.5 - d, 10}, {3 + d, 10}})}; }, Dark(c, 0.1));
	p.Outlined([](double d) { return Shape{RoundRect(2 + d, 9 + d, 28 - 2 * d, 19 - 2 * d,
		2 - d * 0.5)}; }, Light(c, 0.35), c, 9, 28);
	p.Bar(3, 12, 26, 1, Light(c, 0.6));
}

// `handle` is a length along the diagonal; times 0.7071 it gives the run on each axis. The handle
// begins about 0.85 r from the centre, so the disc painted later hides its inner end. With centre
// (13, 13), r = 9 and a handle of 12 it runs from 18.4 to about 26.9 on both axes.
void
DrawMagnifier(Painter& p, double cx, double cy, double r, double handle)
{
	const IconStyle& s = p.Style();
	double px = p.Pixel();
	double reach = handle * 0.7071;
	Point from = {cx + r * 0.6, cy + r * 0.6};
	Point to = {cx + r * 0.6 + reach, cy + r * 0.6 + reach};
	double width = r * 0.55;
	p.Fill(Line(from, to, width + 2 * px), s.outline);
	p.Fill(Line(from, {to.x - px * 0.7, to.y - px * 0.7}, width), Dark(s.device, 0.3));
	p.Fill(Circle(cx, cy, r), s.outline);
	p.Fill(Circle(cx, cy, r - px), s.device);
	double lens = r * 0.62;
	p.Fill(Circle(cx, cy, lens), s.outline);
	p.Fill(Circle(cx, cy, lens - px), Light(s.sky, 0.5));
}

void
DrawVolume(Painter& p)
{
	const IconStyle& s = p.Style();
	p.Outlined([](double d) { return Shape{RoundRect(2 + d, 9 + d, 28 - 2 * d, 15 - 2 * d,
		3 - d)}; }, Light(s.device, 0.4), Dark(s.device, 0.15), 9, 24);
	p.Bar(5, 18, 17, 1.5, Dark(s.device, 0.4));
	p.Fill(Circle(25, 18.5, p.Mini() ? 2 : 1.7), s.accent);
}

void
DrawComputer(Painter& p)
{
	const IconStyle& s = p.Style();
	p.Outlined([](double d) { return Shape{Polygon({{12 + d, 21}, {20 - d, 21},
		{23 - d, 28 - d}, {9 + d, 28 - d}})}; }, Dark(s.device, 0.2));
	p.Outlined([](double d) { return Shape{RoundRect(3 + d, 2 + d, 26 - 2 * d, 20 - 2 * d,
		2 - d * 0.5)}; }, Light(s.device, 0.4), s.device, 2, 22);
	p.Outlined([](double d) { return Shape{Rect(6 + d, 5 + d, 20 - 2 * d, 13 - 2 * d)}; },
		Light(s.sky, 0.4), s.sky, 5, 18);
	p.Outlined([](double d) { return Shape{Rect(6 + d, 27 + d, 20 - 2 * d, 3 - 2 * d)}; },
		Dark(s.device, 0.1));
}

void
DrawArchive(Painter& p)
{
	Color c = p.Style().archive;
	p.Outlined([](double d) { return Shape{Rect(4 + d, 10 + d, 24 - 2 * d, 19 - 2 * d)}; },
		c, Dark(c, 0.25), 10, 29);
	p.Outlined([](double d) { return Shape{RoundRect(2 + d, 5 + d, 28 - 2 * d, 7 - 2 * d,
		1.5 - d * 0.5)}; }, Light(c, 0.4), Light(c, 0.1), 5, 12);
	p.Fill(Rect(14, 5.5, 4, 23), Dark(c, 0.45));
	p.Fill(Rect(14.8, 5.5, 2.4, 23), Light(p.Style().accent, 0.2));
}

void
DrawPerson(Painter& p)
{
	const IconStyle& s = p.Style();
	p.Outlined([](double d) { return Shape{RoundRect(2 + d, 4 + d, 28 - 2 * d, 24 - 2 * d,
		3 - d)}; }, s.paper, Mix(s.paper, s.fold, 0.6), 4, 28);
	std::vector<Point> shoulders;
	// Angles from pi to 2 pi have a negative sine, which is upward here: the points run from (7.5,
	// 27) over (16, 19) to (24.5, 27), and filling closes the flat base.
	for (int i = 0; i <= 16; i++) {
		double angle = M_PI + M_PI * i / 16;
		shoulders.push_back({16 + 8.5 * std::cos(angle), 27 + 8 * std::sin(angle)});
	}
	p.Fill(shoulders, s.text);
	p.Fill(Circle(16, 12, 4.6), s.outline);
	p.Fill(Circle(16, 12, 4.6 - p.Pixel()), Light(s.text, 0.25));
}

void
DrawArrow(Painter& p)
{
	Color ink = p.Style().application;
	p.Fill(Rect(9.5, 16, 3, 10), ink);
	p.Fill(Rect(9.5, 16, 9, 3), ink);
	p.Fill(Polygon({{17.5, 12}, {24, 17.5}, {17.5, 23}}), ink);
}

void
DrawRibbon(Painter& p)
{
	p.Outlined([](double d) { return Shape{Polygon({{15 + d, 1}, {22 - d, 1},
		{22 - d, 16 - d * 2}, {18.5, 12.5}, {15 + d, 16 - d * 2}})}; }, p.Style().accent);
}

void
DrawPrinter(Painter& p)
{
	const IconStyle& s = p.Style();
	p.Outlined([](double d) { return Shape{Rect(9 + d, 3 + d, 14 - 2 * d, 10 - 2 * d)}; },
		s.paper);
	p.Outlined([](double d) { return Shape{RoundRect(2 + d, 11 + d, 28 - 2 * d, 12 - 2 * d,
		2 - d * 0.5)}; }, Light(s.device, 0.4), Dark(s.device, 0.1), 11, 23);
	p.Outlined([](double d) { return Shape{Rect(8 + d, 19 + d, 16 - 2 * d, 10 - 2 * d)}; },
		s.paper);
	if (!p.Mini()) {
		p.Bar(10.5, 22, 11, 1, s.text);
		p.Bar(10.5, 25, 8, 1, s.text);
	}
	p.Fill(Circle(26, 14.5, p.Mini() ? 1.8 : 1.4), s.accent);
}

void
DrawSheets(Painter& p)
{
	const IconStyle& s = p.Style();
	// Goes from the back sheet at (10, 2) to the front one at (4, 8). The share of fold colour
	// falls from 0.5 to 0, so the front sheet is plain paper.
	for (int i = 0; i < 3; i++) {
		double x = 10 - 3 * i;
		double y = 2 + 3 * i;
		p.Outlined([x, y](double d) { return Shape{Rect(x + d, y + d, 16 - 2 * d,
			20 - 2 * d)}; }, Mix(s.paper, s.fold, 0.5 - 0.25 * i));
	}
	p.Bar(10, 13, 9, 1.5, s.device);
	p.Bar(10, 16.5, 6, 1.5, s.device);
}

void
DrawEnvelope(Painter& p)
{
	const IconStyle& s = p.Style();
	p.Outlined([](double d) { return Shape{Rect(2 + d, 7 + d, 28 - 2 * d, 19 - 2 * d)}; },
		s.paper, Mix(s.paper, s.fold, 0.5), 7, 26);
	double w = p.Mini() ? p.Pixel() * 1.1 : 1.6;
	p.Fill(Line({3, 8}, {16, 18}, w), s.outline);
	p.Fill(Line({29, 8}, {16, 18}, w), s.outline);
	p.Fill(Rect(22, 9.5, 5, 5), s.text);
}

void
DrawHome(Painter& p)
{
	const IconStyle& s = p.Style();
	p.Outlined([](double d) { return Shape{Rect(20 + d, 3 + d, 4 - 2 * d, 9)}; },
		Dark(s.application, 0.2));
	p.Outlined([](double d) { return Shape{Rect(6 + d, 13 + d, 20 - 2 * d, 17 - 2 * d)}; },
		s.paper, Mix(s.paper, s.fold, 0.6), 13, 30);
	p.Outlined([](double d) { return Shape{Polygon({{16, 1.5 + d * 1.5}, {31 - d * 2.2, 15 - d},
		{1 + d * 2.2, 15 - d}})}; }, Light(s.application, 0.2), Dark(s.application, 0.2), 2, 15);
	p.Outlined([](double d) { return Shape{Rect(14 + d, 19 + d, 5 - 2 * d, 11 - 2 * d)}; },
		s.folder);
	if (!p.Mini())
		p.Outlined([](double d) { return Shape{Rect(8 + d, 18 + d, 4.5 - 2 * d, 4.5 - 2 * d)}; },
			s.sky);
}

// Builds the can from back to front: papers if full, body with slots, then the lid. A full can has
// no knob, and its lid's top rises from row 6 to 4.5, with the papers showing above it from about
// row 2.
void
DrawCan(Painter& p, bool full)
{
	const IconStyle& s = p.Style();
	if (full) {
		p.Outlined([](double d) { return Shape{Ellipse(11.5, 7, 5 - d, 4.5 - d, 16)}; }, s.paper);
		p.Outlined([](double d) { return Shape{Polygon({{15 + d, 2 + d}, {24 - d, 4 + d},
			{23 - d, 10}, {15 + d, 10}})}; }, Mix(s.paper, s.fold, 0.5));
	}
	p.Outlined([](double d) { return Shape{Polygon({{7 + d, 10}, {25 - d, 10},
		{23 - d, 30 - d}, {9 + d, 30 - d}})}; }, Light(s.device, 0.35), Dark(s.device, 0.2), 10, 30);
	for (double x : {12.0, 16.0, 20.0})
		p.Bar(x - 0.75, 13, 1.5, 14, Dark(s.device, 0.4));
	double lift = full ? -1.5 : 0;
	if (!full)
		p.Outlined([](double d) { return Shape{Rect(13 + d, 3 + d, 6 - 2 * d, 4 - 2 * d)}; },
			Dark(s.device, 0.2));
	p.Outlined([lift](double d) { return Shape{RoundRect(5 + d, 6 + lift + d, 22 - 2 * d,
		5 - 2 * d, 1.5 - d * 0.3)}; }, Light(s.device, 0.5), s.device, 6 + lift, 11 + lift);
}

// Four quarters in the colours of four families around a light centre.
void
DrawEmblem(Painter& p)
{
	const IconStyle& s = p.Style();
	p.Fill(Polygon({{16, 0.5}, {31.5, 16}, {16, 31.5}, {0.5, 16}}), s.outline);
	double e = 0.5 + p.Pixel() * 1.41;
	const Color colors[4] = {s.application, s.audio, s.image, s.video};
	const Point tips[4] = {{16, e}, {32 - e, 16}, {16, 32 - e}, {e, 16}};
	// Each quarter is a triangle from the centre to two neighbouring tips; the modulo joins the
	// last tip to the first. Clockwise from the upper right they are application, audio, image and
	// video.
	for (int i = 0; i < 4; i++) {
		Point a = tips[i];
		Point b = tips[(i + 1) % 4];
		p.Fill(Polygon({{16, 16}, a, b}), Light(colors[i], 0.15));
	}
	p.Fill(Polygon({{16, 8}, {24, 16}, {16, 24}, {8, 16}}), s.outline);
	double i = p.Pixel() * 1.41;
	p.Fill(Polygon({{16, 8 + i}, {24 - i, 16}, {16, 24 - i}, {8 + i, 16}}), s.paper);
}

// Picks the band's colour from the base shape. Shapes not listed fall to the device colour, among
// them lettered ones such as the font and the spool.
Color
FamilyColor(const IconSpec& spec, const IconStyle& s)
{
	switch (spec.base) {
		case Base::Note:
			return s.audio;
		case Base::Picture:
			return s.image;
		case Base::Film:
			return s.video;
		case Base::TextSheet:
		case Base::Envelope:
			return s.text;
		case Base::Archive:
			return s.archive;
		case Base::Diamond:
		case Base::Gear:
			return s.application;
		default:
			return s.device;
	}
}

}	// namespace

// Builds the table on the first call and returns that same one afterwards, so references to its
// entries stay valid. The first row also serves the preview as the fallback for a name it does not
// find. Use "" rather than null for no label, as PaintIcon reads the first letter of a text
// sheet's.
const std::vector<IconSpec>&
TypeIcons()
{
	static const std::vector<IconSpec> icons = {
		{"application", Base::Diamond, "", ""},
		{"application|x-vnd.Be-elfexecutable", Base::Gear, "", ""},
		{"application|x-vnd.Be-query", Base::Query, "", ""},
		{"application|x-vnd.Be-root", Base::Computer, "", ""},
		{"application|x-vnd.Be-volume", Base::Volume, "", ""},
		{"application|x-vnd.Be-bookmark", Base::Bookmark, "", ""},
		{"application|x-vnd.Be-directory", Base::Folder, "", ""},
		{"application|octet-stream", Base::Document, "", ""},
		{"application|x-gzip", Base::Archive, "GZIP", "GZ"},
		{"application|x-person", Base::Person, "", ""},
		{"application|x-vnd.Be-symlink", Base::Symlink, "", ""},
		{"application|x-tar", Base::Archive, "TAR", "TAR"},
		{"application|x-truetype", Base::Font, "TTF", "TTF"},
		{"application|x-vnd.Be-queryTemplate", Base::QueryTemplate, "", ""},
		{"application|x-vnd.Be.printer", Base::Printer, "", ""},
		{"application|x-vnd.Be.printer-spool", Base::Spool, "SPOOL", "SPL"},
		{"application|x-zip-compressed", Base::Archive, "ZIP", "ZIP"},
		{"application|zip", Base::Archive, "ZIP", "ZIP"},
		{"audio", Base::Note, "", ""},
		{"audio|x-aifc", Base::Note, "AIFC", "AIFC"},
		{"audio|aiff", Base::Note, "AIFF", "AIFF"},
		{"audio|x-aiff", Base::Note, "AIFF", "AIFF"},
		{"audio|x-midi", Base::Note, "MIDI", "MID"},
		{"audio|x-mpeg", Base::Note, "MP3", "MP3"},
		{"audio|mpeg", Base::Note, "MP3", "MP3"},
		{"audio|vnd.rn-realaudio", Base::Note, "RA", "RA"},
		{"audio|x-realaudio", Base::Note, "RA", "RA"},
		{"audio|x-pn-realaudio", Base::Note, "RAM", "RAM"},
		{"audio|riff", Base::Note, "RIFF", "RIFF"},
		{"audio|x-riff", Base::Note, "RIFF", "RIFF"},
		{"audio|basic", Base::Note, "AU", "AU"},
		{"audio|wav", Base::Note, "WAV", "WAV"},
		{"audio|x-wav", Base::Note, "WAV", "WAV"},
		{"image", Base::Picture, "", ""},
		{"image|bmp", Base::Picture, "BMP", "BMP"},
		{"image|gif", Base::Picture, "GIF", "GIF"},
		{"image|jpeg", Base::Picture, "JPEG", "JPG"},
		{"image|x-photoshop", Base::Picture, "PSD", "PSD"},
		{"image|png", Base::Picture, "PNG", "PNG"},
		{"image|x-targa", Base::Picture, "TGA", "TGA"},
		{"image|tiff", Base::Picture, "TIFF", "TIF"},
		{"image|x-pcx", Base::Picture, "PCX", "PCX"},
		{"image|x-tiff", Base::Picture, "TIFF", "TIF"},
		{"text", Base::TextSheet, "", ""},
		{"text|x-email", Base::Envelope, "", ""},
		{"text|html", Base::TextSheet, "HTML", "HTM"},
		{"text|plain", Base::TextSheet, "TXT", "TXT"},
		{"video", Base::Film, "", ""},
		{"video|x-msvideo", Base::Film, "AVI", "AVI"},
		{"video|mpeg", Base::Film, "MPEG", "MPG"},
		{"video|quicktime", Base::Film, "MOV", "MOV"},
		{"video|vnd.rn-realvideo", Base::Film, "RV", "RV"},
	};
	return icons;
}

// Erases what the canvas held, so an icon to be combined with other art needs a canvas of its own.
// The band goes on last because it has to cover the art beneath it.
void
PaintIcon(Canvas& canvas, const IconSpec& spec, const IconStyle& style, Lettering& lettering)
{
	canvas.Clear(Color{0, 0, 0, 0});
	Painter p(canvas, style, lettering);
	switch (spec.base) {
		case Base::Diamond:
			DrawDiamond(p);
			break;
		case Base::Gear:
			DrawGear(p);
			break;
		case Base::Document:
			DrawDocument(p, style.paper);
			break;
		case Base::TextSheet:
			DrawDocument(p, style.paper);
			// A labelled sheet stops its lines at 17, above the band at 20; an unlabelled one goes
			// on to 27, which gives six lines instead of three.
			DrawTextLines(p, 7, spec.letters[0] != '\0' ? 17 : 27);
			break;
		case Base::Note:
			DrawNote(p);
			break;
		case Base::Picture:
			DrawPicture(p);
			break;
		case Base::Film:
			DrawFilm(p);
			break;
		case Base::Folder:
			DrawFolder(p);
			break;
		case Base::Query:
			DrawMagnifier(p, 13, 13, 9, 12);
			break;
		case Base::QueryTemplate:
			DrawDocument(p, style.paper);
			DrawMagnifier(p, 14, 15, 6, 8);
			break;
		case Base::Volume:
			DrawVolume(p);
			break;
		case Base::Computer:
			DrawComputer(p);
			break;
		case Base::Bookmark:
			DrawDocument(p, style.paper);
			DrawTextLines(p, 18, 26);
			DrawRibbon(p);
			break;
		case Base::Archive:
			DrawArchive(p);
			break;
		case Base::Person:
			DrawPerson(p);
			break;
		case Base::Symlink:
			DrawDocument(p, style.paper);
			DrawArrow(p);
			break;
		case Base::Font:
			DrawDocument(p, style.paper);
			// The letter is placed in canvas pixels with its baseline at 18, just above the band;
			// on a canvas of 16 that baseline would lie below the bottom edge.
			if (!p.Mini())
				lettering.DrawCentered(canvas, "A", 15, 18, 15, style.text, true);
			break;
		case Base::Printer:
			DrawPrinter(p);
			break;
		case Base::Spool:
			DrawSheets(p);
			break;
		case Base::Envelope:
			DrawEnvelope(p);
			break;
		case Base::Home:
			DrawHome(p);
			break;
		case Base::Trash:
			DrawCan(p, false);
			break;
		case Base::FullTrash:
			DrawCan(p, true);
			break;
		case Base::Emblem:
			DrawEmblem(p);
			break;
	}
	p.Band(spec.letters, spec.miniLetters, FamilyColor(spec, style));
}

}	// namespace artgen
