/*
 * Turns window updates, keys and mouse events into drawing and selection changes on the layout
 * that BTextView owns. Caret keys and drags end in the same steps: an offset is worked out,
 * _SetSelection() stores the range with the anchor that stays put, and ScrollToOffset() brings the
 * offset into view. Typing and deleting go through InsertText() and DeleteText(). Draw() reads the
 * same selection fields back, showing a highlight when the ends differ and perhaps a caret when
 * they meet. The mouse handlers share fTracking, so a move counts only between a press and its
 * release.
 */
#include <TextView.h>

#include <AppDefs.h>
#include <Message.h>
#include <Region.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <Window.h>

#include <ControlLook.h>
#include <Painter.h>
#include <TextLayout.h>
#include <ViewAccess.h>

#include <algorithm>

// Drawing, scrolling, the keys, the mouse and the focus of BTextView.

void
BTextView::Draw(BRect updateRect)
{
	BRect area = updateRect & Bounds();
	if (!area.IsValid() || kit::ViewAccess::PainterFor(this) == NULL)
		return;
	// The update has filled the view colour already; a direct call (a
	// window redrawing a view at once) must not draw text over text.
	if (ViewColor() != B_TRANSPARENT_COLOR) {
		SetDrawingMode(B_OP_COPY);
		SetHighColor(ViewColor());
		FillRect(area);
	}
	if (fSelStart != fSelEnd) {
		BRegion highlight;
		GetTextRegion(fSelStart, fSelEnd, &highlight);
		// The region covers the whole selection, which may be far longer than the view, so it is
		// cut to the area being drawn.
		BRegion visible(area);
		highlight.IntersectWith(&visible);
		SetHighColor(kit::look::kSelection);
		FillRegion(&highlight);
	}
	kit::Painter* painter = kit::ViewAccess::PainterFor(this);
	// The highlight is down already; drawing over it, rather than copying, keeps it visible around
	// the letters.
	painter->SetDrawingMode(B_OP_OVER);
	fLayout->Draw(*painter, fTextRect.LeftTop(), area);
	kit::ViewAccess::Drawn(this, area);

	if (_ShowsCaret()) {
		BRect caret = _CaretFrame();
		if (caret.Intersects(area)) {
			rgb_color color;
			// The caret takes the colour of the character before it. At offset 0 that becomes the
			// first character's, and with no text the null style's.
			GetFontAndColor(std::max((int32)0, fSelStart - 1), NULL, &color);
			SetHighColor(color);
			StrokeLine(caret.LeftTop(), caret.LeftBottom());
		}
	}
	SetDrawingMode(B_OP_COPY);
}

bool
BTextView::_ShowsCaret() const
{
	return fEditable && fSelStart == fSelEnd && IsFocus() && Window() != NULL
		&& Window()->IsActive();
}

BRect
BTextView::_CaretFrame() const
{
	float height;
	BPoint point = PointAt(fSelStart, &height);
	// A BRect includes both its edges, so equal x values make a line one pixel wide, and a height
	// of 15 at y 10 ends at 24.
	return BRect(point.x, point.y, point.x, point.y + height - 1);
}


// #pragma mark - Scrolling

// The bars' values are scrolling offsets: from 0 to what the text (with
// the text rectangle's margin at both ends) is longer than the view.
void
BTextView::_UpdateScrollBars()
{
	BRect bounds = Bounds();
	if (BScrollBar* bar = ScrollBar(B_VERTICAL)) {
		float page = bounds.Height() + 1;
		// With a top margin of 4, a text height of 300 and a page of 100, total is 308, the range
		// 0 to 208 and the proportion about 0.32.
		float total = 2 * fTextRect.top + fLayout->Height();
		bar->SetRange(0, std::max(0.0f, total - page));
		bar->SetProportion(total > 0 ? std::min(1.0f, page / total) : 1.0f);
		float step = std::max(1.0f, fLayout->LineHeight(0));
		bar->SetSteps(step, std::max(step, page - step));
	}
	if (BScrollBar* bar = ScrollBar(B_HORIZONTAL)) {
		float page = bounds.Width() + 1;
		float widest = fTextRect.Width() + 1;
		// With wrapping on, the body never runs and the text rectangle alone gives the width.
		// Otherwise every line is measured, so the cost grows with the text.
		for (int32 line = 0; !fWrap && line < CountLines(); line++)
			widest = std::max(widest, fLayout->LineWidth(line));
		float total = 2 * fTextRect.left + widest;
		bar->SetRange(0, std::max(0.0f, total - page));
		bar->SetProportion(total > 0 ? std::min(1.0f, page / total) : 1.0f);
		bar->SetSteps(10, std::max(10.0f, page - 10));
	}
}

void
BTextView::ScrollToOffset(int32 offset)
{
	float height;
	BPoint point = PointAt(offset, &height);
	BRect bounds = Bounds();
	BPoint to = bounds.LeftTop();
	if (point.y < bounds.top)
		to.y = LineAt(offset) == 0 ? 0 : point.y;
	else if (point.y + height - 1 > bounds.bottom)
		to.y = point.y + height - (bounds.Height() + 1);
	// Sideways, the text rectangle's left margin is kept free beside the character on whichever
	// side it was hidden.
	if (point.x < bounds.left)
		to.x = std::max(0.0f, point.x - fTextRect.left);
	else if (point.x > bounds.right)
		to.x = point.x - bounds.Width() + fTextRect.left;
	if (to != bounds.LeftTop())
		ScrollTo(to);
}

void
BTextView::ScrollToSelection()
{
	ScrollToOffset(fSelStart);
}

void
BTextView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case B_SELECT_ALL:
			if (fSelectable)
				SelectAll();
			break;
		default:
			BView::MessageReceived(message);
	}
}


// #pragma mark - Focus

void
BTextView::MakeFocus(bool focus)
{
	// BView::MakeFocus() does nothing without a window, so the wish is stored; a later
	// MakeFocus(false) before attaching withdraws it.
	if (Window() == NULL) {
		fFocusWanted = focus;
		return;
	}
	BView::MakeFocus(focus);
	_InvalidateSelection();
	if (BScrollView* scroller = dynamic_cast<BScrollView*>(Parent()))
		scroller->SetBorderHighlighted(IsFocus() && Window()->IsActive());
}

void
BTextView::WindowActivated(bool active)
{
	_InvalidateSelection();
	if (BScrollView* scroller = dynamic_cast<BScrollView*>(Parent()))
		scroller->SetBorderHighlighted(IsFocus() && active);
}


// #pragma mark - Keys

// Typed text takes the style before the caret, or the null style just
// set.
void
BTextView::_ReplaceSelection(const char* text, int32 length)
{
	text_run_array styled;
	styled.count = 1;
	// Picked before the deletion below, which changes the runs. The style is copied, so it stays
	// valid afterwards.
	styled.runs[0] = fNullStyleSet || fSelStart == 0 ? fLayout->DefaultStyle()
		: fLayout->StyleAt(fSelStart - 1);
	styled.runs[0].offset = 0;
	if (fSelStart != fSelEnd)
		DeleteText(fSelStart, fSelEnd);
	InsertText(text, length, fSelStart, &styled);
	fNullStyleSet = false;
	ScrollToOffset(fSelEnd);
}

// Extending rebuilds the range from the anchor, so the moving end may cross it: with the anchor at
// 5, going from 7 to 3 turns 5 to 7 into 3 to 5.
void
BTextView::_MoveCaret(int32 offset, bool extend)
{
	offset = std::clamp(offset, (int32)0, TextLength());
	if (extend)
		_SetSelection(std::min(fAnchor, offset), std::max(fAnchor, offset), fAnchor);
	else
		_SetSelection(offset, offset, offset);
	ScrollToOffset(offset);
}

int32
BTextView::_VerticalMove(int32 offset, int32 lines) const
{
	int32 line = LineAt(offset) + lines;
	if (line < 0)
		return 0;
	if (line >= CountLines())
		return TextLength();
	// Keeps the caret's x position rather than its character count, since characters differ in
	// width.
	BPoint point = PointAt(offset);
	return OffsetAt(BPoint(point.x, fTextRect.top + fLayout->LineTop(line)));
}

void
BTextView::KeyDown(const char* bytes, int32 numBytes)
{
	if (!fEditable || numBytes <= 0) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	int32 modifiers = 0;
	if (BMessage* message = Window() != NULL ? Window()->CurrentMessage() : NULL)
		message->FindInt32("modifiers", &modifiers);
	if ((modifiers & B_COMMAND_KEY) != 0) {
		if (numBytes == 1 && (bytes[0] == 'a' || bytes[0] == 'A'))
			SelectAll();
		return;
	}
	bool extend = (modifiers & B_SHIFT_KEY) != 0;
	// The end of the selection that moves when it is extended.
	int32 moving = fAnchor == fSelStart ? fSelEnd : fSelStart;
	// A page leaves one line in common: 100 pixels of 15-pixel lines hold 6 whole ones, so the
	// caret moves 5, and at least 1 in a low view.
	int32 lines = std::max((int32)1, (int32)((Bounds().Height() + 1)
		/ std::max(1.0f, fLayout->LineHeight(0))) - 1);

	// A character of several bytes gives 0 here, matches no key and goes on to be inserted.
	switch (numBytes == 1 ? bytes[0] : 0) {
		case B_LEFT_ARROW:
			if (!extend && fSelStart != fSelEnd)
				_MoveCaret(fSelStart, false);
			else
				_MoveCaret(_PreviousOffset(moving), extend);
			return;
		case B_RIGHT_ARROW:
			if (!extend && fSelStart != fSelEnd)
				_MoveCaret(fSelEnd, false);
			else
				_MoveCaret(_NextOffset(moving), extend);
			return;
		case B_UP_ARROW:
			_MoveCaret(_VerticalMove(moving, -1), extend);
			return;
		case B_DOWN_ARROW:
			_MoveCaret(_VerticalMove(moving, 1), extend);
			return;
		case B_PAGE_UP:
			_MoveCaret(_VerticalMove(moving, -lines), extend);
			return;
		case B_PAGE_DOWN:
			_MoveCaret(_VerticalMove(moving, lines), extend);
			return;
		case B_HOME:
			_MoveCaret(OffsetAt(LineAt(moving)), extend);
			return;
		case B_END:
			_MoveCaret(_LineEnd(LineAt(moving)), extend);
			return;
		case B_BACKSPACE:
			if (fSelStart != fSelEnd)
				DeleteText(fSelStart, fSelEnd);
			else if (fSelStart > 0)
				DeleteText(_PreviousOffset(fSelStart), fSelStart);
			ScrollToOffset(fSelStart);
			return;
		case B_DELETE:
			if (fSelStart != fSelEnd)
				DeleteText(fSelStart, fSelEnd);
			else
				DeleteText(fSelStart, _NextOffset(fSelStart));
			ScrollToOffset(fSelStart);
			return;
		case B_ENTER:
			_ReplaceSelection("\n", 1);
			return;
		default:
			break;
	}
	// Without the cast, a first byte such as 0xC3 would be negative where char is signed, and
	// count as a control character. Real control characters go to BView, which handles Tab.
	if ((uint8)bytes[0] < B_SPACE || bytes[0] == B_DELETE) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	_ReplaceSelection(bytes, numBytes);
}


// #pragma mark - Mouse

void
BTextView::MouseDown(BPoint where)
{
	if (!fSelectable && !fEditable)
		return;
	if (!IsFocus())
		MakeFocus(true);
	int32 clicks = 1;
	int32 modifiers = 0;
	if (BMessage* message = Window()->CurrentMessage()) {
		message->FindInt32("clicks", &clicks);
		message->FindInt32("modifiers", &modifiers);
	}
	int32 offset = OffsetAt(where);
	if (clicks == 2) {
		int32 start, end;
		_WordAt(offset, &start, &end);
		// The anchor is the word's start, so dragging on after a double click extends from there.
		_SetSelection(start, end, start);
	} else if ((modifiers & B_SHIFT_KEY) != 0) {
		_SetSelection(std::min(fAnchor, offset), std::max(fAnchor, offset), fAnchor);
	} else {
		_SetSelection(offset, offset, offset);
	}
	fTracking = true;
	SetMouseEventMask(B_POINTER_EVENTS);
}

void
BTextView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!fTracking)
		return;
	int32 offset = OffsetAt(where);
	_SetSelection(std::min(fAnchor, offset), std::max(fAnchor, offset), fAnchor);
	ScrollToOffset(offset);
}

void
BTextView::MouseUp(BPoint)
{
	fTracking = false;
}
