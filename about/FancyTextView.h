#ifndef FANCY_TEXT_VIEW_H
#define FANCY_TEXT_VIEW_H

#include <Font.h>
#include <GraphicsDefs.h>
#include <String.h>
#include <TextView.h>

#include "GenList.h"

class BScrollBar;

// A text view filled piece by piece in changing styles. Style calls set the
// style of the next piece; InsertSomeText() collects pieces into a pending
// statement; AddStatement() appends the statement at the end of the text in
// one insertion, with a style run at every point where the style changed.
// A statement after the first starts with a line break. The view follows
// new text to the bottom only when the reader was at the bottom already.
//
// Calling order: SetBaseFontAndColor() once; for each statement
// ClearInsertStuff(), style calls and pieces, AddStatement(). Text colours
// are always opaque. Everything runs with the window locked.
class FancyTextView : public BTextView {
public:
	FancyTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
		uint32 flags);
	virtual ~FancyTextView();

	void SetBaseFontAndColor(BFont& font, rgb_color& color);
	// Turns face bits on or off: regular is replaced rather than combined,
	// and turning off exactly the face in force gives regular.
	void SetFontAttribute(int32 face, bool on);
	void SetFontSize(int32 size);
	void SetFontColor(int32 red, int32 green, int32 blue);
	// Back to the base style, for the next piece and for text no run covers.
	void ResetFontToBase();
	void notifyForStyleChange();

	void InsertSomeText(const char* text);
	int32 StrLen(const char* text);
	// Starts a new pending statement, discarding the pieces collected.
	void ClearInsertStuff();
	void AddStatement();
	void ScrollToBottom();
	// Empties the view; the next statement is a first one again.
	void Clear();

	BFont baseFont;
	rgb_color baseColor;
	// The vertical scroll bar, looked up when first needed; not owned.
	BScrollBar* scrollBar;
	bool firstStatement;
	// Set by every style call: the next piece starts a new run.
	bool styleChanged;
	// Characters of the pieces collected, the leading line break not
	// counted.
	int32 pendingLength;
	// The style of the next piece and, once recorded, its run's offset.
	text_run currentRun;
	GenList<text_run> runs;
	// The leading line break of a statement after the first, then the
	// pieces. It grows as pieces come.
	BString pendingText;
};

#endif
