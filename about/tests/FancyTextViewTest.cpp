/*
 * Checks how a text view gathers pieces of text and style calls into one insertion per statement,
 * and how a linked list's cursor behaves at its ends. The tests feed in pieces and style calls and
 * commit them with AddStatement; WatchedView notes the text, offset and runs that reach
 * InsertText, then lets the real insertion go ahead. Assertions can therefore look both at what
 * was handed over and at what the view ended up holding. The scrolling test needs a window around
 * the view, with or without a bar.
 */
#include "FancyTextView.h"
#include "GenList.h"

#include <ScrollView.h>

#include "WindowTesting.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Differs from the colours the tests set, so a run showing it took its colour from the base style.
const rgb_color kBaseColor = { 0, 255, 0, 255 };

// A text_run reduced to plain values, with size and face in place of the whole BFont.
struct StyleRun {
	int32 offset;
	float size;
	uint16 face;
	rgb_color color;

	bool operator==(const StyleRun& other) const
	{
		// Exact float comparison is enough, as the sizes used here are small whole numbers.
		return offset == other.offset && size == other.size && face == other.face
			&& color == other.color;
	}
};

std::ostream&
operator<<(std::ostream& out, const StyleRun& run)
{
	// std::hex stays in force on the stream, so std::dec must follow the face; the casts keep the
	// one-byte channels from printing as characters.
	return out << "{" << run.offset << ", " << run.size << "pt, face 0x" << std::hex
		<< run.face << std::dec << ", " << (int)run.color.red << "/" << (int)run.color.green
		<< "/" << (int)run.color.blue << "/" << (int)run.color.alpha << "}";
}

struct Insertion {
	std::string text;
	int32 offset;
	// Tells a NULL run array from one without entries; runs is empty for both.
	bool withRuns;
	std::vector<StyleRun> runs;
};

// Records every insertion into the text as the view hands it on.
class WatchedView : public FancyTextView {
public:
	// The text rectangle is in the view's own coordinates: the default frame gives (2, 2, 297,
	// 97).
	WatchedView(BRect frame = BRect(0, 0, 299, 99))
		:
		FancyTextView(frame, "credits", frame.OffsetToCopy(0, 0).InsetByCopy(2, 2),
			B_FOLLOW_ALL, B_WILL_DRAW)
	{
		BFont font(be_plain_font);
		// Fixes the size, since that of be_plain_font depends on the system's settings.
		font.SetSize(12);
		rgb_color color = kBaseColor;
		SetBaseFontAndColor(font, color);
		// A BTextView that is not stylable keeps one style for its whole text, so runs would have
		// no effect.
		SetStylable(true);
	}

	std::vector<Insertion> insertions;

protected:
	void InsertText(const char* text, int32 length, int32 offset,
		const text_run_array* array) override
	{
		// Copies by length, so the text need not end in a null byte there.
		Insertion insertion { std::string(text, length), offset, array != NULL, {} };
		for (int32 i = 0; array != NULL && i < array->count; i++) {
			const text_run& run = array->runs[i];
			insertion.runs.push_back(
				{ run.offset, run.font.Size(), run.font.Face(), run.color });
		}
		insertions.push_back(insertion);
		// Without the real insertion the text would stay empty, and the offsets of later
		// statements would not advance.
		FancyTextView::InsertText(text, length, offset, array);
	}
};

uint16
PlainFace()
{
	// Asked for at run time, so the expected runs follow whatever face the system font has.
	return be_plain_font->Face();
}

StyleRun
Base(int32 offset)
{
	return { offset, 12, PlainFace(), kBaseColor };
}

}	// namespace

// Each case builds statements in a fresh view; the last insertion is
// checked: its text, where it went, and the runs it carried.
TEST(FancyTextViewTest, StatementsCarryARunForEachStyleChangeBeforeAPiece)
{
	const rgb_color blue = { 0, 0, 240, 255 };
	struct Case {
		const char* name;
		std::function<void(FancyTextView&)> build;
		Insertion expected;
	} cases[] = {
		{ "a first statement has no leading line break; a run right after the reset "
			"starts at 0",
			[](FancyTextView& v) {
				v.ClearInsertStuff();
				v.ResetFontToBase();
				v.InsertSomeText("Hello ");
				// "Hello " fills offsets 0 to 5, so the new size begins at 6; " world" follows no
				// style call and adds no run.
				v.SetFontSize(20);
				v.InsertSomeText("big");
				v.InsertSomeText(" world");
				v.AddStatement();
			},
			{ "Hello big world", 0, true,
				{ Base(0), { 6, 20, PlainFace(), kBaseColor } } } },
		{ "a second statement starts with a line break and its runs count it",
			[&](FancyTextView& v) {
				v.ClearInsertStuff();
				v.InsertSomeText("first");
				v.AddStatement();
				// The waiting line break holds offset 0, so "ab" starts at 1 and "cd" at 3. The
				// insertion itself goes to 5, the length of "first".
				v.SetFontColor(0, 0, 240);
				v.InsertSomeText("ab");
				v.SetFontAttribute(B_BOLD_FACE, true);
				v.InsertSomeText("cd");
				v.AddStatement();
			},
			{ "\nabcd", 5, true,
				{ { 1, 12, PlainFace(), blue }, { 3, 12, B_BOLD_FACE, blue } } } },
		{ "three style calls in a row give one run with all three",
			[](FancyTextView& v) {
				v.ClearInsertStuff();
				v.InsertSomeText("plain ");
				v.SetFontSize(30);
				v.SetFontColor(9, 8, 7);
				v.SetFontAttribute(B_ITALIC_FACE, true);
				v.InsertSomeText("x");
				v.AddStatement();
			},
			{ "plain x", 0, true, { { 6, 30, B_ITALIC_FACE, { 9, 8, 7, 255 } } } } },
		{ "style calls after the last piece leave no run",
			[](FancyTextView& v) {
				v.ClearInsertStuff();
				v.SetFontSize(14);
				v.InsertSomeText("a");
				// A run is made only when a piece follows, so neither this size nor the colour
				// after it shows up.
				v.SetFontSize(40);
				v.SetFontColor(1, 1, 1);
				v.AddStatement();
			},
			{ "a", 0, true, { { 0, 14, PlainFace(), kBaseColor } } } },
		{ "pieces with no style call after ClearInsertStuff carry no runs",
			[](FancyTextView& v) {
				v.ClearInsertStuff();
				v.InsertSomeText("one ");
				v.InsertSomeText("two");
				v.AddStatement();
			},
			{ "one two", 0, false, {} } },
		{ "colour arguments keep their low eight bits",
			[](FancyTextView& v) {
				v.ClearInsertStuff();
				// 261 is 0x105 and leaves 5; -1 and 0x1ff both leave 255. Alpha is not an argument
				// and comes out as 255.
				v.SetFontColor(256 + 5, -1, 0x1ff);
				v.InsertSomeText("z");
				v.AddStatement();
			},
			{ "z", 0, true, { { 0, 12, PlainFace(), { 5, 255, 255, 255 } } } } },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		WatchedView view;
		c.build(view);
		// Calling back() on an empty vector is undefined, so the test must stop here if nothing
		// arrived.
		ASSERT_FALSE(view.insertions.empty());
		const Insertion& last = view.insertions.back();
		EXPECT_EQ(last.text, c.expected.text);
		EXPECT_EQ(last.offset, c.expected.offset);
		EXPECT_EQ(last.withRuns, c.expected.withRuns);
		EXPECT_EQ(last.runs, c.expected.runs);
		// Committing leaves the builder empty, a line break waiting.
		EXPECT_EQ(std::string(view.pendingText.String()), "\n");
		// The waiting line break is not counted in pendingLength.
		EXPECT_EQ(view.pendingLength, 0);
		EXPECT_EQ(view.runs.count, 0);
		EXPECT_FALSE(view.firstStatement);
	}
}

// Text that no run covers takes the view's current style, which the
// commit's own reset has made the base one again: a size given after the
// last piece of the statement before does not leak into it.
TEST(FancyTextViewTest, TextWithoutRunsTakesTheBaseStyle)
{
	WatchedView view;
	view.ClearInsertStuff();
	view.SetFontSize(30);
	view.InsertSomeText("large");
	view.SetFontSize(40);
	view.AddStatement();
	view.InsertSomeText("small");
	view.AddStatement();

	ASSERT_EQ(std::string(view.Text()), "large\nsmall");
	// Makes sure the second statement really came without an array; otherwise the sizes below
	// would prove nothing about the reset.
	ASSERT_FALSE(view.insertions.back().withRuns);
	BFont font;
	rgb_color color;
	view.GetFontAndColor(0, &font, &color);
	EXPECT_EQ(font.Size(), 30);
	// "large" and the line break fill offsets 0 to 5, so 7 is the "m" of "small".
	view.GetFontAndColor(7, &font, &color);
	EXPECT_EQ(font.Size(), 12);
	EXPECT_EQ(color, kBaseColor);
}

// Switching an attribute on replaces the whole face if the regular bit is set, so regular | bold
// plus italic gives italic alone; otherwise the bits are combined. Switching off removes bits, and
// regular stands in when none remain.
TEST(FancyTextViewTest, SetFontAttributeReplacesRegularAndFallsBackToIt)
{
	const uint16 regular = B_REGULAR_FACE, bold = B_BOLD_FACE, italic = B_ITALIC_FACE;
	struct Case {
		uint16 current;
		int32 face;
		bool on;
		uint16 expected;
	} cases[] = {
		{ regular, bold, true, bold },
		{ bold, italic, true, bold | italic },
		{ bold, bold, true, bold },
		{ regular | bold, italic, true, italic },
		{ italic, italic, false, regular },
		{ regular, italic, false, regular },
		{ bold | italic, bold, false, italic },
		{ bold, bold, false, regular },
		{ bold, italic, false, bold },
		{ bold | italic, bold | italic, false, regular },
	};
	for (const Case& c : cases) {
		WatchedView view;
		view.currentRun.font.SetFace(c.current);
		// Cleared first, so that the check below shows the call marks a change even when the face
		// stays the same, as with bold added to bold.
		view.styleChanged = false;
		view.SetFontAttribute(c.face, c.on);
		EXPECT_EQ(view.currentRun.font.Face(), c.expected)
			<< std::hex << "0x" << c.current << (c.on ? " + 0x" : " - 0x") << c.face;
		EXPECT_TRUE(view.styleChanged);
	}
}

// Statements are not cut at the old fixed size of the pending text.
TEST(FancyTextViewTest, LongStatementsArriveWhole)
{
	WatchedView view;
	const std::string first(3000, 'a');
	const std::string second(5000, 'b');
	view.ClearInsertStuff();
	view.InsertSomeText(first.c_str());
	view.SetFontAttribute(B_BOLD_FACE, true);
	view.InsertSomeText(second.c_str());
	view.AddStatement();
	view.InsertSomeText(second.c_str());
	view.SetFontSize(20);
	view.InsertSomeText(first.c_str());
	view.AddStatement();

	ASSERT_EQ(view.insertions.size(), 2u);
	EXPECT_EQ(view.insertions[0].text, first + second);
	EXPECT_EQ(view.insertions[0].runs.back().offset, 3000);
	EXPECT_EQ(view.insertions[1].text, "\n" + second + first);
	// The first statement is 3000 + 5000 bytes long.
	EXPECT_EQ(view.insertions[1].offset, 8000);
	// One line break and 5000 bytes come before the size change.
	EXPECT_EQ(view.insertions[1].runs.back().offset, 5001);
	// Two statements of 8000 bytes and one line break.
	EXPECT_EQ(view.TextLength(), 16001);
}

// Clear is called with a piece and a style change still pending, so both the committed text and
// the half-built statement have to go.
TEST(FancyTextViewTest, ClearStartsAgainWithAFirstStatement)
{
	WatchedView view;
	view.ClearInsertStuff();
	view.InsertSomeText("old");
	view.AddStatement();
	view.InsertSomeText("pending");
	view.SetFontSize(20);
	view.Clear();

	EXPECT_TRUE(view.firstStatement);
	EXPECT_EQ(view.pendingLength, 0);
	EXPECT_EQ(view.runs.count, 0);
	view.ClearInsertStuff();
	view.SetFontSize(18);
	view.InsertSomeText("new");
	view.AddStatement();
	// Neither "old", "pending" nor a leading line break may remain.
	EXPECT_EQ(std::string(view.Text()), "new");
	EXPECT_EQ(view.insertions.back().runs, (std::vector<StyleRun> { { 0, 18, PlainFace(),
		kBaseColor } }));
}

// Many statements in a small view: with no bar the view shows the end of
// the text after each one; with a bar it does so only when the bar was at
// its end.
TEST(FancyTextViewTest, NewTextIsFollowedOnlyFromTheBottom)
{
	struct Case {
		const char* name;
		bool withBar;
		// Where the reader has put the bar, as a share of its range.
		float barAt;
		bool follows;
	} cases[] = {
		{ "no scroll bar", false, 0, true },
		{ "a bar at its maximum", true, 1, true },
		{ "a bar at the top", true, 0, false },
		{ "a bar just short of its maximum", true, 0.9f, false },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		OffscreenWindow window(BRect(0, 0, 299, 119));
		WatchedView* view = new WatchedView(BRect(0, 0, 200, 60));
		BScrollView* scrollView = NULL;
		if (c.withBar) {
			// The scroll view takes its target as a child, so only the scroll view is added to the
			// window.
			scrollView = new BScrollView("scroll", view, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0,
				false, true);
			window->AddChild(scrollView);
		} else {
			window->AddChild(view);
		}
		// Enough lines to overflow the 60-pixel height, which gives the bar a range.
		for (int i = 0; i < 20; i++) {
			view->InsertSomeText("a line of credits");
			view->AddStatement();
		}
		BScrollBar* bar = c.withBar ? scrollView->ScrollBar(B_VERTICAL) : NULL;
		float minimum = 0, maximum = 0;
		if (bar != NULL) {
			bar->GetRange(&minimum, &maximum);
			// Above 20, nine tenths of the range rounded down is clearly short of the end: 21
			// gives 18.
			ASSERT_GT(maximum, 20);
			bar->SetValue(floorf(maximum * c.barAt));
		}
		// Read after the bar has moved, so this is the position the reader chose.
		float topBefore = view->Bounds().top;
		view->InsertSomeText("the newest line");
		view->AddStatement();

		BPoint end = view->PointAt(view->TextLength());
		// PointAt gives the top of the last line; one pixel further down must be visible for that
		// line to count as shown.
		bool endShows = view->Bounds().Contains(BPoint(end.x, end.y + 1));
		EXPECT_EQ(endShows, c.follows);
		if (c.follows)
			EXPECT_GT(view->Bounds().top, 0);
		else
			EXPECT_EQ(view->Bounds().top, topBefore);
		EXPECT_EQ(view->scrollBar, bar);
	}
}

TEST(GenListTest, TheCursorStopsAtTheEnds)
{
	GenList<int> list;
	// A value that is never added: if it survives, a failed First or Next left its argument alone.
	int value = -1;
	EXPECT_FALSE(list.First(value));
	EXPECT_FALSE(list.Next(value));
	EXPECT_EQ(value, -1);

	for (int i : { 10, 20, 30 })
		list.Add(i);
	EXPECT_EQ(list.count, 3);
	std::vector<int> seen;
	for (bool more = list.First(value); more; more = list.Next(value))
		seen.push_back(value);
	EXPECT_EQ(seen, (std::vector<int> { 10, 20, 30 }));
	// Past the last item, the cursor stays there.
	EXPECT_FALSE(list.Next(value));
	// A second call past the end shows that the cursor does not wrap round to the first item.
	EXPECT_FALSE(list.Next(value));
	EXPECT_EQ(value, 30);
	ASSERT_TRUE(list.First(value));
	EXPECT_EQ(value, 10);
	EXPECT_EQ(list.head->prev, nullptr);
	EXPECT_EQ(list.tail->value, 30);
	// The links must agree in both directions.
	EXPECT_EQ(list.tail->prev->next, list.tail);

	// Cleared in the middle of an iteration, nothing is left to go on with.
	ASSERT_TRUE(list.Next(value));
	// The cursor stands on 20 here, so Clear has to reset it along with head and tail, or Next
	// would go on to 30.
	list.Clear();
	EXPECT_EQ(list.count, 0);
	EXPECT_EQ(list.head, nullptr);
	EXPECT_EQ(list.tail, nullptr);
	EXPECT_FALSE(list.Next(value));
	EXPECT_FALSE(list.First(value));
	// A cleared list can be filled again, and the new item is both its first and its last.
	list.Add(40);
	ASSERT_TRUE(list.First(value));
	EXPECT_EQ(value, 40);
	EXPECT_FALSE(list.Next(value));
}
