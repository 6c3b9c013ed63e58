/*
 * Checks how kit::TextLayout breaks text into lines, measures, styles and edits it, maps offsets
 * to points, and draws. Expected widths and heights are taken from the plain font's own
 * measurements rather than written as fixed pixel numbers. Two tests compare results that must
 * agree: random edits against a layout built afresh from the same text and runs, and a buffer
 * scrolled row by row against one full redraw.
 */
#include <Painter.h>
#include <PixelBuffer.h>
#include <TextLayout.h>

#include "StyleRuns.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using kit::TextLayout;

namespace {

std::vector<int32>
LineStarts(const TextLayout& layout)
{
	std::vector<int32> starts;
	for (int32 i = 0; i < layout.CountLines(); i++)
		starts.push_back(layout.OffsetAt(i));
	return starts;
}

float
Width(const char* text)
{
	return be_plain_font->StringWidth(text);
}

}	// namespace


TEST(TextLayoutTest, BreaksAtWordsAndLineBreaks)
{
	// Starts are byte offsets. With room for "hello world", the space at 11 hangs past the edge
	// and the next line starts at 12. A word wider than the line is cut: ten letters with room for
	// four start lines at 0, 4 and 8. A final line break opens an empty last line, hence the 5 in
	// "a\n\nb\n".
	struct Case {
		const char* text;
		const char* fits;	// the text rectangle is as wide as this, or 0 wide
		std::vector<int32> starts;
	} cases[] = {
		{ "hello world foo", "hello world", { 0, 12 } },
		{ "hello world foo", "world", { 0, 6, 12 } },
		{ "hello   hello", "hello", { 0, 8 } },
		{ "aaaaaaaaaa", "aaaa", { 0, 4, 8 } },
		{ "a\n\nb\n", "abcd", { 0, 2, 3, 5 } },
		{ "one two\nthree four", NULL, { 0, 8 } },
		{ "", "abcd", { 0 } },
	};
	for (const Case& c : cases) {
		TextLayout layout;
		// A width of 0 turns wrapping off, so "one two\nthree four" breaks only after its line
		// break, at 8.
		layout.SetWidth(c.fits != NULL ? Width(c.fits) : 0);
		layout.SetText(c.text, strlen(c.text));
		EXPECT_EQ(c.starts, LineStarts(layout)) << c.text << " in " << (c.fits ? c.fits : "");
		// The index one past the last line yields the text's length, so the end of a line can be
		// read as the start of the next even on the last one.
		EXPECT_EQ((int32)strlen(c.text), layout.OffsetAt(layout.CountLines())) << c.text;
		EXPECT_EQ(layout.CountLines() - 1, layout.LineAt(strlen(c.text))) << c.text;
	}
}

TEST(TextLayoutTest, AlignsLinesWithoutTheirHangingSpaces)
{
	float width = Width("hello world foo") + 40;
	struct Case {
		kit::TextAlignment alignment;
		float expected;
	} cases[] = {
		{ kit::kAlignLeft, 0 },
		{ kit::kAlignCenter, floorf((width - Width("hello world")) / 2) },
		{ kit::kAlignRight, width - Width("hello world") },
	};
	for (const Case& c : cases) {
		TextLayout layout;
		layout.SetWidth(width);
		layout.SetAlignment(c.alignment);
		// The space at 11 and the break at 12 belong to the first line, yet neither counts in its
		// width. Counting the space would shift the centred and right-aligned lines to the left.
		layout.SetText("hello world \nfoo", 16);
		EXPECT_EQ(Width("hello world"), layout.LineWidth(0));
		EXPECT_EQ(c.expected, layout.PointAt(0).x) << c.alignment;
		EXPECT_EQ(c.expected + Width("hello "), layout.PointAt(6).x) << c.alignment;
	}
}

TEST(TextLayoutTest, LinesAreAsTallAsTheirTallestRun)
{
	// "small" at 12 points, then "BIG" at 30 on the second line only.
	const char* text = "small\nsm BIG\nsmall";
	// Offset 9 is the "B" and 12 is the line break after "BIG", so the 30 point run touches the
	// second line alone.
	Runs runs({ StyleRun(0, 12, B_REGULAR_FACE, make_color(0, 255, 0)),
		StyleRun(9, 30, B_REGULAR_FACE, make_color(255, 0, 0)),
		StyleRun(12, 12, B_REGULAR_FACE, make_color(0, 255, 0)) });
	TextLayout layout;
	layout.SetWidth(400);
	layout.SetText(text, strlen(text), runs);
	ASSERT_EQ(3, layout.CountLines());
	font_height small, big;
	// The plain font stands in for the 12 point runs, so the comparison needs it to be 12 points
	// in size.
	be_plain_font->GetHeight(&small);
	BFont large(be_plain_font);
	large.SetSize(30);
	large.GetHeight(&big);
	EXPECT_EQ(ceilf(small.ascent + small.descent + small.leading), layout.LineHeight(0));
	EXPECT_EQ(ceilf(big.ascent + big.descent + big.leading), layout.LineHeight(1));
	EXPECT_EQ(layout.LineHeight(0), layout.LineHeight(2));
	EXPECT_EQ(layout.LineHeight(0), layout.LineTop(1));
	EXPECT_EQ(layout.LineHeight(0) + layout.LineHeight(1), layout.LineTop(2));
	EXPECT_EQ(layout.LineHeight(0) * 2 + layout.LineHeight(1), layout.TextHeight(0, 2));
	EXPECT_EQ(layout.LineHeight(1), layout.TextHeight(1, 1));
	EXPECT_EQ(layout.TextHeight(0, 2), layout.TextHeight(-5, 99));
	EXPECT_EQ(1, layout.LineAtHeight(layout.LineTop(1) + 1));
}

TEST(TextLayoutTest, InsertedRunsCountFromTheInsertedText)
{
	TextLayout layout;
	BFont bold(be_bold_font);
	layout.SetDefaultStyle(*be_plain_font, make_color(0, 255, 0));
	layout.SetText("ab", 2);
	EXPECT_EQ(1, layout.CountRuns());
	EXPECT_EQ(make_color(0, 255, 0), layout.StyleAt(1).color);

	// Inserted at 1: "X" in the default style, then "YZ" red and bold.
	text_run red = StyleRun(1, 12, B_BOLD_FACE, make_color(255, 0, 0));
	// Run offsets count from the start of the inserted text. Inserted at 1, the run at 1 lands at
	// 2, and "X" before it takes the default green and joins the run of "a". That leaves runs at
	// 0, 2 and 4.
	Runs runs({ red });
	layout.Insert(1, "XYZ", 3, runs);
	EXPECT_STREQ("aXYZb", layout.Text());
	ASSERT_EQ(3, layout.CountRuns());
	EXPECT_EQ(0, layout.RunAt(0).offset);
	EXPECT_EQ(2, layout.RunAt(1).offset);
	EXPECT_EQ(4, layout.RunAt(2).offset);
	EXPECT_EQ(make_color(255, 0, 0), layout.StyleAt(3).color);
	EXPECT_EQ(B_BOLD_FACE, layout.StyleAt(2).font.Face());
	EXPECT_EQ(make_color(0, 255, 0), layout.StyleAt(4).color);

	// Text inserted without runs takes the default style, wherever it goes.
	layout.SetDefaultStyle(bold, make_color(0, 0, 255));
	layout.Insert(3, "-", 1);
	EXPECT_EQ(make_color(0, 0, 255), layout.StyleAt(3).color);
	EXPECT_EQ(make_color(255, 0, 0), layout.StyleAt(4).color);
	// Removes "XY-Z". The green "a" and "b" become neighbours with equal styles and must merge
	// into one run.
	layout.Delete(1, 5);
	EXPECT_STREQ("ab", layout.Text());
	EXPECT_EQ(1, layout.CountRuns());

	rgb_color blue = make_color(0, 0, 255);
	// The mask names the face alone, so the size stays at 12 whatever size the bold font has.
	layout.SetStyle(1, 2, &bold, B_FONT_FACE, &blue);
	ASSERT_EQ(2, layout.CountRuns());
	EXPECT_EQ(B_BOLD_FACE, layout.StyleAt(1).font.Face());
	EXPECT_EQ(12.0f, layout.StyleAt(1).font.Size());
	EXPECT_EQ(B_REGULAR_FACE, layout.StyleAt(0).font.Face());
}

TEST(TextLayoutTest, EditsLayOutAsAFreshLayoutWould)
{
	const char* words[] = { "the ", "quick ", "brown\n", "fox ", "jumps ", "over\n\n",
		"lazy ", "dogs ", "extraordinarilylongword " };
	TextLayout edited;
	edited.SetWidth(Width("the quick brown"));
	edited.SetAlignment(kit::kAlignCenter);
	// A fixed seed repeats the same edits on every run with the same C library, so a failing step
	// number can be reproduced.
	srand(7);
	for (int step = 0; step < 300; step++) {
		int32 length = edited.TextLength();
		int32 offset = length > 0 ? rand() % (length + 1) : 0;
		if (length > 40 && rand() % 3 == 0) {
			// Removes 0 to 11 bytes. The offset may be the text's very end, so the range can be
			// empty or reach past the text.
			edited.Delete(offset, offset + rand() % 12);
		} else {
			const char* word = words[rand() % 9];
			float size = (float)(10 + rand() % 20);
			Runs runs({ StyleRun(0, size, B_REGULAR_FACE, make_color(rand() % 256, 0, 0)) });
			// Half of the insertions pass no runs and take the default style instead.
			edited.Insert(offset, word, strlen(word),
				rand() % 2 ? (const text_run_array*)runs : NULL);
		}

		std::vector<text_run> styles;
		for (int32 i = 0; i < edited.CountRuns(); i++)
			styles.push_back(edited.RunAt(i));
		Runs runs(styles);
		TextLayout fresh;
		fresh.SetWidth(edited.Width());
		fresh.SetAlignment(kit::kAlignCenter);
		fresh.SetText(edited.Text(), edited.TextLength(), runs);
		// Stops at the first mismatch, since each later step builds on the same edited layout.
		ASSERT_EQ(LineStarts(fresh), LineStarts(edited)) << "step " << step;
		for (int32 line = 0; line < fresh.CountLines(); line++) {
			ASSERT_EQ(fresh.LineTop(line), edited.LineTop(line)) << "step " << step;
			ASSERT_EQ(fresh.LineHeight(line), edited.LineHeight(line)) << "step " << step;
			ASSERT_EQ(fresh.LineWidth(line), edited.LineWidth(line)) << "step " << step;
		}
	}
}

TEST(TextLayoutTest, PointsAndOffsetsAgree)
{
	const char* text = "Tilva members:\nDravell RC 1.0";
	TextLayout layout;
	layout.SetWidth(200);
	layout.SetAlignment(kit::kAlignCenter);
	layout.SetText(text, strlen(text));
	for (int32 offset = 0; offset <= (int32)strlen(text); offset++) {
		// Offset 14 is the break after "Tilva members:".
		if (offset == 14)
			continue;	// the line break itself has no cell of its own
		float height;
		BPoint point = layout.PointAt(offset, &height);
		// One pixel right of the character's left edge and halfway down its line lies inside its
		// cell.
		EXPECT_EQ(offset, layout.OffsetAtPoint(point + BPoint(1, height / 2))) << offset;
	}
	EXPECT_EQ(0, layout.OffsetAtPoint(BPoint(-50, -50)));
	EXPECT_EQ((int32)strlen(text), layout.OffsetAtPoint(BPoint(500, 500)));
}

TEST(TextLayoutTest, DrawingAScrolledBandMatchesAFullRedraw)
{
	std::string text;
	for (int i = 0; i < 12; i++)
		text += "Special thanks to the people who made the themes " + std::to_string(i) + "\n";
	Runs runs({ StyleRun(0, 12, B_REGULAR_FACE, make_color(0, 255, 0)),
		StyleRun(60, 20, B_BOLD_FACE, make_color(255, 0, 0)),
		StyleRun(90, 16, B_ITALIC_FACE, make_color(0, 255, 0)) });
	TextLayout layout;
	layout.SetWidth(396);
	layout.SetAlignment(kit::kAlignCenter);
	layout.SetText(text.c_str(), text.size(), runs);

	const BRect bounds(0, 0, 399, 149);
	// The update rectangle is in content coordinates, while the clipping is in buffer coordinates,
	// hence the shift by the scroll offset. At scroll 1, content row 150 is clipped to buffer row
	// 149. The black fill comes first so that text does not blend with old pixels.
	auto paint = [&](kit::PixelBuffer& buffer, float scroll, BRect update) {
		kit::Painter painter(&buffer);
		painter.SetScrollOffset(BPoint(0, scroll));
		BRegion clip(update.OffsetByCopy(0, -scroll));
		painter.SetClipping(&clip);
		painter.SetLowColor(make_color(0, 0, 0));
		painter.SetHighColor(make_color(0, 0, 0));
		painter.FillRect(update);
		layout.Draw(painter, BPoint(2, 2), update);
	};
	kit::PixelBuffer scrolled(400, 150);
	kit::PixelBuffer full(400, 150);
	paint(scrolled, 0, bounds);
	for (int step = 1; step <= 25; step++) {
		kit::Painter mover(&scrolled);
		// Moves rows 1 to 149 up by one. Row 149 keeps its old pixels until the paint below
		// replaces it.
		mover.CopyBits(BRect(0, 1, 399, 149), BRect(0, 0, 399, 148));
		paint(scrolled, step, BRect(0, 149 + step, 399, 149 + step));
	}
	paint(full, 25, bounds.OffsetByCopy(0, 25));
	int32 differing = 0, lit = 0;
	for (int32 y = 0; y < 150; y++) {
		for (int32 x = 0; x < 400; x++) {
			differing += full.PixelAt(x, y) != scrolled.PixelAt(x, y);
			lit += (full.PixelAt(x, y) & 0xffffff) != 0;
		}
	}
	EXPECT_EQ(0, differing);
	// Two black buffers would match as well, so enough pixels must be lit.
	EXPECT_GT(lit, 1000);
}
