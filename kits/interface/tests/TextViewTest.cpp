/*
 * Exercises BTextView from its stored styles up to what a user sees and does. The first tests call
 * a view directly and compare its runs, line offsets and heights. Others place it in an
 * OffscreenWindow and read pixels after Update(), or in a RunningWindow, where posted keys and
 * clicks are handled by the window. With a running window, a test locks it to touch the view,
 * unlocks it, and calls Settle() before looking at the outcome.
 */
#include <Message.h>
#include <ScrollView.h>
#include <TextView.h>

#include <ControlLook.h>

#include "ControlTesting.h"
#include "StyleRuns.h"

#include <gtest/gtest.h>

#include <math.h>
#include <memory>

namespace {

class TextViewTest : public ::testing::Test {
protected:
	TempBootRoot fRoot;
	// Test windows receive a pointer to this log. They are locals of the test body, so they are
	// gone before the fixture's members are destroyed.
	MessageLog fLog;
};

// The view's runs over its whole text as "offset:size/face/rrggbb".
std::vector<std::string>
Styles(const BTextView& view)
{
	std::vector<std::string> styles;
	// RunArray() hands back an array that the caller must release with FreeRunArray(), so the
	// strings are copied out of it first.
	text_run_array* runs = view.RunArray(0, view.TextLength());
	for (int32 i = 0; i < runs->count; i++) {
		const text_run& run = runs->runs[i];
		char line[64];
		// %g prints a whole size without decimals, and the face is in hexadecimal: 20 is bold, 40
		// regular and 1 italic. Bold red text of 20 points from the start reads "0:20/20/ff0000".
		snprintf(line, sizeof(line), "%d:%g/%x/%06x", (int)run.offset, run.font.Size(),
			run.font.Face(), (unsigned)Rgb(run.color));
		styles.push_back(line);
	}
	BTextView::FreeRunArray(runs);
	return styles;
}

// Brace lists of this type stand in extra parentheses inside EXPECT_EQ, because the preprocessor
// would otherwise split the macro's arguments at their commas.
typedef std::vector<std::string> Lines;

const rgb_color kRed = { 255, 0, 0, 255 };
const rgb_color kGreen = { 0, 255, 0, 255 };
const rgb_color kBlue = { 0, 0, 255, 255 };

}	// namespace


TEST_F(TextViewTest, InsertWithRunsSplitsAndKeepsTheStyles)
{
	BTextView view(BRect(0, 0, 399, 149), "text", BRect(2, 2, 397, 147), B_FOLLOW_ALL,
		B_WILL_DRAW);
	view.SetStylable(true);
	// The temporary Runs lives until the end of this call, which is as long as the argument is
	// needed here.
	view.Insert(0, "Hello world", 11, Runs{ StyleRun(0, 20, B_BOLD_FACE, kRed),
		StyleRun(6, 12, B_REGULAR_FACE, kBlue) });
	EXPECT_EQ((Lines{ "0:20/20/ff0000", "6:12/40/0000ff" }), Styles(view));

	// Inserted inside the first run: the run is split around the new text.
	view.Insert(5, ", big", 5, Runs{ StyleRun(0, 30, B_ITALIC_FACE, kGreen) });
	EXPECT_STREQ("Hello, big world", view.Text());
	// ", big" takes 5 to 9. The space left over from the first run continues at 10 in its old
	// style, and the blue "world" moves from 6 to 11.
	EXPECT_EQ((Lines{ "0:20/20/ff0000", "5:30/1/00ff00", "10:20/20/ff0000",
		"11:12/40/0000ff" }), Styles(view));

	// Text before the first run takes the null style, here the default.
	view.Insert(view.TextLength(), "!?", 2, Runs{ StyleRun(1, 16, B_BOLD_FACE, kGreen) });
	EXPECT_EQ((Lines{ "0:20/20/ff0000", "5:30/1/00ff00", "10:20/20/ff0000",
		"11:12/40/0000ff", "16:12/40/000000", "17:16/20/00ff00" }), Styles(view));

	// Deleting across runs joins what is left.
	view.Delete(4, 12);
	// Offsets 4 to 11 go, "o, big w". The runs that started at 5 and 10 vanish whole, and the blue
	// one, cut by one letter, now starts at 4.
	EXPECT_STREQ("Hellorld!?", view.Text());
	EXPECT_EQ((Lines{ "0:20/20/ff0000", "4:12/40/0000ff", "8:12/40/000000",
		"9:16/20/00ff00" }), Styles(view));

	// A part of the text: offsets from its start.
	text_run_array* part = view.RunArray(2, 6);
	// Offsets 2 to 5 are "ll" and "or", two letters from each of two runs, so the second run
	// starts at 2 within the part.
	ASSERT_EQ(2, part->count);
	EXPECT_EQ(0, part->runs[0].offset);
	EXPECT_EQ(2, part->runs[1].offset);
	BTextView::FreeRunArray(part);
}

TEST_F(TextViewTest, FontAndColourGoToTheSelectionOrTheNullStyle)
{
	BTextView view(BRect(0, 0, 199, 99), "text", BRect(0, 0, 199, 99), B_FOLLOW_ALL,
		B_WILL_DRAW);
	view.SetStylable(true);
	BFont big(be_plain_font);
	big.SetSize(20);
	// No selection: the null style, which text inserted without runs takes.
	view.SetFontAndColor(&big, B_FONT_SIZE, &kRed);
	// Only the size was named above, so the face stays regular while size and colour change.
	view.Insert("abc");
	EXPECT_EQ((Lines{ "0:20/40/ff0000" }), Styles(view));
	// A selection: only it changes, and only the properties named.
	BFont bold(be_bold_font);
	// A size unlike the text's, so that copying more than the face would show up as 50 in the
	// runs.
	bold.SetSize(50);
	view.Select(1, 2);
	view.SetFontAndColor(&bold, B_FONT_FACE);
	EXPECT_EQ((Lines{ "0:20/40/ff0000", "1:20/20/ff0000", "2:20/40/ff0000" }), Styles(view));
	BFont font;
	uint32 same;
	rgb_color color;
	bool sameColor;
	view.Select(0, 2);
	// The mask keeps a bit for each property that is equal throughout the selection. "a" is
	// regular and "b" bold, so the face bit is clear, while size and colour agree.
	view.GetFontAndColor(&font, &same, &color, &sameColor);
	EXPECT_EQ(0u, same & B_FONT_FACE);
	EXPECT_EQ((uint32)B_FONT_SIZE, same & B_FONT_SIZE);
	EXPECT_TRUE(sameColor);

	// A view that is not stylable has one style: runs are ignored and
	// SetFontAndColor() changes all of its text.
	BTextView plain(BRect(0, 0, 199, 99), "plain", BRect(0, 0, 199, 99), B_FOLLOW_ALL,
		B_WILL_DRAW);
	plain.SetText("one two", Runs{ StyleRun(0, 30, B_BOLD_FACE, kGreen) });
	EXPECT_EQ((Lines{ "0:12/40/000000" }), Styles(plain));
	// Only "one" is selected, yet the whole text must change, and text set afterwards keeps that
	// style.
	plain.Select(0, 3);
	plain.SetFontAndColor(&big, B_FONT_ALL, &kBlue);
	EXPECT_EQ((Lines{ "0:20/40/0000ff" }), Styles(plain));
	plain.SetText("three");
	EXPECT_EQ((Lines{ "0:20/40/0000ff" }), Styles(plain));
}

TEST_F(TextViewTest, LinesOffsetsAndHeights)
{
	BTextView view(BRect(0, 0, 399, 149), "text", BRect(0, 0, 399, 149), B_FOLLOW_ALL,
		B_WILL_DRAW);
	view.SetStylable(true);
	font_height fh;
	be_plain_font->GetHeight(&fh);
	float line = ceilf(fh.ascent + fh.descent + fh.leading);

	struct Case {
		const char* text;
		int32 lines;
		std::vector<int32> offsets;
	};
	// Each line break adds a line, even at the very end, so text with n breaks has n + 1 lines and
	// empty text has one.
	const Case cases[] = {
		{ "", 1, { 0 } },
		{ "one", 1, { 0 } },
		{ "one\ntwo", 2, { 0, 4 } },
		{ "one\ntwo\n", 3, { 0, 4, 8 } },
		{ "\n\n", 3, { 0, 1, 2 } },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		view.SetText(c.text);
		ASSERT_EQ(c.lines, view.CountLines());
		for (int32 i = 0; i < c.lines; i++) {
			EXPECT_EQ(c.offsets[i], view.OffsetAt(i));
			EXPECT_EQ(i, view.LineAt(c.offsets[i]));
		}
		EXPECT_EQ(view.TextLength(), view.OffsetAt(view.CountLines()));
		// Empty lines count at full height, so "\n\n" is three lines tall.
		EXPECT_EQ(line * c.lines, view.TextHeight(0, view.CountLines() - 1));
		EXPECT_EQ(line, view.TextHeight(c.lines - 1, c.lines - 1));
	}

	// A taller style makes its line taller, and only that one.
	view.SetText("small\nBIG\nsmall", Runs{ StyleRun(0, 12, B_REGULAR_FACE, kRed),
		StyleRun(6, 30, B_REGULAR_FACE, kRed), StyleRun(9, 12, B_REGULAR_FACE, kRed) });
	// The 12 point run at 9 covers the break after "BIG" as well as the last line, so the large
	// size stays on the middle line. Equality with the plain line height needs a plain font of 12
	// points.
	EXPECT_EQ(line, view.LineHeight(0));
	// 30 points against 12 is 2.5 times the size. The looser bound of two leaves room for rounding
	// line heights up.
	EXPECT_GT(view.LineHeight(1), 2 * line);
	EXPECT_EQ(view.LineHeight(0) + view.LineHeight(1) + view.LineHeight(2),
		view.TextHeight(0, 2));
	EXPECT_EQ(view.LineHeight(1), view.TextHeight(1, 1));

	// Points and offsets agree along a line.
	view.SetText("a few words on a line");
	for (int32 offset = 0; offset <= view.TextLength(); offset++) {
		float height;
		BPoint point = view.PointAt(offset, &height);
		// Half a pixel to the right and half a line down is inside the character's cell, away from
		// its edges.
		EXPECT_EQ(offset, view.OffsetAt(point + BPoint(0.5f, height / 2))) << offset;
	}
}

TEST_F(TextViewTest, TextWrapsToTheTextRectangle)
{
	BTextView view(BRect(0, 0, 399, 149), "text", BRect(0, 0, 399, 149), B_FOLLOW_ALL,
		B_WILL_DRAW);
	const char* text = "alpha beta alpha beta";
	float width = be_plain_font->StringWidth("alpha beta");
	// Wide enough for two words, not for three.
	view.SetTextRect(BRect(5, 5, 5 + width + 2, 140));
	view.SetText(text);
	EXPECT_EQ(2, view.CountLines());
	// "alpha beta " is 11 bytes long, and its trailing space does not need to fit.
	EXPECT_EQ(11, view.OffsetAt(1));
	view.SetWordWrap(false);
	EXPECT_EQ(1, view.CountLines());
	view.SetWordWrap(true);
	// Widened while the text stays the same, so the view must lay its lines out again to get back
	// to one.
	view.SetTextRect(BRect(5, 5, 395, 140));
	EXPECT_EQ(1, view.CountLines());
	// The text's origin is the rectangle's corner, not the view's.
	EXPECT_EQ(BPoint(5, 5), view.PointAt(0));
}

TEST_F(TextViewTest, TextStartsAtTheTextRectangleWithItsAlignment)
{
	BRect textRect(10, 5, 189, 44);
	struct Case {
		alignment align;
		float edge;
	};
	const Case cases[] = { { B_ALIGN_LEFT, textRect.left }, { B_ALIGN_RIGHT, textRect.right },
		{ B_ALIGN_CENTER, (textRect.left + textRect.right) / 2 } };
	font_height fh;
	be_plain_font->GetHeight(&fh);
	for (const Case& c : cases) {
		SCOPED_TRACE(c.align);
		OffscreenWindow window(BRect(0, 0, 199, 49));
		BTextView* view = new BTextView(window->Bounds(), "text", textRect, B_FOLLOW_ALL,
			B_WILL_DRAW);
		view->SetAlignment(c.align);
		// No letter of this word reaches below the baseline, so the bottom of the ink marks the
		// baseline itself.
		view->SetText("Mill");
		// From here the window owns the view, which is why the test never deletes it.
		window->AddChild(view);
		window.Update();
		BRect ink = InkBounds(window.Get(), window->Bounds(), IsDark);
		// The edges below mean nothing without ink, so this one is fatal.
		ASSERT_TRUE(ink.IsValid());
		if (c.align == B_ALIGN_LEFT)
			EXPECT_NEAR(c.edge, ink.left, 1.5f);
		else if (c.align == B_ALIGN_RIGHT)
			EXPECT_NEAR(c.edge, ink.right, 1.5f);
		else
			EXPECT_NEAR(c.edge, (ink.left + ink.right) / 2, 1.5f);
		// The first line's top at the rectangle's top: capitals reach up
		// to about the ascent below it.
		EXPECT_GE(ink.top, textRect.top);
		EXPECT_LE(ink.top, textRect.top + fh.ascent - 5);
		// The last inked row is the one just above the baseline, hence the 1 added to it.
		EXPECT_NEAR(textRect.top + ceilf(fh.ascent), ink.bottom + 1, 1.0f);
	}
}

TEST_F(TextViewTest, EditingKeysMoveTheCaretAndChangeTheText)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 399, 199), &fLog));
	BTextView* view = new BTextView(BRect(0, 0, 299, 99), "edit", BRect(2, 2, 297, 97),
		B_FOLLOW_ALL, B_WILL_DRAW | B_NAVIGABLE);
	// The window runs in its own thread, so its views may be touched only while it is locked.
	window->Lock();
	window->AddChild(view);
	view->MakeFocus();
	window->Unlock();

	struct Step {
		const char* bytes;
		uint32 modifiers;
		const char* text;
		int32 start;
		int32 end;
	};
	// Each step starts from the state the previous one left. X replaces the selected "lo". The
	// two-byte letter moves the caret from 3 to 5, and one backspace removes both bytes. Delete at
	// the end of the text changes nothing. The left arrow with 2 to 3 selected goes to the
	// selection's start, 2, rather than one further.
	const Step steps[] = {
		{ "hello", 0, "hello", 5, 5 },
		{ "\x1c", 0, "hello", 4, 4 },
		{ "\x1c", 0, "hello", 3, 3 },
		{ "\x08", 0, "helo", 2, 2 },
		{ "\x1d", B_SHIFT_KEY, "helo", 2, 3 },
		{ "\x1d", B_SHIFT_KEY, "helo", 2, 4 },
		{ "X", 0, "heX", 3, 3 },
		{ "\x01", 0, "heX", 0, 0 },
		{ "\x7f", 0, "eX", 0, 0 },
		{ "\x04", 0, "eX", 2, 2 },
		{ "\x7f", 0, "eX", 2, 2 },
		{ "\n", 0, "eX\n", 3, 3 },
		{ "\xc3\xa9", 0, "eX\n\xc3\xa9", 5, 5 },
		{ "\x1e", 0, "eX\n\xc3\xa9", 1, 1 },
		{ "\x1f", 0, "eX\n\xc3\xa9", 5, 5 },
		{ "\x08", 0, "eX\n", 3, 3 },
		{ "\x1c", B_SHIFT_KEY, "eX\n", 2, 3 },
		{ "\x1c", 0, "eX\n", 2, 2 },
		{ "a", B_COMMAND_KEY, "eX\n", 0, 3 },
		{ "\x08", 0, "", 0, 0 },
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(testing::Message() << "step " << &step - steps);
		PostKey(window.Get(), step.bytes, step.modifiers);
		// Called unlocked, because the window needs its own lock to handle the posted key.
		Settle(window.Get());
		window->Lock();
		// EXPECT rather than ASSERT while locked: a fatal failure would return from the test with
		// the lock still held.
		EXPECT_STREQ(step.text, view->Text());
		int32 start, end;
		view->GetSelection(&start, &end);
		EXPECT_EQ(step.start, start);
		EXPECT_EQ(step.end, end);
		window->Unlock();
	}
	// Not editable: keys change nothing.
	window->Lock();
	view->SetText("fixed");
	view->MakeEditable(false);
	window->Unlock();
	// One key that would insert and one that would delete, since each takes its own path into the
	// text.
	PostKey(window.Get(), "x");
	PostKey(window.Get(), "\x08");
	Settle(window.Get());
	window->Lock();
	EXPECT_STREQ("fixed", view->Text());
	window->Unlock();
}

TEST_F(TextViewTest, TheMouseSelectsInSelectableViewsOnly)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 399, 199), &fLog));
	BTextView* view = new BTextView(BRect(0, 0, 299, 99), "edit", BRect(2, 2, 297, 97),
		B_FOLLOW_ALL, B_WILL_DRAW | B_NAVIGABLE);
	window->Lock();
	window->AddChild(view);
	view->SetText("first second third");
	float height;
	// The view sits at the window's origin, so its points can be posted as window positions
	// without conversion.
	BPoint second = view->PointAt(6, &height);
	second += BPoint(1, height / 2);
	BPoint third = view->PointAt(13, &height);
	third += BPoint(1, height / 2);
	window->Unlock();

	// Press, drag with the button held, release with none. From 6 to 13 this selects "second ",
	// including its trailing space.
	PostPointer(window.Get(), B_MOUSE_DOWN, second, B_PRIMARY_MOUSE_BUTTON);
	PostPointer(window.Get(), B_MOUSE_MOVED, third, B_PRIMARY_MOUSE_BUTTON);
	PostPointer(window.Get(), B_MOUSE_UP, third, 0);
	Settle(window.Get());
	int32 start, end;
	window->Lock();
	// Nothing called MakeFocus(), so the focus came from the click.
	EXPECT_TRUE(view->IsFocus());
	view->GetSelection(&start, &end);
	window->Unlock();
	EXPECT_EQ(6, start);
	EXPECT_EQ(13, end);

	// A double click inside "third" selects the whole word, 13 to 18.
	PostClick(window.Get(), third + BPoint(8, 0), 2);
	Settle(window.Get());
	window->Lock();
	view->GetSelection(&start, &end);
	EXPECT_EQ(13, start);
	EXPECT_EQ(18, end);
	// Neither selectable nor editable: clicks leave the selection alone.
	view->MakeEditable(false);
	view->MakeSelectable(false);
	// Set from code, the selection still changes. A click that was acted on would move it to 6.
	view->Select(0, 5);
	window->Unlock();
	PostClick(window.Get(), second);
	Settle(window.Get());
	window->Lock();
	view->GetSelection(&start, &end);
	window->Unlock();
	EXPECT_EQ(0, start);
	EXPECT_EQ(5, end);
}

TEST_F(TextViewTest, TheCaretAndTheHighlightShow)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 399, 199), &fLog));
	BTextView* view = new BTextView(BRect(0, 0, 299, 99), "edit", BRect(2, 2, 297, 97),
		B_FOLLOW_ALL, B_WILL_DRAW | B_NAVIGABLE);
	window->Lock();
	window->AddChild(view);
	view->SetText("caret");
	// With the caret after the last letter, no later letter can put ink in its column.
	view->Select(5, 5);
	view->MakeFocus();
	float height;
	BPoint caret = view->PointAt(5, &height);
	window->Unlock();
	Settle(window.Get());
	// Counts the black pixels in the caret's column over the line's height. A visible caret fills
	// every row.
	auto column = [&]() {
		window->Lock();
		int32 dark = 0;
		for (float y = caret.y; y < caret.y + height; y++)
			dark += PixelAt(window.Get(), (int32)caret.x, (int32)y) == 0 ? 1 : 0;
		window->Unlock();
		return dark;
	};
	EXPECT_EQ((int32)height, column());
	window->Lock();
	view->MakeEditable(false);
	window->Unlock();
	Settle(window.Get());
	// A view that cannot be edited shows no caret, even though it still has the focus.
	EXPECT_EQ(0, column());

	// Selected text lies on the highlight colour.
	window->Lock();
	view->SelectAll();
	// One row below the line's top at the left edge, a spot expected to show background rather
	// than a letter.
	BPoint inside = view->PointAt(0) + BPoint(0, 1);
	window->Unlock();
	Settle(window.Get());
	window->Lock();
	EXPECT_EQ(Rgb(kit::look::kSelection), PixelAt(window.Get(), (int32)inside.x,
		(int32)inside.y));
	window->Unlock();
}

TEST_F(TextViewTest, ScrollToOffsetShowsTheCharacterAndTheBarFollows)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 399, 199), &fLog));
	BTextView* view = new BTextView(BRect(10, 10, 229, 59), "Description",
		BRect(0, 0, 219, 49), B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	BScrollView* scroller = new BScrollView("scroll Description", view, B_FOLLOW_NONE, 0,
		false, true, B_PLAIN_BORDER);
	std::string text;
	for (int32 i = 0; i < 20; i++)
		text += "line " + std::to_string(i) + "\n";
	window->Lock();
	window->AddChild(scroller);
	view->SetText(text.c_str());
	// The text ends in a line break, so this offset is on an empty 21st line.
	int32 end = view->OffsetAt(view->CountLines());
	view->ScrollToOffset(end);
	float height;
	BPoint point = view->PointAt(end, &height);
	// Bounds include their last pixel row, so a line of the given height ends at its top plus
	// height minus 1.
	EXPECT_EQ(point.y + height - 1, view->Bounds().bottom);
	BScrollBar* bar = scroller->ScrollBar(B_VERTICAL);
	float min, max;
	bar->GetRange(&min, &max);
	// The view shows 50 rows, 10 to 59, so the furthest scroll is the text's height less 50.
	EXPECT_EQ(view->TextHeight(0, view->CountLines() - 1) - 50, max);
	EXPECT_EQ(max, bar->Value());
	view->ScrollToOffset(0);
	EXPECT_EQ(0, view->Bounds().top);
	EXPECT_EQ(0, bar->Value());
	// Text that fits leaves nothing to scroll.
	view->SetText("short");
	bar->GetRange(&min, &max);
	EXPECT_EQ(0, max);
	window->Unlock();
}

// Scrolling moves the pixels that stay and draws only the row that comes
// into view; step by step it must come to the picture drawn afresh there.
TEST_F(TextViewTest, ScrollingByAPixelAtATimeDrawsWhatAFreshDrawingShows)
{
	// Both views are filled by the same code, so a difference in pixels can come only from how
	// they were scrolled.
	auto credits = [](BTextView* view) {
		view->SetViewColor(make_color(0, 0, 0));
		view->SetStylable(true);
		view->SetAlignment(B_ALIGN_CENTER);
		view->Insert(0, "\n\nDravell RC 1.0\nTilva members:\n\nSomeone\nSomeone else\n", 57,
			Runs{ StyleRun(0, 12, B_REGULAR_FACE, kGreen), StyleRun(2, 30, B_BOLD_FACE, kRed),
				StyleRun(18, 16, B_ITALIC_FACE, kGreen), StyleRun(34, 20, B_BOLD_FACE, kBlue) });
	};
	OffscreenWindow stepped(BRect(0, 0, 199, 59));
	BTextView* view = new BTextView(stepped->Bounds(), "scroller", BRect(2, 2, 197, 57),
		B_FOLLOW_ALL, B_WILL_DRAW);
	credits(view);
	stepped->AddChild(view);
	stepped.Update();
	for (int32 i = 0; i < 45; i++) {
		view->ScrollBy(0, 1);
		// Updating after each pixel makes every step draw its own row. One update at the end would
		// not test the joins between them.
		stepped.Update();
	}
	OffscreenWindow fresh(BRect(0, 0, 199, 59));
	BTextView* other = new BTextView(fresh->Bounds(), "scroller", BRect(2, 2, 197, 57),
		B_FOLLOW_ALL, B_WILL_DRAW);
	credits(other);
	fresh->AddChild(other);
	// Scrolled before the first update, so this window never draws at another position and has no
	// pixels to move.
	other->ScrollTo(0, 45);
	fresh.Update();

	int32 lit = 0;
	for (int32 y = 0; y < 60; y++) {
		for (int32 x = 0; x < 200; x++) {
			ASSERT_EQ(fresh.At(x, y), stepped.At(x, y)) << x << "," << y;
			lit += fresh.At(x, y) != 0 ? 1 : 0;
		}
	}
	// Rules out a match between two black pictures.
	EXPECT_GT(lit, 100);
}
