/*
 * Draws with a Painter into small memory buffers and checks the resulting pixels, from rectangles,
 * lines and patterns to bitmaps, text and threads. Apart from the wrapped memory and thread tests,
 * each test builds a Canvas, sets painter state, draws, and reads back through Picture(), At() or
 * ColorAt(). The Canvas fills its background with the painter under test, so a broken FillRect()
 * upsets nearly everything here. Rectangle edges are inclusive: 0 to 9 covers ten pixels. Painter
 * state stays set between calls, so table cases each start from a fresh Canvas.
 */
#include <Bitmap.h>
#include <Font.h>
#include <Painter.h>
#include <PixelBuffer.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using kit::Painter;
using kit::PixelBuffer;

namespace {

const rgb_color kRed = make_color(255, 0, 0);
const rgb_color kBlue = make_color(0, 0, 255);
const rgb_color kBlack = make_color(0, 0, 0);
const rgb_color kWhite = make_color(255, 255, 255);

// Packs a colour as 0x00RRGGBB and leaves alpha out, the form Canvas::At() returns, so the two
// compare directly. kRed becomes 0xff0000.
uint32
Rgb(rgb_color c)
{
	return ((uint32)c.red << 16) | ((uint32)c.green << 8) | c.blue;
}

// A small RGB32 buffer filled with one colour and a painter on it.
struct Canvas {
	// Must stay declared before the painter: members are built in declaration order, and the
	// painter is handed this buffer's address.
	PixelBuffer buffer;
	Painter painter;

	Canvas(int32 width, int32 height, rgb_color background = make_color(0, 0, 0))
		:
		buffer(width, height, B_RGB32),
		painter(&buffer)
	{
		painter.SetHighColor(background);
		painter.FillRect(buffer.Bounds());
		// Black is the high colour after construction whatever the background, so a test that
		// draws in another colour must set it itself.
		painter.SetHighColor(kBlack);
	}

	// With the top byte masked off, no test using this can tell which alpha was written; the
	// wrapped memory test reads the raw words for that.
	uint32 At(int32 x, int32 y) const { return buffer.PixelAt(x, y) & 0x00ffffffu; }
	rgb_color ColorAt(int32 x, int32 y) const
	{
		uint32 p = At(x, y);
		return make_color((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
	}

	// The pixels of colour c as a picture of '#' and '.', row by row.
	std::string Picture(rgb_color c) const
	{
		// Every row ends in a newline, the last one too, so a 3 by 2 picture has 8 characters and
		// expected strings need the closing newline.
		std::string picture;
		for (int32 y = 0; y < buffer.Height(); y++) {
			for (int32 x = 0; x < buffer.Width(); x++)
				picture += At(x, y) == Rgb(c) ? '#' : '.';
			picture += '\n';
		}
		return picture;
	}
};

// Builds a bitmap from tightly packed pixels; the caller deletes it. The pixel size is one byte
// for B_CMAP8 and four for anything else, so a space with another size would be read wrongly.
BBitmap*
MakeBitmap(int32 width, int32 height, color_space space, const void* pixels)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1), space);
	int32 pixelSize = space == B_CMAP8 ? 1 : 4;
	// Rows are copied one at a time because the bitmap may pad its rows while the source does not:
	// three B_CMAP8 pixels take 3 source bytes, but BytesPerRow() can be larger.
	for (int32 y = 0; y < height; y++) {
		memcpy((uint8*)bitmap->Bits() + (size_t)y * bitmap->BytesPerRow(),
			(const uint8*)pixels + (size_t)y * width * pixelSize, (size_t)width * pixelSize);
	}
	return bitmap;
}

}	// namespace


TEST(PainterTest, FillRectCoversBothEdgesAndRoundsHalvesUp)
{
	// Each case pairs a rectangle with the pixel edges it must fill. In the fractional one, 1.5
	// goes to 2, 2.4 to 2, 4.49 to 4 and 5.5 to 6; the one starting at -3 is cut to begin at 0.
	struct Case {
		BRect rect;
		int32 left, top, right, bottom;
	} cases[] = {
		{ BRect(2, 3, 5, 7), 2, 3, 5, 7 },
		{ BRect(4, 4, 4, 4), 4, 4, 4, 4 },
		{ BRect(1.5f, 2.4f, 4.49f, 5.5f), 2, 2, 4, 6 },
		{ BRect(-3, -3, 1, 1), 0, 0, 1, 1 },
	};
	for (const Case& c : cases) {
		Canvas canvas(10, 10);
		canvas.painter.SetHighColor(kRed);
		canvas.painter.FillRect(c.rect);
		for (int32 y = 0; y < 10; y++) {
			for (int32 x = 0; x < 10; x++) {
				bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
				// Pixels outside the rectangle are compared too, so spilling over an edge fails
				// like a gap does. The assertion ends the test at the first wrong pixel instead of
				// reporting up to a hundred.
				ASSERT_EQ(inside ? Rgb(kRed) : 0u, canvas.At(x, y))
					<< "rect left " << c.rect.left << " top " << c.rect.top << " at " << x
					<< "," << y;
			}
		}
	}
}

TEST(PainterTest, StrokeRectDrawsTheOutlineOnTheEdges)
{
	Canvas canvas(8, 6);
	canvas.painter.SetHighColor(kRed);
	canvas.painter.StrokeRect(BRect(1, 1, 6, 4));
	EXPECT_EQ("........\n"
			  ".######.\n"
			  ".#....#.\n"
			  ".#....#.\n"
			  ".######.\n"
			  "........\n", canvas.Picture(kRed));

	// Top and bottom edge fall on the same row here, and the outline shrinks to one line of three
	// pixels.
	Canvas thin(5, 3);
	thin.painter.SetHighColor(kRed);
	thin.painter.StrokeRect(BRect(1, 1, 3, 1));
	EXPECT_EQ(".....\n.###.\n.....\n", thin.Picture(kRed));
}

TEST(PainterTest, StrokeRectWithSolidLowUsesTheLowColour)
{
	Canvas canvas(6, 5);
	canvas.painter.SetHighColor(kRed);
	canvas.painter.SetLowColor(kBlue);
	canvas.painter.StrokeRect(canvas.buffer.Bounds(), B_SOLID_LOW);
	EXPECT_EQ("######\n#....#\n#....#\n#....#\n######\n", canvas.Picture(kBlue));
	// Finding no '#' means that not one pixel took the high colour.
	EXPECT_EQ(std::string::npos, canvas.Picture(kRed).find('#'));
}

TEST(PainterTest, StrokeLineDrawsBothEndsAndRoundsFractionalOnes)
{
	Canvas diagonal(6, 6);
	diagonal.painter.SetHighColor(kRed);
	diagonal.painter.StrokeLine(BPoint(0, 0), BPoint(5, 5));
	EXPECT_EQ("#.....\n.#....\n..#...\n...#..\n....#.\n.....#\n", diagonal.Picture(kRed));

	// Drops 2 rows over 7 columns, about 0.29 a column: x 1 gives 0.29 and stays in row 0, x 2
	// gives 0.57 and goes to row 1, x 6 gives 1.71 and goes to row 2. The line is drawn from right
	// to left.
	Canvas shallow(8, 3);
	shallow.painter.SetHighColor(kRed);
	shallow.painter.StrokeLine(BPoint(7, 2), BPoint(0, 0));
	EXPECT_EQ("##......\n..####..\n......##\n", shallow.Picture(kRed));

	// The ends round to (1, 1) and (4, 1) before drawing, so the line is level even though the
	// given points slope.
	Canvas fractional(6, 3);
	fractional.painter.SetHighColor(kRed);
	fractional.painter.StrokeLine(BPoint(0.6f, 1.4f), BPoint(4.4f, 0.6f));
	EXPECT_EQ("......\n.####.\n......\n", fractional.Picture(kRed));

	// A line from far away is cut to the buffer, not dropped.
	Canvas far(5, 3);
	far.painter.SetHighColor(kRed);
	far.painter.StrokeLine(BPoint(-1e7f, 1), BPoint(1e7f, 1));
	EXPECT_EQ(".....\n#####\n.....\n", far.Picture(kRed));

	// Drawn upwards, from the larger y to the smaller, and still includes both ends.
	Canvas vertical(3, 4);
	vertical.painter.SetHighColor(kRed);
	vertical.painter.StrokeLine(BPoint(1, 3), BPoint(1, 1));
	EXPECT_EQ("...\n.#.\n.#.\n.#.\n", vertical.Picture(kRed));
}

TEST(PainterTest, MixedPatternAlternatesAlignedToTheView)
{
	// The high colour goes where x + y is even and the low colour where it is odd, so the two
	// pictures are exact complements.
	Canvas canvas(4, 2);
	canvas.painter.SetHighColor(kRed);
	canvas.painter.SetLowColor(kBlue);
	canvas.painter.FillRect(canvas.buffer.Bounds(), B_MIXED_COLORS);
	EXPECT_EQ("#.#.\n.#.#\n", canvas.Picture(kRed));
	EXPECT_EQ(".#.#\n#.#.\n", canvas.Picture(kBlue));

	// In the over mode the low half of the pattern leaves the background.
	Canvas over(4, 2, kWhite);
	over.painter.SetDrawingMode(B_OP_OVER);
	over.painter.SetHighColor(kRed);
	over.painter.SetLowColor(kBlue);
	// Buffer x 0 is now view x -1, an odd position in row 0, so the pattern starts with its low
	// half. Aligned to the buffer instead, it would give the same picture as above.
	over.painter.SetOrigin(BPoint(1, 0));
	over.painter.FillRect(BRect(-1, 0, 2, 1), B_MIXED_COLORS);
	EXPECT_EQ(".#.#\n#.#.\n", over.Picture(kRed));
	EXPECT_EQ("#.#.\n.#.#\n", over.Picture(kWhite));
}

TEST(PainterTest, OriginScrollingAndClippingPlaceAndLimitDrawing)
{
	Canvas canvas(10, 6);
	// A view point lands at view + origin - scroll offset, here +3 across and +1 down. The
	// rectangle (1, 1, 3, 4) becomes buffer (4, 2, 6, 5).
	canvas.painter.SetOrigin(BPoint(4, 2));
	canvas.painter.SetScrollOffset(BPoint(1, 1));
	// This clip is in buffer coordinates. Taken as view coordinates, its rows 0 to 2 would be
	// buffer rows 1 to 3, and a second red row would show.
	BRegion clip(BRect(0, 0, 9, 2));
	canvas.painter.SetClipping(&clip);
	canvas.painter.SetHighColor(kRed);
	// View (1, 1) is buffer (4, 2); the rows below 2 are clipped away.
	canvas.painter.FillRect(BRect(1, 1, 3, 4));
	EXPECT_EQ("..........\n"
			  "..........\n"
			  "....###...\n"
			  "..........\n"
			  "..........\n"
			  "..........\n", canvas.Picture(kRed));

	BRegion constraint(BRect(0, -5, 1, 10));
	// NULL lifts the earlier clip, which would otherwise keep the blue out of rows 3 to 5. The
	// constraint then limits the drawing by itself; its y range of -5 to 10 covers all six rows.
	canvas.painter.SetClipping(NULL);
	canvas.painter.ConstrainClipping(&constraint);
	canvas.painter.SetHighColor(kBlue);
	canvas.painter.FillRect(BRect(-10, -10, 20, 20));
	// The constraint is in view coordinates: view x 0..1 is buffer x 3..4.
	EXPECT_EQ("...##.....\n...##.....\n...##.....\n...##.....\n...##.....\n...##.....\n",
		canvas.Picture(kBlue));
}

TEST(PainterTest, DrawingModesCombineWithTheBackground)
{
	const rgb_color background = make_color(100, 150, 200);
	// The alpha of 128 matters in B_OP_ALPHA, where it mixes about half and half; the copy and
	// over cases expect the full colour.
	const rgb_color high = make_color(50, 100, 230, 128);
	const rgb_color low = make_color(10, 20, 30);
	// Expected values are worked out per channel and clamped to 0 and 255. For blue, add gives 200
	// + 230 = 430, held at 255, and subtract gives 200 - 230 = -30, held at 0. Subtract takes the
	// high colour from the background, and invert ignores the high colour: 255 - 100 = 155.
	struct Case {
		drawing_mode mode;
		rgb_color expected;
	} cases[] = {
		{ B_OP_COPY, make_color(50, 100, 230) },
		{ B_OP_OVER, make_color(50, 100, 230) },
		{ B_OP_ERASE, low },
		{ B_OP_INVERT, make_color(155, 105, 55) },
		{ B_OP_ADD, make_color(150, 250, 255) },
		{ B_OP_SUBTRACT, make_color(50, 50, 0) },
		{ B_OP_BLEND, make_color(75, 125, 215) },
		{ B_OP_MIN, make_color(50, 100, 200) },
		{ B_OP_MAX, make_color(100, 150, 230) },
		{ B_OP_ALPHA, make_color(75, 125, 215) },
	};
	for (const Case& c : cases) {
		Canvas canvas(3, 1, background);
		canvas.painter.SetHighColor(high);
		canvas.painter.SetLowColor(low);
		canvas.painter.SetDrawingMode(c.mode);
		canvas.painter.FillRect(BRect(1, 0, 1, 0));
		rgb_color got = canvas.ColorAt(1, 0);
		// One step of tolerance allows for different rounding when colours are averaged or
		// weighted by alpha.
		EXPECT_NEAR(c.expected.red, got.red, 1) << "mode " << c.mode;
		EXPECT_NEAR(c.expected.green, got.green, 1) << "mode " << c.mode;
		EXPECT_NEAR(c.expected.blue, got.blue, 1) << "mode " << c.mode;
		EXPECT_EQ(Rgb(background), canvas.At(0, 0)) << "mode " << c.mode;
		EXPECT_EQ(Rgb(background), canvas.At(2, 0)) << "mode " << c.mode;
	}
}

TEST(PainterTest, BitmapAtNaturalSizeLandsPixelForPixel)
{
	// All eighteen colour bytes differ, so a swapped channel, row or column shows up as a
	// mismatch.
	const uint32 pixels[6] = {
		0xff010203, 0xff040506, 0xff070809,
		0xff0a0b0c, 0xff0d0e0f, 0xff101112,
	};
	BBitmap* bitmap = MakeBitmap(3, 2, B_RGB32, pixels);
	Canvas canvas(10, 8);
	canvas.painter.SetOrigin(BPoint(1, 1));
	// The origin applies to bitmaps as well: (4, 3) plus (1, 1) puts the top left pixel at (5, 4).
	canvas.painter.DrawBitmap(bitmap, BPoint(4, 3));
	for (int32 y = 0; y < 2; y++) {
		for (int32 x = 0; x < 3; x++)
			EXPECT_EQ(pixels[y * 3 + x] & 0xffffff, canvas.At(5 + x, 4 + y));
	}
	// The neighbours to the left, right and below must still be black, which catches a bitmap
	// drawn one pixel too large or out of place.
	EXPECT_EQ(0u, canvas.At(4, 4));
	EXPECT_EQ(0u, canvas.At(8, 4));
	EXPECT_EQ(0u, canvas.At(5, 6));

	// A source and destination larger than the bitmap, as a view that draws
	// its update rectangle does, stay at one pixel per pixel.
	Canvas update(10, 8);
	// Both rectangles are 8 by 6, so the scale is one even though the bitmap is 3 by 2. Its last
	// pixel lands at (2, 1), and the area it cannot supply is left untouched.
	update.painter.DrawBitmap(bitmap, BRect(0, 0, 7, 5), BRect(0, 0, 7, 5));
	EXPECT_EQ(pixels[5] & 0xffffff, update.At(2, 1));
	EXPECT_EQ(0u, update.At(3, 1));
	EXPECT_EQ(0u, update.At(2, 2));
	delete bitmap;
}

TEST(PainterTest, ScaledBitmapFillsTheDestinationExactly)
{
	// Quadrants of four colours, scaled up and down into 214 by 161.
	const uint32 quadrant[4] = { 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff };
	// The sizes cover strong enlargement (2 to 214), mild enlargement (40) and reduction (1000).
	for (int32 size : { 2, 40, 1000 }) {
		std::vector<uint32> pixels((size_t)size * size);
		for (int32 y = 0; y < size; y++) {
			for (int32 x = 0; x < size; x++)
				pixels[(size_t)y * size + x] = quadrant[(y >= size / 2) * 2 + (x >= size / 2)];
		}
		BBitmap* bitmap = MakeBitmap(size, size, B_RGB32, pixels.data());
		Canvas canvas(220, 170, make_color(1, 2, 3));
		canvas.painter.SetOrigin(BPoint(2, 3));
		// With inclusive edges the destination is 214 by 161 pixels, placed by the origin on
		// buffer columns 2 to 215 and rows 3 to 163.
		canvas.painter.DrawBitmap(bitmap, bitmap->Bounds(), BRect(0, 0, 213, 160));
		EXPECT_EQ(0xff0000u, canvas.At(2, 3)) << size;
		EXPECT_EQ(0x00ff00u, canvas.At(2 + 213, 3)) << size;
		EXPECT_EQ(0x0000ffu, canvas.At(2, 3 + 160)) << size;
		EXPECT_EQ(0xffffffu, canvas.At(2 + 213, 3 + 160)) << size;
		// At size 40 this point maps to about source pixel (29, 29), far inside the white quadrant
		// that starts at 20. At size 2 it is only half a source pixel from the quadrant border,
		// where smoothing could mix in other colours.
		if (size >= 40) {
			EXPECT_EQ(0xffffffu, canvas.At(2 + 160, 3 + 120)) << size;
		}
		// Probes just right of, below, left of and above the destination must keep the background.
		EXPECT_EQ(0x010203u, canvas.At(2 + 214, 3 + 80)) << size;
		EXPECT_EQ(0x010203u, canvas.At(2 + 100, 3 + 161)) << size;
		EXPECT_EQ(0x010203u, canvas.At(1, 3)) << size;
		EXPECT_EQ(0x010203u, canvas.At(2, 2)) << size;
		delete bitmap;
	}
}

TEST(PainterTest, OverModeLeavesTransparentPixelsOfEachSpace)
{
	const rgb_color background = make_color(10, 200, 30);
	// The second pixel is the one under test: alpha 0 here, the magic value in the RGB32 row and
	// the magic index in the B_CMAP8 row.
	const uint32 rgba[3] = { 0xffff0000, 0x00ff0000, 0x800000ff };
	const uint32 rgb[3] = { 0xffff0000, B_TRANSPARENT_MAGIC_RGBA32, 0xff0000ff };
	const uint8 indexed[4] = { 215, B_TRANSPARENT_MAGIC_CMAP8, 5, 0 };	// 215 is white
	struct Case {
		color_space space;
		// Untyped because the rows hold either 32-bit words or single bytes. The space beside it
		// must match, since MakeBitmap() takes the pixel size from it.
		const void* pixels;
		drawing_mode mode;
		bool secondShowsBackground;
	} cases[] = {
		{ B_RGBA32, rgba, B_OP_OVER, true },
		{ B_RGBA32, rgba, B_OP_ALPHA, true },
		{ B_RGB32, rgb, B_OP_OVER, true },
		{ B_CMAP8, indexed, B_OP_OVER, true },
		{ B_CMAP8, indexed, B_OP_COPY, false },
		{ B_RGB32, rgb, B_OP_COPY, false },
	};
	for (const Case& c : cases) {
		BBitmap* bitmap = MakeBitmap(3, 1, c.space, c.pixels);
		Canvas canvas(3, 1, background);
		canvas.painter.SetDrawingMode(c.mode);
		canvas.painter.DrawBitmap(bitmap, B_ORIGIN);
		uint32 first = c.space == B_CMAP8 ? 0xffffffu : 0xff0000u;
		EXPECT_EQ(first, canvas.At(0, 0)) << c.space << " mode " << c.mode;
		// In copy mode the magic pixel is ordinary data and comes out as the visible colour
		// 0x777477, for the indexed bitmap too.
		if (c.secondShowsBackground)
			EXPECT_EQ(Rgb(background), canvas.At(1, 0)) << c.space << " mode " << c.mode;
		else
			EXPECT_EQ(0x777477u, canvas.At(1, 0)) << c.space << " mode " << c.mode;
		delete bitmap;
	}

	// Half alpha blends in the alpha and over modes, and is copied as it is.
	BBitmap* bitmap = MakeBitmap(3, 1, B_RGBA32, rgba);
	Canvas canvas(3, 1, background);
	canvas.painter.SetDrawingMode(B_OP_ALPHA);
	canvas.painter.DrawBitmap(bitmap, B_ORIGIN);
	// Alpha 0x80 is 128 of 255. Red is 10 * 127 / 255, about 5; green is 200 * 127 / 255, about
	// 100; blue is (255 * 128 + 30 * 127) / 255, about 143.
	EXPECT_NEAR(5, canvas.ColorAt(2, 0).red, 1);
	EXPECT_NEAR(100, canvas.ColorAt(2, 0).green, 1);
	EXPECT_NEAR(143, canvas.ColorAt(2, 0).blue, 1);
	delete bitmap;
}

TEST(PainterTest, BitmapModesBesideOverAndCopy)
{
	const rgb_color background = make_color(100, 150, 200);
	// The first pixel is opaque (50, 100, 150). The second has alpha 0 but is white underneath, so
	// a mode that ignored alpha would show: add and max would turn the background white, subtract
	// black.
	const uint32 pixels[2] = { 0xff326496, 0x00ffffff };
	struct Case {
		drawing_mode mode;
		rgb_color expected;
	} cases[] = {
		{ B_OP_ERASE, make_color(10, 20, 30) },
		{ B_OP_INVERT, make_color(155, 105, 55) },
		{ B_OP_ADD, make_color(150, 250, 255) },
		{ B_OP_SUBTRACT, make_color(50, 50, 50) },
		{ B_OP_BLEND, make_color(75, 125, 175) },
		{ B_OP_MIN, make_color(50, 100, 150) },
		{ B_OP_MAX, make_color(100, 150, 200) },
	};
	BBitmap* bitmap = MakeBitmap(2, 1, B_RGBA32, pixels);
	for (const Case& c : cases) {
		Canvas canvas(2, 1, background);
		canvas.painter.SetLowColor(make_color(10, 20, 30));
		canvas.painter.SetDrawingMode(c.mode);
		canvas.painter.DrawBitmap(bitmap, B_ORIGIN);
		rgb_color got = canvas.ColorAt(0, 0);
		EXPECT_NEAR(c.expected.red, got.red, 1) << "mode " << c.mode;
		EXPECT_NEAR(c.expected.green, got.green, 1) << "mode " << c.mode;
		EXPECT_NEAR(c.expected.blue, got.blue, 1) << "mode " << c.mode;
		EXPECT_EQ(Rgb(background), canvas.At(1, 0)) << "transparent pixel, mode " << c.mode;
	}
	delete bitmap;
}

TEST(PainterTest, TextInkLiesOnTheBaselineWithinTheMeasuredBox)
{
	const char* text = "No Preview Image Available";
	BFont font;
	// An exact width, so this test depends on the metrics of the default font and fails if another
	// font or size stands in for it.
	EXPECT_EQ(165.0f, font.StringWidth(text));
	font_height height;
	font.GetHeight(&height);

	Canvas canvas(260, 100);
	canvas.painter.SetHighColor(kWhite);
	canvas.painter.SetLowColor(kBlack);
	float advance = canvas.painter.DrawString(text, strlen(text), BPoint(45, 75), font);
	EXPECT_EQ(font.StringWidth(text), advance);

	// The limits start out crossed, so a canvas without ink leaves right at -1 and fails the check
	// that it lies beyond 195.
	int32 left = 1000, right = -1, top = 1000, bottom = -1;
	for (int32 y = 0; y < 100; y++) {
		for (int32 x = 0; x < 260; x++) {
			if (canvas.At(x, y) == 0)
				continue;
			left = std::min(left, x);
			right = std::max(right, x);
			top = std::min(top, y);
			bottom = std::max(bottom, y);
		}
	}
	EXPECT_GE(left, 45);
	EXPECT_LE(right, 45 + 165);
	EXPECT_GT(right, 45 + 150);
	EXPECT_GE(top, 75 - height.ascent);
	EXPECT_LT(top, 75 - height.ascent / 2);
	// "p" and "v" reach below the baseline; nothing reaches past the descent.
	EXPECT_GE(bottom, 75);
	EXPECT_LT(bottom, 75 + height.descent);
}

TEST(PainterTest, CopyModeTextBlendsWithTheLowColourOverWithTheBackground)
{
	const char* text = "Ag";
	BFont font;
	font.SetSize(20);
	// Counts fully white pixels, or the grey ones in between if partial is set. Red alone is
	// enough because the text is white on black.
	auto count = [](const Canvas& canvas, bool partial) {
		int n = 0;
		for (int32 y = 0; y < canvas.buffer.Height(); y++) {
			for (int32 x = 0; x < canvas.buffer.Width(); x++) {
				rgb_color c = canvas.ColorAt(x, y);
				bool grey = c.red > 0 && c.red < 255;
				n += partial ? grey : c.red == 255;
			}
		}
		return n;
	};
	// White on black with a white low colour: every touched pixel is white.
	Canvas copy(40, 30);
	copy.painter.SetHighColor(kWhite);
	// No mode is set, so the painter is in its initial copy mode, which mixes glyph edges with the
	// low colour. White mixed with white leaves no grey, although the background is black.
	copy.painter.SetLowColor(kWhite);
	copy.painter.DrawString(text, 2, BPoint(2, 22), font);
	EXPECT_GT(count(copy, false), 20);
	EXPECT_EQ(0, count(copy, true));

	Canvas over(40, 30);
	over.painter.SetHighColor(kWhite);
	over.painter.SetLowColor(kWhite);
	over.painter.SetDrawingMode(B_OP_OVER);
	over.painter.DrawString(text, 2, BPoint(2, 22), font);
	EXPECT_GT(count(over, true), 5);
	// Edge pixels that are full white in copy mode turn grey here, because over mode mixes them
	// with the black background and ignores the white low colour.
	EXPECT_LT(count(over, false), count(copy, false));
}

TEST(PainterTest, CopyBitsMovesRowsForScrolling)
{
	Canvas canvas(3, 4);
	// Gives each row its own blue value, 1 to 4 from the top, so a pixel tells which row it came
	// from.
	for (int32 y = 0; y < 4; y++) {
		canvas.painter.SetHighColor(make_color(0, 0, (uint8)(y + 1)));
		canvas.painter.FillRect(BRect(0, y, 2, y));
	}
	// Rows 1 to 3 move up one, making 2, 3, 4, 4; the last row is not cleared. Source and
	// destination overlap, and copying from the bottom up would spread the 4 over all rows.
	canvas.painter.CopyBits(BRect(0, 1, 2, 3), BRect(0, 0, 2, 2));
	EXPECT_EQ(2u, canvas.At(0, 0));
	EXPECT_EQ(3u, canvas.At(1, 1));
	EXPECT_EQ(4u, canvas.At(2, 2));
	EXPECT_EQ(4u, canvas.At(2, 3));
	// Moving down needs the opposite order. The rows become 2, 2, 3, 4, while copying from the top
	// down would leave 2 in the last row.
	canvas.painter.CopyBits(BRect(0, 0, 2, 2), BRect(0, 1, 2, 3));
	EXPECT_EQ(2u, canvas.At(0, 1));
	EXPECT_EQ(4u, canvas.At(0, 3));
}

TEST(PainterTest, ShrunkenBitmapKeepsItsTransparency)
{
	// Left half transparent, right half opaque red, shrunk eightfold and
	// more over green.
	std::vector<uint32> pixels(400 * 400);
	// The transparent half is white underneath, so a scaler that averaged colours without regard
	// to alpha would bring white into the result.
	for (int32 y = 0; y < 400; y++) {
		for (int32 x = 0; x < 400; x++)
			pixels[(size_t)y * 400 + x] = x < 200 ? 0x00ffffffu : 0xffff0000u;
	}
	BBitmap* bitmap = MakeBitmap(400, 400, B_RGBA32, pixels.data());
	for (drawing_mode mode : { B_OP_OVER, B_OP_ALPHA }) {
		Canvas canvas(50, 50, make_color(0, 255, 0));
		canvas.painter.SetDrawingMode(mode);
		canvas.painter.DrawBitmap(bitmap, bitmap->Bounds(), BRect(0, 0, 47, 47));
		// The 400 columns shrink to 48, which puts the border at column 24. The probes at 20 and
		// 28 stay clear of the columns where smoothing may mix the halves.
		EXPECT_EQ(0x00ff00u, canvas.At(0, 0)) << mode;
		EXPECT_EQ(0x00ff00u, canvas.At(20, 30)) << mode;
		EXPECT_EQ(0xff0000u, canvas.At(28, 30)) << mode;
		EXPECT_EQ(0xff0000u, canvas.At(47, 47)) << mode;
		EXPECT_EQ(0x00ff00u, canvas.At(48, 20)) << mode;
	}
	delete bitmap;
}

TEST(PainterTest, DrawsIntoWrappedMemoryByItsRowLength)
{
	// Three rows of four pixels, each row followed by two unused words.
	std::vector<uint32> memory(3 * 6, 0x12345678u);
	// The row length is in bytes: 6 words make 24, of which the four pixels use 16. The buffer
	// draws straight into the vector, which must therefore outlive it.
	PixelBuffer buffer(memory.data(), 4, 3, 6 * 4, B_RGBA32);
	ASSERT_TRUE(buffer.IsValid());
	Painter painter(&buffer);
	painter.SetHighColor(make_color(255, 0, 0, 255));
	painter.FillRect(BRect(-5, -5, 50, 50));
	for (int32 y = 0; y < 3; y++) {
		for (int32 x = 0; x < 6; x++)
			EXPECT_EQ(x < 4 ? 0xffff0000u : 0x12345678u, memory[y * 6 + x]) << x << "," << y;
	}
	// Eight bytes a row cannot hold four pixels of four bytes, so the buffer reports itself
	// invalid.
	EXPECT_FALSE(PixelBuffer(memory.data(), 4, 3, 8, B_RGB32).IsValid());
	// The row is long enough here; it is the indexed colour space that is refused.
	EXPECT_FALSE(PixelBuffer(memory.data(), 4, 3, 24, B_CMAP8).IsValid());
}

TEST(PainterTest, ThreadsDrawTextThroughOneFontCache)
{
	// Each thread draws its own sizes into its own buffer, all through the
	// shared glyph cache; each result must be what one thread alone draws.
	auto draw = [](int32 seed, PixelBuffer& buffer) {
		Painter painter(&buffer);
		painter.SetHighColor(kBlack);
		painter.FillRect(buffer.Bounds());
		painter.SetHighColor(kWhite);
		painter.SetDrawingMode(B_OP_OVER);
		BFont font;
		for (int32 i = 0; i < 20; i++) {
			// Sizes run from 9 to 31 and overlap between threads: seed 0 at i 0 and seed 1 at i 16
			// both ask for size 9 in the regular face, so they compete for the same glyphs.
			font.SetSize((float)(9 + (seed * 7 + i) % 23));
			font.SetFace(i % 2 ? B_BOLD_FACE : B_REGULAR_FACE);
			// The escapes are UTF-8 for two accented letters of two bytes each. The length passed
			// on is therefore a count of bytes, not of characters.
			std::string text = "Theme " + std::to_string(seed * 100 + i) + " \xc3\xa9t\xc3\xa9";
			painter.DrawString(text.c_str(), text.size(), BPoint(2, 10 + 9 * i), font);
		}
	};
	const int kThreads = 6;
	std::vector<std::unique_ptr<PixelBuffer>> alone, together;
	for (int t = 0; t < kThreads; t++) {
		together.emplace_back(new PixelBuffer(160, 200));
		alone.emplace_back(new PixelBuffer(160, 200));
	}
	std::vector<std::thread> threads;
	// The buffers all exist before the first thread starts, and std::ref is needed because
	// std::thread would otherwise copy its arguments.
	for (int t = 0; t < kThreads; t++)
		threads.emplace_back(draw, t, std::ref(*together[t]));
	for (std::thread& thread : threads)
		thread.join();
	// The single-threaded drawing comes after the threads on purpose of order: done first, it
	// would fill the cache and the threads would mostly find their glyphs ready.
	for (int t = 0; t < kThreads; t++) {
		draw(t, *alone[t]);
		EXPECT_EQ(0, memcmp(alone[t]->Bits(), together[t]->Bits(), 160 * 200 * 4)) << t;
	}
}
