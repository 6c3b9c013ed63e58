/*
 * Joins a text layout to a view: it keeps the selection, turns view coordinates into those of the
 * layout by way of fTextRect, and redraws what an edit touched. SetText(), Insert() and Delete()
 * all edit through InsertText() and DeleteText(), which TextInput overrides to watch for changes.
 * Those two alter the layout, then move the selection's ends and the anchor to match, and then
 * call _TextChanged() to redraw and update the scroll bars.
 */
#include <TextView.h>

#include <Cursor.h>
#include <Region.h>

#include <TextLayout.h>
#include <Utf8.h>

#include <string.h>

#include <algorithm>

// The text, the selection and the questions about lines and points.
// Styles are in TextViewStyles.cpp, drawing and input in
// TextViewInput.cpp.

BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
	uint32 flags)
	:
	BView(frame, name, resizingMode, flags)
{
	_Init(textRect, NULL, NULL);
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* initialFont,
	const rgb_color* initialColor, uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags)
{
	_Init(textRect, initialFont, initialColor);
}

void
BTextView::_Init(BRect textRect, const BFont* font, const rgb_color* color)
{
	fLayout.reset(new kit::TextLayout);
	fTextRect = textRect;
	fSelStart = fSelEnd = fAnchor = 0;
	fStylable = false;
	fSelectable = true;
	fEditable = true;
	fWrap = true;
	fTracking = false;
	fNullStyleSet = false;
	fFocusWanted = false;

	BFont viewFont;
	GetFont(&viewFont);
	if (font != NULL)
		SetFont(font);
	fLayout->SetDefaultStyle(font != NULL ? *font : viewFont,
		color != NULL ? *color : make_color(0, 0, 0));
	// BRect takes in its right edge, so a text rectangle from 0 to 99 is 100 pixels wide.
	fLayout->SetWidth(fTextRect.Width() + 1);
	SetViewCursor(B_CURSOR_I_BEAM, false);
}

BTextView::~BTextView()
{
}

void
BTextView::AttachedToWindow()
{
	_UpdateScrollBars();
	// A focus wanted earlier is given now that there is a window; clearing the flag first makes it
	// happen once.
	if (fFocusWanted) {
		fFocusWanted = false;
		MakeFocus(true);
	}
}

void
BTextView::FrameResized(float, float)
{
	_UpdateScrollBars();
}


// #pragma mark - Text

void
BTextView::SetText(const char* text, const text_run_array* runs)
{
	SetText(text, text != NULL ? (int32)strlen(text) : 0, runs);
}

void
BTextView::SetText(const char* text, int32 length, const text_run_array* runs)
{
	DeleteText(0, TextLength());
	if (text != NULL && length > 0)
		InsertText(text, length, 0, runs);
	// InsertText() has pushed the selection past the new text, since it stood at 0; this brings it
	// back to the start.
	_SetSelection(0, 0, 0);
	ScrollTo(BPoint(0, 0));
	Invalidate();
}

void
BTextView::Insert(const char* text, const text_run_array* runs)
{
	// The text goes in before the selection, which moves along with it and is not replaced.
	Insert(fSelStart, text, text != NULL ? (int32)strlen(text) : 0, runs);
}

void
BTextView::Insert(const char* text, int32 length, const text_run_array* runs)
{
	Insert(fSelStart, text, length, runs);
}

void
BTextView::Insert(int32 offset, const char* text, int32 length, const text_run_array* runs)
{
	if (text == NULL || length <= 0)
		return;
	InsertText(text, length, std::clamp(offset, (int32)0, TextLength()), runs);
}

void
BTextView::Delete()
{
	Delete(fSelStart, fSelEnd);
}

void
BTextView::Delete(int32 start, int32 finish)
{
	start = std::clamp(start, (int32)0, TextLength());
	// A finish before start is raised to start, so a reversed range deletes nothing.
	finish = std::clamp(finish, start, TextLength());
	if (start < finish)
		DeleteText(start, finish);
}

// Selection ends at or after the insertion move along with the text, so a
// caret at the offset ends up after the new text.
void
BTextView::InsertText(const char* text, int32 length, int32 offset, const text_run_array* runs)
{
	length = (int32)strnlen(text, (size_t)length);
	if (length <= 0)
		return;
	offset = std::clamp(offset, (int32)0, TextLength());
	// A view that is not stylable drops the runs, which leaves the default style.
	fLayout->Insert(offset, text, length, fStylable ? runs : NULL);
	// Three bytes put in at 4 turn a selection of 2 to 5 into 2 to 8.
	for (int32* position : { &fSelStart, &fSelEnd, &fAnchor }) {
		if (*position >= offset)
			*position += length;
	}
	_TextChanged(offset);
}

void
BTextView::DeleteText(int32 fromOffset, int32 toOffset)
{
	fromOffset = std::clamp(fromOffset, (int32)0, TextLength());
	toOffset = std::clamp(toOffset, fromOffset, TextLength());
	if (fromOffset == toOffset)
		return;
	fLayout->Delete(fromOffset, toOffset);
	// Positions inside the deleted text fall back to its start: deleting 2 to 6 turns a selection
	// of 4 to 10 into 2 to 6.
	for (int32* position : { &fSelStart, &fSelEnd, &fAnchor }) {
		if (*position >= toOffset)
			*position -= toOffset - fromOffset;
		else if (*position > fromOffset)
			*position = fromOffset;
	}
	_TextChanged(fromOffset);
}

// A change lays out again from the line before the one it touched; what
// lies below moves, so all of that is drawn again.
void
BTextView::_TextChanged(int32 offset)
{
	int32 line = std::max((int32)0, fLayout->LineAt(offset) - 1);
	BRect bounds = Bounds();
	float top = fTextRect.top + fLayout->LineTop(line);
	Invalidate(BRect(bounds.left, std::max(bounds.top, top), bounds.right, bounds.bottom));
	_UpdateScrollBars();
}

const char*
BTextView::Text() const
{
	return fLayout->Text();
}

int32
BTextView::TextLength() const
{
	return fLayout->TextLength();
}

void
BTextView::GetText(int32 offset, int32 length, char* buffer) const
{
	if (buffer == NULL || length < 0)
		return;
	offset = std::clamp(offset, (int32)0, TextLength());
	// The buffer needs room for length + 1 bytes, the last for the closing zero. Asking for 10
	// bytes at 3 of "hello" copies "lo".
	length = std::min(length, TextLength() - offset);
	memcpy(buffer, Text() + offset, (size_t)length);
	buffer[length] = '\0';
}

uint8
BTextView::ByteAt(int32 offset) const
{
	if (offset < 0 || offset >= TextLength())
		return 0;
	return (uint8)Text()[offset];
}


// #pragma mark - Lines and points

int32
BTextView::CountLines() const
{
	return fLayout->CountLines();
}

int32
BTextView::CurrentLine() const
{
	return LineAt(fSelStart);
}

void
BTextView::GoToLine(int32 lineNumber)
{
	lineNumber = std::clamp(lineNumber, (int32)0, CountLines() - 1);
	int32 offset = OffsetAt(lineNumber);
	Select(offset, offset);
	ScrollToOffset(offset);
}

int32
BTextView::LineAt(int32 offset) const
{
	return fLayout->LineAt(std::clamp(offset, (int32)0, TextLength()));
}

int32
BTextView::LineAt(BPoint point) const
{
	return fLayout->LineAtHeight(point.y - fTextRect.top);
}

BPoint
BTextView::PointAt(int32 offset, float* height) const
{
	// The layout counts from its own corner at 0, 0; adding the text rectangle's corner gives view
	// coordinates.
	return fLayout->PointAt(offset, height) + fTextRect.LeftTop();
}

int32
BTextView::OffsetAt(BPoint point) const
{
	return fLayout->OffsetAtPoint(point - fTextRect.LeftTop());
}

int32
BTextView::OffsetAt(int32 line) const
{
	return fLayout->OffsetAt(line);
}

float
BTextView::LineWidth(int32 lineNumber) const
{
	return fLayout->LineWidth(lineNumber);
}

float
BTextView::LineHeight(int32 lineNumber) const
{
	return fLayout->LineHeight(lineNumber);
}

float
BTextView::TextHeight(int32 startLine, int32 endLine) const
{
	return fLayout->TextHeight(startLine, endLine);
}

void
BTextView::GetTextRegion(int32 start, int32 end, BRegion* region) const
{
	if (region == NULL)
		return;
	region->MakeEmpty();
	start = std::clamp(start, (int32)0, TextLength());
	end = std::clamp(end, start, TextLength());
	if (start == end)
		return;
	int32 startLine = LineAt(start);
	int32 endLine = LineAt(end);
	// One rectangle a line: the first begins at start, the last stops a pixel before end, and
	// those between span the text rectangle. When end opens a left-aligned line after the first,
	// right is left - 1 and that line adds nothing.
	for (int32 line = startLine; line <= endLine; line++) {
		float top = fTextRect.top + fLayout->LineTop(line);
		float bottom = top + fLayout->LineHeight(line) - 1;
		float left = line == startLine ? PointAt(start).x : fTextRect.left;
		float right = line == endLine ? PointAt(end).x - 1 : fTextRect.right;
		if (right >= left)
			region->Include(BRect(left, top, right, bottom));
	}
}


// #pragma mark - Selection

void
BTextView::Select(int32 startOffset, int32 endOffset)
{
	startOffset = std::clamp(startOffset, (int32)0, TextLength());
	endOffset = std::clamp(endOffset, startOffset, TextLength());
	_SetSelection(startOffset, endOffset, startOffset);
}

void
BTextView::SelectAll()
{
	Select(0, TextLength());
}

void
BTextView::GetSelection(int32* start, int32* end) const
{
	if (start != NULL)
		*start = fSelStart;
	if (end != NULL)
		*end = fSelEnd;
}

// Expects start at or before end and both within the text, as Select() makes them.
void
BTextView::_SetSelection(int32 start, int32 end, int32 anchor)
{
	// The anchor may change while the range does not, so it is stored before the early return.
	fAnchor = anchor;
	if (start == fSelStart && end == fSelEnd)
		return;
	// The old range has to be invalidated before the fields change, as _InvalidateSelection()
	// reads them; the second call covers the new range.
	_InvalidateSelection();
	fSelStart = start;
	fSelEnd = end;
	fNullStyleSet = false;
	_InvalidateSelection();
}

void
BTextView::_InvalidateSelection()
{
	// An empty selection has no region, so the caret's frame is redrawn in its place.
	if (fSelStart == fSelEnd) {
		Invalidate(_CaretFrame());
		return;
	}
	BRegion region;
	GetTextRegion(fSelStart, fSelEnd, &region);
	Invalidate(&region);
}


// #pragma mark - Settings

void
BTextView::SetTextRect(BRect rect)
{
	fTextRect = rect;
	// A layout width of 0 means no wrapping, so lines end only at "\n".
	fLayout->SetWidth(fWrap ? rect.Width() + 1 : 0);
	Invalidate();
	_UpdateScrollBars();
}

BRect
BTextView::TextRect() const
{
	return fTextRect;
}

void
BTextView::SetStylable(bool stylable)
{
	fStylable = stylable;
}

bool
BTextView::IsStylable() const
{
	return fStylable;
}

void
BTextView::MakeSelectable(bool selectable)
{
	fSelectable = selectable;
}

bool
BTextView::IsSelectable() const
{
	return fSelectable;
}

void
BTextView::MakeEditable(bool editable)
{
	if (editable == fEditable)
		return;
	fEditable = editable;
	Invalidate(_CaretFrame());
}

bool
BTextView::IsEditable() const
{
	return fEditable;
}

void
BTextView::SetWordWrap(bool wrap)
{
	if (wrap == fWrap)
		return;
	fWrap = wrap;
	fLayout->SetWidth(wrap ? fTextRect.Width() + 1 : 0);
	Invalidate();
	_UpdateScrollBars();
}

bool
BTextView::DoesWordWrap() const
{
	return fWrap;
}

void
BTextView::SetAlignment(alignment flag)
{
	kit::TextAlignment wanted = flag == B_ALIGN_RIGHT ? kit::kAlignRight
		: flag == B_ALIGN_CENTER ? kit::kAlignCenter : kit::kAlignLeft;
	if (wanted == fLayout->Alignment())
		return;
	// Alignment shifts lines but does not change where they break, so the scroll bars are left
	// alone.
	fLayout->SetAlignment(wanted);
	Invalidate();
}

alignment
BTextView::Alignment() const
{
	switch (fLayout->Alignment()) {
		case kit::kAlignRight:
			return B_ALIGN_RIGHT;
		case kit::kAlignCenter:
			return B_ALIGN_CENTER;
		default:
			return B_ALIGN_LEFT;
	}
}


// #pragma mark - Character steps

int32
BTextView::_PreviousOffset(int32 offset) const
{
	const char* text = Text();
	if (offset <= 0)
		return 0;
	offset--;
	// UTF-8 continuation bytes have the top bits 10. Stepping back from the end of a two-byte
	// character passes its second byte and stops at the first.
	while (offset > 0 && ((uint8)text[offset] & 0xc0) == 0x80)
		offset--;
	return offset;
}

int32
BTextView::_NextOffset(int32 offset) const
{
	if (offset >= TextLength())
		return TextLength();
	const char* text = Text();
	return offset + kit::CharacterLength(text + offset, text + TextLength());
}

// Where the caret goes at the end of a line: before the "\n" that ends it.
int32
BTextView::_LineEnd(int32 line) const
{
	int32 end = OffsetAt(line + 1);
	// At a wrap, the next line's start would put the caret on that line, so the end steps back one
	// character: for "abc defg" broken at 4 it is 3. The last line ends where the text does.
	if (line + 1 < CountLines() && end > OffsetAt(line) && ByteAt(end - 1) == '\n')
		end--;
	else if (line + 1 < CountLines() && end > OffsetAt(line))
		end = _PreviousOffset(end);
	return end;
}

void
BTextView::_WordAt(int32 offset, int32* start, int32* end) const
{
	auto isWord = [this](int32 at) {
		uint8 c = ByteAt(at);
		// Bytes from 0x80 up count as word bytes, which keeps multibyte characters whole.
		return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')
			|| (c >= 'A' && c <= 'Z') || c == '_';
	};
	*start = offset;
	*end = offset;
	// Off a word, the range is the one character at offset, or empty at the end of the text.
	if (offset >= TextLength() || !isWord(offset)) {
		*end = _NextOffset(offset);
		return;
	}
	// From offset 5 in "foo bar" the range grows to 4 to 7.
	while (*start > 0 && isWord(*start - 1))
		(*start)--;
	while (*end < TextLength() && isWord(*end))
		(*end)++;
}
