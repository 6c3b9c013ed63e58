/*
 * Turns style calls and text pieces into a single styled insertion. The setters only change
 * currentRun and raise styleChanged; the next InsertSomeText records the run, so several setters
 * in a row cost one run. The run list, pendingText and pendingLength describe the same statement
 * and must be changed together. AddStatement copies them into the base class and then clears them
 * for the next statement.
 */
#include "FancyTextView.h"

#include <InterfaceDefs.h>
#include <ScrollBar.h>

#include <string.h>

FancyTextView::FancyTextView(BRect frame, const char* name, BRect textRect,
	uint32 resizingMode, uint32 flags)
	:
	BTextView(frame, name, textRect, resizingMode, flags),
	baseColor(make_color(0, 0, 0, 255)),
	scrollBar(NULL),
	firstStatement(true),
	styleChanged(false),
	pendingLength(0)
{
	SetViewColor(make_color(0, 0, 0, 255));
	currentRun.offset = 0;
	currentRun.color = make_color(0, 0, 0, 255);
}

FancyTextView::~FancyTextView()
{
}

void
FancyTextView::SetBaseFontAndColor(BFont& font, rgb_color& color)
{
	baseFont = font;
	baseColor = color;
	baseColor.alpha = 255;
	currentRun.font = baseFont;
	currentRun.color = baseColor;
	SetFontAndColor(&baseFont, B_FONT_ALL, &baseColor);
}

void
FancyTextView::SetFontAttribute(int32 face, bool on)
{
	// Over a regular face, bold gives bold alone; italic after that gives bold and italic
	// together. Turning bold off again leaves italic, and turning italic off then gives regular,
	// so the face never ends up with no bits.
	uint16 current = currentRun.font.Face();
	uint16 bits = (uint16)face;
	uint16 changed;
	if (on)
		changed = (current & B_REGULAR_FACE) != 0 ? bits : (uint16)(current | bits);
	else
		changed = current == bits ? (uint16)B_REGULAR_FACE : (uint16)(current & ~bits);
	currentRun.font.SetFace(changed);
	notifyForStyleChange();
}

void
FancyTextView::SetFontSize(int32 size)
{
	currentRun.font.SetSize((float)size);
	notifyForStyleChange();
}

void
FancyTextView::SetFontColor(int32 red, int32 green, int32 blue)
{
	currentRun.color.red = (uint8)(red & 0xff);
	currentRun.color.green = (uint8)(green & 0xff);
	currentRun.color.blue = (uint8)(blue & 0xff);
	currentRun.color.alpha = 255;
	notifyForStyleChange();
}

void
FancyTextView::ResetFontToBase()
{
	currentRun.font = baseFont;
	currentRun.color = baseColor;
	currentRun.offset = 0;
	SetFontAndColor(&baseFont, B_FONT_ALL, &baseColor);
	notifyForStyleChange();
}

void
FancyTextView::notifyForStyleChange()
{
	styleChanged = true;
}

void
FancyTextView::InsertSomeText(const char* text)
{
	if (styleChanged) {
		// Offsets count from the start of the inserted text, leading line break included: after 5
		// bytes collected, the run starts at 5 in the first statement and at 6 in a later one.
		currentRun.offset = pendingLength + (firstStatement ? 0 : 1);
		runs.Add(currentRun);
		styleChanged = false;
	}
	pendingLength += StrLen(text);
	pendingText.Append(text);
}

int32
FancyTextView::StrLen(const char* text)
{
	return (int32)strlen(text);
}

void
FancyTextView::ClearInsertStuff()
{
	ResetFontToBase();
	runs.Clear();
	pendingLength = 0;
	// ResetFontToBase has just raised this flag. It is lowered so that a statement without style
	// calls records no run.
	styleChanged = false;
	pendingText.SetTo(firstStatement ? "" : "\n");
}

void
FancyTextView::AddStatement()
{
	bool follow = true;
	if (scrollBar == NULL)
		scrollBar = ScrollBar(B_VERTICAL);
	if (scrollBar != NULL) {
		float minimum, maximum;
		scrollBar->GetRange(&minimum, &maximum);
		// Read before the insertion, which can extend the range and so hide that the reader was at
		// the bottom. Without a scroll bar `follow` stays true.
		follow = scrollBar->Value() == maximum;
	}

	text_run_array* array = runs.count > 0 ? AllocRunArray(runs.count) : NULL;
	if (array != NULL) {
		text_run run;
		int32 index = 0;
		for (bool more = runs.First(run); more; more = runs.Next(run))
			array->runs[index++] = run;
	}
	// Lines count from 0, so CountLines() is one past the last line and its offset is the end of
	// the text.
	Insert(OffsetAt(CountLines()), pendingText.String(), pendingText.Length(), array);
	FreeRunArray(array);

	if (follow)
		ScrollToBottom();
	// This must come before the clearing, which then starts the next pending text with a line
	// break.
	firstStatement = false;
	ClearInsertStuff();
}

void
FancyTextView::ScrollToBottom()
{
	ScrollToOffset(OffsetAt(CountLines()));
}

void
FancyTextView::Clear()
{
	SetText("", (const text_run_array*)NULL);
	currentRun.offset = 0;
	firstStatement = true;
	runs.Clear();
	pendingText.SetTo("");
	pendingLength = 0;
}
