/*
 * Keeps a UTF-8 text with its style runs and breaks it into lines with offsets, tops, heights and
 * widths. An edit changes the text first, then the runs, and then calls _Relayout(), which reuses
 * the lines the edit left alone. Offsets count bytes, and a range of offsets leaves out its end.
 * After an edit the runs are sorted, start at 0 and differ from their neighbours, and an empty
 * text has none; there is at least one line even then. The queries about lines and points rely on
 * that, as does Draw().
 */
#include <TextLayout.h>

#include <FontCache.h>
#include <Painter.h>
#include <Utf8.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace kit {

namespace {

// Advances and metrics of the runs' fonts, with the font cache locked for
// as long as it lives.
class Measure {
public:
	// The lock is on a plain std::mutex, which does not nest: a method holding a Measure must not
	// call another that makes one. _LayoutLine() and _Advance() make their own, and their callers
	// here hold none.
	Measure()
		:
		fLock(FontCache::Default().Lock())
	{
	}

	FontInstance* InstanceFor(const BFont& font)
	{
		// Saves a lookup for each further character of a run. fLastFont points at the caller's
		// font, which has to stay in place while the Measure is used.
		if (fLast != NULL && *fLastFont == font)
			return fLast;
		fLast = FontCache::Default().InstanceFor(font);
		fLastFont = &font;
		return fLast;
	}

	int32 Advance(const BFont& font, uint32 codepoint)
	{
		FontInstance* instance = InstanceFor(font);
		return instance != NULL ? instance->Advance(codepoint) : 0;
	}

private:
	std::lock_guard<std::mutex> fLock;
	FontInstance* fLast = NULL;
	const BFont* fLastFont = NULL;
};

bool
SameStyle(const text_run& a, const text_run& b)
{
	return a.font == b.font && a.color == b.color;
}

}	// namespace


TextLayout::TextLayout()
	:
	fWidth(0),
	fAlignment(kAlignLeft)
{
	fDefault.offset = 0;
	fDefault.color = make_color(0, 0, 0);
	_Relayout(0, 0, 0);
}

void
TextLayout::SetDefaultStyle(const BFont& font, rgb_color color)
{
	fDefault.font = font;
	fDefault.color = color;
	// Runs hold their own copy of a style, so text already there keeps its look; only an empty
	// text, measured with fDefault, needs a new layout.
	if (fText.empty())
		_Relayout(0, 0, 0);
}

void
TextLayout::SetText(const char* text, int32 length, const text_run_array* runs)
{
	fText.clear();
	fRuns.clear();
	fLines.clear();
	if (text != NULL && length > 0)
		fText.assign(text, strnlen(text, (size_t)length));
	_InsertRuns(0, (int32)fText.size(), runs);
	_Relayout(0, (int32)fText.size(), 0);
}

// Without runs the new text takes the default style, not that of the text around it.
void
TextLayout::Insert(int32 offset, const char* text, int32 length, const text_run_array* runs)
{
	if (text == NULL || length <= 0)
		return;
	length = (int32)strnlen(text, (size_t)length);
	if (length == 0)
		return;
	offset = std::clamp(offset, (int32)0, TextLength());
	fText.insert((size_t)offset, text, (size_t)length);
	// Runs after the insertion move along; the run holding the offset is
	// split around the new text.
	size_t split = fRuns.size();
	for (size_t i = 0; i < fRuns.size(); i++) {
		if (fRuns[i].offset >= offset) {
			split = i;
			break;
		}
	}
	// With runs A at 0 and B at 5, three bytes put in at 2 add a second A at 2; the shift below
	// moves it to 5 and B to 8, and _InsertRuns() fills the gap at 2. At the end of the text the
	// tail covers nothing and is dropped later.
	if (split > 0 && split <= fRuns.size() && (split == fRuns.size()
			|| fRuns[split].offset > offset)) {
		text_run tail = fRuns[split - 1];
		tail.offset = offset;
		fRuns.insert(fRuns.begin() + split, tail);
	}
	for (text_run& run : fRuns) {
		if (run.offset >= offset)
			run.offset += length;
	}
	_InsertRuns(offset, length, runs);
	_Relayout(offset, offset + length, length);
}

void
TextLayout::Delete(int32 from, int32 to)
{
	from = std::clamp(from, (int32)0, TextLength());
	to = std::clamp(to, from, TextLength());
	if (from == to)
		return;
	int32 removed = to - from;
	fText.erase((size_t)from, (size_t)removed);
	// Runs that began in the removed range gather at from, and _NormalizeRuns() keeps the last of
	// them: with A at 0, B at 4 and C at 8, deleting 3 to 9 leaves A at 0 and C at 3.
	for (text_run& run : fRuns) {
		if (run.offset >= to)
			run.offset -= removed;
		else if (run.offset > from)
			run.offset = from;
	}
	_NormalizeRuns();
	_Relayout(from, from, -removed);
}

void
TextLayout::SetStyle(int32 from, int32 to, const BFont* font, uint32 properties,
	const rgb_color* color)
{
	from = std::clamp(from, (int32)0, TextLength());
	to = std::clamp(to, from, TextLength());
	if (from == to)
		return;
	// Split at both ends, then restyle the runs in between.
	for (int32 edge : { from, to }) {
		int32 index = _RunIndex(edge);
		if (index >= 0 && fRuns[index].offset != edge && edge < TextLength()) {
			text_run piece = fRuns[index];
			piece.offset = edge;
			fRuns.insert(fRuns.begin() + index + 1, piece);
		}
	}
	for (text_run& run : fRuns) {
		if (run.offset < from || run.offset >= to)
			continue;
		if (font != NULL) {
			if ((properties & B_FONT_ALL) == B_FONT_ALL)
				run.font = *font;
			else {
				if (properties & B_FONT_FAMILY_AND_STYLE)
					run.font.SetFamilyAndStyle(font->FamilyAndStyle());
				if (properties & B_FONT_SIZE)
					run.font.SetSize(font->Size());
				if (properties & B_FONT_SHEAR)
					run.font.SetShear(font->Shear());
				if (properties & B_FONT_ROTATION)
					run.font.SetRotation(font->Rotation());
				if (properties & B_FONT_SPACING)
					run.font.SetSpacing(font->Spacing());
				if (properties & B_FONT_ENCODING)
					run.font.SetEncoding(font->Encoding());
				if (properties & B_FONT_FACE)
					run.font.SetFace(font->Face());
				if (properties & B_FONT_FLAGS)
					run.font.SetFlags(font->Flags());
			}
		}
		if (color != NULL)
			run.color = *color;
	}
	_NormalizeRuns();
	_Relayout(from, to, 0);
}

const text_run&
TextLayout::StyleAt(int32 offset) const
{
	// The end of the text takes the last character's style. The reference points into fRuns unless
	// the text is empty, so the next edit may invalidate it.
	int32 index = _RunIndex(std::min(offset, TextLength() - 1));
	return index >= 0 ? fRuns[index] : fDefault;
}

void
TextLayout::_InsertRuns(int32 offset, int32 length, const text_run_array* runs)
{
	if (length <= 0)
		return;
	std::vector<text_run> added;
	// A default run at the start covers any text before the first given run. Given offsets count
	// from the inserted text: with offset 10, runs at 0 and 2 become 10, which replaces the
	// default, and 12.
	text_run first = fDefault;
	first.offset = offset;
	added.push_back(first);
	if (runs != NULL) {
		for (int32 i = 0; i < runs->count; i++) {
			text_run run = runs->runs[i];
			if (run.offset < 0 || run.offset >= length)
				continue;
			run.offset += offset;
			if (!added.empty() && added.back().offset >= run.offset) {
				// A run at the same place replaces the one before it; runs
				// out of order are dropped.
				if (added.back().offset > run.offset)
					continue;
				added.back() = run;
			} else
				added.push_back(run);
		}
	}
	size_t at = 0;
	while (at < fRuns.size() && fRuns[at].offset < offset)
		at++;
	fRuns.insert(fRuns.begin() + at, added.begin(), added.end());
	_NormalizeRuns();
}

void
TextLayout::_NormalizeRuns()
{
	// Runs that start where the next starts cover nothing; neighbours of
	// one style are one run; the first run starts at 0.
	std::vector<text_run> runs;
	for (size_t i = 0; i < fRuns.size(); i++) {
		if (fRuns[i].offset >= TextLength())
			break;
		if (i + 1 < fRuns.size() && fRuns[i + 1].offset <= fRuns[i].offset)
			continue;
		if (!runs.empty() && SameStyle(runs.back(), fRuns[i]))
			continue;
		runs.push_back(fRuns[i]);
	}
	if (!runs.empty())
		runs.front().offset = 0;
	fRuns.swap(runs);
}

int32
TextLayout::_RunIndex(int32 offset) const
{
	if (fRuns.empty())
		return -1;
	// Finds the last run that starts at or before offset: with runs at 0, 5 and 9, offset 7 gives
	// index 1.
	auto after = std::upper_bound(fRuns.begin(), fRuns.end(), offset,
		[](int32 value, const text_run& run) { return value < run.offset; });
	return after == fRuns.begin() ? 0 : (int32)(after - fRuns.begin()) - 1;
}

void
TextLayout::SetWidth(float width)
{
	if (width == fWidth)
		return;
	fWidth = width;
	// A new width can move any break, so no old line is reused.
	fLines.clear();
	_Relayout(0, TextLength(), 0);
}

// changeStart and changeEnd bound the change in the new text, and delta is its growth in bytes.
// Take old lines at 0, 8, 20 and 30 and three bytes inserted at 10: layout restarts at 0, and once
// a new line starts at 23, the old lines from 20 on are moved to 23 and 33 and the work ends.
void
TextLayout::_Relayout(int32 changeStart, int32 changeEnd, int32 delta)
{
	// Old lines before the change stay; the one before the changed line is
	// laid out again, since a shorter word may now fit on it.
	std::vector<Line> old;
	old.swap(fLines);
	size_t first = 0;
	if (!old.empty()) {
		auto after = std::upper_bound(old.begin(), old.end(), changeStart,
			[](int32 value, const Line& line) { return value < line.offset; });
		size_t changed = after == old.begin() ? 0 : (size_t)(after - old.begin()) - 1;
		first = changed > 0 ? changed - 1 : 0;
	}
	fLines.assign(old.begin(), old.begin() + (ptrdiff_t)std::min(first, old.size()));
	int32 offset = old.empty() ? 0 : old[first].offset;
	float top = old.empty() ? 0 : old[first].top;
	int32 oldChangeEnd = changeEnd - delta;
	size_t next = first + 1;

	int32 length = TextLength();
	while (offset < length) {
		Line line;
		int32 following = _LayoutLine(offset, line);
		line.top = top;
		fLines.push_back(line);
		top += line.height;
		offset = following;
		// Past the change, a line that starts where an old one did (moved
		// by the change) starts the same lines as before.
		if (offset <= changeEnd || offset >= length)
			continue;
		while (next < old.size() && old[next].offset + delta < offset)
			next++;
		if (next < old.size() && old[next].offset >= oldChangeEnd
			&& old[next].offset + delta == offset) {
			float shift = top - old[next].top;
			for (size_t i = next; i < old.size(); i++) {
				Line moved = old[i];
				moved.offset += delta;
				moved.top += shift;
				fLines.push_back(moved);
			}
			return;
		}
	}
	// An empty text, or one ending in a line break, gets an empty last line for the caret: "a\n"
	// has lines at 0 and 2.
	if (length == 0 || fText.back() == '\n') {
		Line line;
		_LayoutLine(length, line);
		line.top = top;
		fLines.push_back(line);
	}
}

// Leaves the line's top to the caller and returns the offset where the next line starts.
int32
TextLayout::_LayoutLine(int32 offset, Line& line) const
{
	Measure measure;
	line.offset = offset;
	const char* text = fText.c_str();
	int32 length = TextLength();
	size_t newline = fText.find('\n', (size_t)offset);
	int32 paragraphEnd = newline == std::string::npos ? length : (int32)newline;

	int32 x = 0;
	int32 inkWidth = 0;
	int32 lastBreak = -1;
	int32 widthAtBreak = 0;
	int32 end = paragraphEnd;
	int32 runIndex = _RunIndex(offset);
	int32 i = offset;
	while (i < paragraphEnd) {
		while (runIndex + 1 < (int32)fRuns.size() && fRuns[runIndex + 1].offset <= i)
			runIndex++;
		const char* p = text + i;
		uint32 codepoint = NextCodepoint(p, text + paragraphEnd);
		int32 following = (int32)(p - text);
		int32 advance = measure.Advance(fRuns[runIndex].font, codepoint);
		// A space does not wrap but may hang over the edge, and the width at a break leaves it
		// out. At 10 a character and a width of 50, "abc defg" overflows at the e: the line ends
		// at 4 with a width of 30.
		if (codepoint == ' ') {
			x += advance;
			i = following;
			lastBreak = i;
			widthAtBreak = inkWidth;
			continue;
		}
		// Testing i > offset puts at least one character on a line before it wraps, so _Relayout()
		// moves on even when the width is less than that character. A width of 0 turns wrapping
		// off.
		if (fWidth > 0 && x + advance > fWidth && i > offset) {
			if (lastBreak > offset) {
				end = lastBreak;
				inkWidth = widthAtBreak;
			} else
				end = i;
			break;
		}
		x += advance;
		inkWidth = x;
		i = following;
	}
	line.width = (float)inkWidth;
	int32 following = end < paragraphEnd ? end : paragraphEnd < length ? paragraphEnd + 1
		: length;

	// The tallest style on the line sets its height.
	float ascent = 0, below = 0;
	int32 styleEnd = std::max(following, offset + 1);
	// An empty last line starts past the last character and takes that character's style.
	int32 firstRun = _RunIndex(std::min(offset, length - 1));
	for (int32 r = firstRun; r >= 0 && r < (int32)fRuns.size()
			&& (r == firstRun || fRuns[r].offset < styleEnd); r++) {
		FontInstance* instance = measure.InstanceFor(fRuns[r].font);
		if (instance == NULL)
			continue;
		// The two maxima are kept apart because the styles share one baseline: 9.4 above and 3.2
		// below, perhaps from different fonts, give an ascent of 10 and a height of 13.
		ascent = std::max(ascent, instance->Ascent());
		below = std::max(below, instance->Descent() + instance->Leading());
	}
	if (fRuns.empty()) {
		FontInstance* instance = measure.InstanceFor(fDefault.font);
		if (instance != NULL) {
			ascent = instance->Ascent();
			below = instance->Descent() + instance->Leading();
		}
	}
	line.ascent = ceilf(ascent);
	line.height = ceilf(ascent + below);
	return following;
}

int32
TextLayout::LineAt(int32 offset) const
{
	// An offset where a line wraps belongs to the line that starts there.
	auto after = std::upper_bound(fLines.begin(), fLines.end(), offset,
		[](int32 value, const Line& line) { return value < line.offset; });
	return after == fLines.begin() ? 0 : (int32)(after - fLines.begin()) - 1;
}

int32
TextLayout::OffsetAt(int32 line) const
{
	if (line < 0)
		return 0;
	// A line past the last gives the end of the text, so OffsetAt(line + 1) is the end of the last
	// line too.
	if (line >= CountLines())
		return TextLength();
	return fLines[line].offset;
}

float
TextLayout::LineTop(int32 line) const
{
	line = std::clamp(line, (int32)0, CountLines() - 1);
	return fLines[line].top;
}

float
TextLayout::LineHeight(int32 line) const
{
	line = std::clamp(line, (int32)0, CountLines() - 1);
	return fLines[line].height;
}

float
TextLayout::LineWidth(int32 line) const
{
	line = std::clamp(line, (int32)0, CountLines() - 1);
	return fLines[line].width;
}

float
TextLayout::TextHeight(int32 from, int32 to) const
{
	from = std::clamp(from, (int32)0, CountLines() - 1);
	to = std::clamp(to, from, CountLines() - 1);
	return fLines[to].top + fLines[to].height - fLines[from].top;
}

float
TextLayout::Height() const
{
	return TextHeight(0, CountLines() - 1);
}

int32
TextLayout::LineAtHeight(float y) const
{
	auto after = std::upper_bound(fLines.begin(), fLines.end(), y,
		[](float value, const Line& line) { return value < line.top; });
	return after == fLines.begin() ? 0 : (int32)(after - fLines.begin()) - 1;
}

float
TextLayout::_AlignedLeft(int32 line) const
{
	if (fWidth <= 0 || fAlignment == kAlignLeft)
		return 0;
	// The line's width leaves out trailing spaces. With a width of 100 and a line of 61, right
	// alignment gives 39 and centring 19.
	float room = fWidth - fLines[line].width;
	if (room <= 0)
		return 0;
	return fAlignment == kAlignRight ? room : floorf(room / 2);
}

float
TextLayout::_Advance(int32 from, int32 to) const
{
	Measure measure;
	const char* text = fText.c_str();
	int32 width = 0;
	int32 runIndex = _RunIndex(from);
	// Both ends have to lie on character boundaries, and the callers keep a line's closing "\n"
	// out of the range.
	for (int32 i = from; i < to;) {
		while (runIndex + 1 < (int32)fRuns.size() && fRuns[runIndex + 1].offset <= i)
			runIndex++;
		const char* p = text + i;
		uint32 codepoint = NextCodepoint(p, text + to);
		width += measure.Advance(fRuns[runIndex].font, codepoint);
		i = (int32)(p - text);
	}
	return (float)width;
}

BPoint
TextLayout::PointAt(int32 offset, float* height) const
{
	offset = std::clamp(offset, (int32)0, TextLength());
	int32 line = LineAt(offset);
	if (height != NULL)
		*height = fLines[line].height;
	return BPoint(_AlignedLeft(line) + _Advance(fLines[line].offset, offset),
		fLines[line].top);
}

int32
TextLayout::OffsetAtPoint(BPoint point) const
{
	int32 line = LineAtHeight(point.y);
	int32 start = fLines[line].offset;
	int32 end = OffsetAt(line + 1);
	if (end > start && fText[(size_t)end - 1] == '\n')
		end--;
	float x = _AlignedLeft(line);
	const char* text = fText.c_str();
	for (int32 i = start; i < end;) {
		int32 next = i + CharacterLength(text + i, text + end);
		float advance = _Advance(i, next);
		// A character 10 wide at 20 gives its own offset for an x below 25, and the next one from
		// there on.
		if (point.x < x + advance / 2)
			return i;
		x += advance;
		i = next;
	}
	return end;
}

void
TextLayout::Draw(Painter& painter, BPoint origin, BRect update) const
{
	if (fText.empty() || !update.IsValid())
		return;
	const char* text = fText.c_str();
	for (int32 line = LineAtHeight(update.top - origin.y); line < CountLines(); line++) {
		const Line& current = fLines[line];
		// Tops grow from line to line, so the first line below the update ends the drawing.
		if (origin.y + current.top > update.bottom)
			break;
		int32 start = current.offset;
		int32 end = OffsetAt(line + 1);
		if (end > start && text[end - 1] == '\n')
			end--;
		float x = origin.x + _AlignedLeft(line);
		float baseline = origin.y + current.top + current.ascent;
		int32 runIndex = _RunIndex(start);
		while (start < end && runIndex < (int32)fRuns.size()) {
			int32 runEnd = runIndex + 1 < (int32)fRuns.size()
				? std::min(end, fRuns[runIndex + 1].offset) : end;
			if (runEnd > start) {
				painter.SetHighColor(fRuns[runIndex].color);
				x += painter.DrawString(text + start, runEnd - start, BPoint(x, baseline),
					fRuns[runIndex].font);
				start = runEnd;
			}
			runIndex++;
		}
	}
}

}	// namespace kit
