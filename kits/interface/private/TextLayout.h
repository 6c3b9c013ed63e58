#ifndef KIT_TEXT_LAYOUT_H
#define KIT_TEXT_LAYOUT_H

#include <Font.h>
#include <Rect.h>
#include <TextRuns.h>

#include <string>
#include <vector>

namespace kit {

class Painter;

// Numbered as the platform's alignment (B_ALIGN_LEFT, B_ALIGN_RIGHT,
// B_ALIGN_CENTER).
enum TextAlignment {
	kAlignLeft = 0,
	kAlignRight = 1,
	kAlignCenter = 2
};

// Styled text laid out in lines for a text view: UTF-8 text with style runs,
// broken at word boundaries to the text rectangle's width and at every
// "\n". Line positions are relative to the text rectangle's top-left.
//
// Lines: a line holds its text up to and including the "\n" that ends it;
// text ending in "\n" has an empty last line, and empty text one empty line.
// A line is as high as the tallest style on it (ascent + descent +
// leading), its baseline one greatest ascent below its top. Spaces where a
// line breaks hang past its width.
//
// Editing lays out again only from the line before the change until the
// lines meet the old ones again.
class TextLayout {
public:
	TextLayout();

	// The style of text inserted without runs (a view's null style).
	void SetDefaultStyle(const BFont& font, rgb_color color);
	const text_run& DefaultStyle() const { return fDefault; }

	// Replaces all text; runs offsets count from the start of `text`. With
	// no runs the text takes the default style.
	void SetText(const char* text, int32 length, const text_run_array* runs = NULL);
	// Inserts at `offset` (clamped to the text); run offsets count from the
	// start of the inserted text, and text before the first run takes the
	// default style.
	void Insert(int32 offset, const char* text, int32 length,
		const text_run_array* runs = NULL);
	void Delete(int32 from, int32 to);
	// Restyles [from, to): the font properties named in `properties`
	// (B_FONT_ALL for all) and the colour when given.
	void SetStyle(int32 from, int32 to, const BFont* font, uint32 properties,
		const rgb_color* color);

	const char* Text() const { return fText.c_str(); }
	int32 TextLength() const { return (int32)fText.size(); }
	int32 CountRuns() const { return (int32)fRuns.size(); }
	const text_run& RunAt(int32 index) const { return fRuns[index]; }
	// The style at a byte offset.
	const text_run& StyleAt(int32 offset) const;

	// The width lines break at; 0 or less does not break lines but at "\n".
	void SetWidth(float width);
	float Width() const { return fWidth; }
	void SetAlignment(TextAlignment alignment) { fAlignment = alignment; }
	TextAlignment Alignment() const { return fAlignment; }

	int32 CountLines() const { return (int32)fLines.size(); }
	// The line holding the character at `offset`; the end of the text is on
	// the last line.
	int32 LineAt(int32 offset) const;
	// The first offset of a line; OffsetAt(CountLines()) is the text's end.
	int32 OffsetAt(int32 line) const;
	float LineTop(int32 line) const;
	float LineHeight(int32 line) const;
	float LineWidth(int32 line) const;
	// From the top of line `from` to the bottom of line `to`, both clamped.
	float TextHeight(int32 from, int32 to) const;
	float Height() const;
	// The line at a height (clamped to the first and last line).
	int32 LineAtHeight(float y) const;
	// The left edge of the character at `offset` on its line's top, and the
	// line's height.
	BPoint PointAt(int32 offset, float* height = NULL) const;
	// The offset nearest to a point: the boundary between characters
	// closest to it on the line at its height.
	int32 OffsetAtPoint(BPoint point) const;

	// Draws the lines that meet `update`, with the text rectangle's
	// top-left at `origin` (both in the painter's view coordinates). The
	// painter's mode, low colour and clipping stay as the caller set them;
	// each run sets the high colour.
	void Draw(Painter& painter, BPoint origin, BRect update) const;

private:
	struct Line {
		int32 offset;
		float top;
		float height;
		float ascent;
		float width;
	};

	void _InsertRuns(int32 offset, int32 length, const text_run_array* runs);
	void _NormalizeRuns();
	int32 _RunIndex(int32 offset) const;
	void _Relayout(int32 changeStart, int32 changeEnd, int32 delta);
	// Lays out one line from `offset`; returns where the next begins.
	int32 _LayoutLine(int32 offset, Line& line) const;
	float _AlignedLeft(int32 line) const;
	float _Advance(int32 from, int32 to) const;

	std::string fText;
	std::vector<text_run> fRuns;
	text_run fDefault;
	std::vector<Line> fLines;
	float fWidth;
	TextAlignment fAlignment;
};

}	// namespace kit

#endif
