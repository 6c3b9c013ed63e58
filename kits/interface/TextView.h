#ifndef _TEXT_VIEW_H
#define _TEXT_VIEW_H

#include <TextRuns.h>
#include <View.h>

#include <memory>

class BRegion;

namespace kit {
class TextLayout;
}

// Styled text laid out in a text rectangle, wrapped at its width.
//
// Text is UTF-8. Offsets count bytes; lines are the laid-out lines (a
// "\n" ends a line, and wrapping starts new ones). Text whose last
// character is "\n" has an empty last line after it; OffsetAt(CountLines())
// is the end of the text. Points are in the view's coordinates, the text
// starting at the text rectangle's top-left.
//
// Styles: a stylable view keeps style runs (text_run: from an offset on, a
// font and a colour); Insert() and SetText() take run arrays whose offsets
// count from the start of the text given, text before the first run taking
// the null style. SetFontAndColor() restyles the selection or, with none,
// sets the null style, which text inserted without runs takes. A view that
// is not stylable has one style for all its text: runs are ignored and
// SetFontAndColor() changes all of it.
//
// Editing (MakeEditable()) shows a caret while the view has the keys and
// its window is active: typed text replaces the selection, the arrows move
// the caret (with shift they extend the selection), Home and End go to the
// line's ends, Backspace and Delete remove a character or the selection,
// Enter starts a new line; Tab moves the focus on. A selectable view
// (MakeSelectable()) selects with the mouse: press and drag, double click
// for a word, shift-click to extend. Select() highlights in any view.
//
// Drawing draws only the lines that meet the update, so scrolling by a
// pixel draws one row of text. The focus asked for before the view has a
// window is taken when it is attached.
class BTextView : public BView {
public:
	BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
		uint32 flags);
	BTextView(BRect frame, const char* name, BRect textRect, const BFont* initialFont,
		const rgb_color* initialColor, uint32 resizingMode, uint32 flags);
	virtual ~BTextView();

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void MouseUp(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	virtual void WindowActivated(bool active);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void MessageReceived(BMessage* message);

	void SetText(const char* text, const text_run_array* runs = NULL);
	void SetText(const char* text, int32 length, const text_run_array* runs = NULL);
	// At the start of the selection.
	void Insert(const char* text, const text_run_array* runs = NULL);
	void Insert(const char* text, int32 length, const text_run_array* runs = NULL);
	void Insert(int32 offset, const char* text, int32 length,
		const text_run_array* runs = NULL);
	// The selection, or [start, finish).
	void Delete();
	void Delete(int32 start, int32 finish);

	const char* Text() const;
	int32 TextLength() const;
	void GetText(int32 offset, int32 length, char* buffer) const;
	// 0 outside the text.
	uint8 ByteAt(int32 offset) const;

	int32 CountLines() const;
	int32 CurrentLine() const;
	void GoToLine(int32 lineNumber);

	virtual void Select(int32 startOffset, int32 endOffset);
	void SelectAll();
	void GetSelection(int32* start, int32* end) const;

	void SetFontAndColor(const BFont* font, uint32 properties = B_FONT_ALL,
		const rgb_color* color = NULL);
	void SetFontAndColor(int32 start, int32 end, const BFont* font,
		uint32 properties = B_FONT_ALL, const rgb_color* color = NULL);
	void GetFontAndColor(int32 offset, BFont* font, rgb_color* color = NULL) const;
	// The style of the selection (or of typing, with none); which font
	// properties and whether the colour are the same all through it.
	void GetFontAndColor(BFont* font, uint32* sameProperties, rgb_color* color = NULL,
		bool* sameColor = NULL) const;

	// The runs of [start, end), offsets from `start`; free with
	// FreeRunArray(). `length` gets the array's size in bytes.
	text_run_array* RunArray(int32 start, int32 end, int32* length = NULL) const;
	static text_run_array* AllocRunArray(int32 entryCount, int32* outSize = NULL);
	static void FreeRunArray(text_run_array* array);

	int32 LineAt(int32 offset) const;
	int32 LineAt(BPoint point) const;
	// The top-left of the character at `offset`; `height` gets its line's.
	BPoint PointAt(int32 offset, float* height = NULL) const;
	// The character boundary nearest to a point.
	int32 OffsetAt(BPoint point) const;
	// The first offset of a line.
	int32 OffsetAt(int32 line) const;
	float LineWidth(int32 lineNumber = 0) const;
	float LineHeight(int32 lineNumber = 0) const;
	// From the top of one line to the bottom of the other.
	float TextHeight(int32 startLine, int32 endLine) const;
	// The rectangles that [start, end) covers, as its highlight does.
	void GetTextRegion(int32 start, int32 end, BRegion* region) const;

	// Scrolls as little as needed to show the character at `offset`.
	virtual void ScrollToOffset(int32 offset);
	void ScrollToSelection();

	void SetTextRect(BRect rect);
	BRect TextRect() const;
	void SetStylable(bool stylable);
	bool IsStylable() const;
	void MakeSelectable(bool selectable = true);
	bool IsSelectable() const;
	void MakeEditable(bool editable = true);
	bool IsEditable() const;
	void SetWordWrap(bool wrap);
	bool DoesWordWrap() const;
	void SetAlignment(alignment flag);
	alignment Alignment() const;

protected:
	// Every change of the text goes through these; subclasses that watch
	// the text call them from their own.
	virtual void InsertText(const char* text, int32 length, int32 offset,
		const text_run_array* runs);
	virtual void DeleteText(int32 fromOffset, int32 toOffset);

private:
	void _Init(BRect textRect, const BFont* font, const rgb_color* color);
	void _TextChanged(int32 offset);
	void _UpdateScrollBars();
	void _InvalidateSelection();
	bool _ShowsCaret() const;
	BRect _CaretFrame() const;
	void _SetSelection(int32 start, int32 end, int32 anchor);
	void _ReplaceSelection(const char* text, int32 length);
	int32 _PreviousOffset(int32 offset) const;
	int32 _NextOffset(int32 offset) const;
	int32 _LineEnd(int32 line) const;
	void _WordAt(int32 offset, int32* start, int32* end) const;
	void _MoveCaret(int32 offset, bool extend);
	int32 _VerticalMove(int32 offset, int32 lines) const;
	void _SetDefaultStyle(const BFont* font, uint32 properties, const rgb_color* color);

	std::unique_ptr<kit::TextLayout> fLayout;
	BRect fTextRect;
	int32 fSelStart;
	int32 fSelEnd;
	// The end of the selection that stays put when it is extended.
	int32 fAnchor;
	bool fStylable;
	bool fSelectable;
	bool fEditable;
	bool fWrap;
	bool fTracking;
	// Set by SetFontAndColor() without a selection: typing takes the null
	// style rather than the style before the caret, until the caret moves.
	bool fNullStyleSet;
	// Asked for the focus before it had a window: taken when attached.
	bool fFocusWanted;
};

#endif
