// The about box's credits through a real BTextView: a 400x150 view of
// styled, centred text (sizes 12 to 35, bold and italic) in an off-screen
// window, scrolled by one pixel and drawn again, step after step through
// the whole text and back to the top, as the box does 200 times a second.
// Beside it: a full redraw of the view, building the text by statements,
// and a memcpy of the view's pixels in the same run. The layout-only figure
// of the same work is bench_text_scroll's.

#include <TextView.h>
#include <Window.h>

#include <OffscreenLink.h>
#include <PixelBuffer.h>
#include <WindowAccess.h>
#include <WindowLink.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"

namespace {

// The median and the fastest of `runs` runs.
void
Measure(const char* what, int runs, const std::function<void()>& run)
{
	std::vector<double> times = SortedMilliseconds(runs, run);
	printf("  %-58s median %7.4f ms   fastest %7.4f ms\n", what, times[times.size() / 2],
		times.front());
}

struct Piece {
	const char* text;
	float size;
	uint16 face;
	rgb_color color;
};

const rgb_color kGreen = { 0, 255, 0, 255 };

// One statement of the credits, each piece in its style, appended at the
// end of the text with its runs.
void
AddStatement(BTextView* view, const std::vector<Piece>& pieces, bool first)
{
	std::string text = first ? "" : "\n";
	text_run_array* runs = BTextView::AllocRunArray((int32)pieces.size());
	for (size_t i = 0; i < pieces.size(); i++) {
		text_run& run = runs->runs[i];
		run.offset = (int32)text.size();
		run.font = *be_plain_font;
		run.font.SetSize(pieces[i].size);
		run.font.SetFace(pieces[i].face);
		run.color = pieces[i].color;
		text += pieces[i].text;
	}
	view->Insert(view->TextLength(), text.c_str(), (int32)text.size(), runs);
	BTextView::FreeRunArray(runs);
}

void
WriteCredits(BTextView* view)
{
	AddStatement(view, {
		{ "\n\n\n\n\n\n\n", 12, B_REGULAR_FACE, kGreen },
		{ "D", 30, B_BOLD_FACE, { 176, 0, 0, 255 } },
		{ "r", 30, B_BOLD_FACE, { 0, 0, 240, 255 } },
		{ "avell", 30, B_BOLD_FACE, { 90, 90, 90, 255 } },
		{ " RC ", 35, B_BOLD_FACE | B_ITALIC_FACE, { 255, 0, 0, 255 } },
		{ "1.0 ", 35, B_BOLD_FACE | B_ITALIC_FACE, kGreen },
		{ "\n\n\n Tilva members:\n\n", 16, B_REGULAR_FACE, kGreen },
		{ "First Member Name\nfirst.member@example.org\n(nickname)\n\n And \n\n"
			"Second Member Name\n(othernick)\n\n", 20, B_BOLD_FACE, kGreen },
		{ "\n\n\nSpecial thanks to : \n ", 18, B_BOLD_FACE, kGreen },
		{ "\nSomeone for all the support\n\nThe artists for artwork\nand backgrounds\n\n"
			"People for themes\n\nA friend for one theme\n\nThe icon makers for icons\n\n"
			"A designer for graphic work\n\n\n", 16, B_REGULAR_FACE, kGreen },
		{ "helpful supporters : \n\n", 18, B_BOLD_FACE, kGreen },
		{ "\nCoffee\nTea\nPizza\nChocolate\n\n", 16, B_REGULAR_FACE, kGreen },
		{ "Others ...\n\n", 16, B_ITALIC_FACE, kGreen },
		{ "The WindowShade author for that tool\nA reader for the grammar\n", 16,
			B_REGULAR_FACE, kGreen },
	}, true);
}

}	// namespace

int
main()
{
	kit::SetWindowLinkFactory([](BWindow* window) {
		return std::make_unique<kit::OffscreenLink>(window);
	});
	BWindow* window = new BWindow(BRect(0, 0, 399, 149), "about", B_TITLED_WINDOW, 0);
	BTextView* credits = new BTextView(window->Bounds(), "scroller",
		BRect(2, 2, 397, 147), B_FOLLOW_ALL, B_WILL_DRAW | B_PULSE_NEEDED);
	credits->SetViewColor(make_color(0, 0, 0));
	credits->MakeEditable(false);
	credits->MakeSelectable(false);
	credits->SetStylable(true);
	credits->SetAlignment(B_ALIGN_CENTER);
	window->AddChild(credits);

	double written = Milliseconds([&] { WriteCredits(credits); });
	float height = credits->TextHeight(0, credits->CountLines() - 1);
	kit::WindowAccess::DrawPending(window);

	printf("styled BTextView 400x150: %d lines, text height %.0f, written in %.3f ms\n",
		(int)credits->CountLines(), height, written);

	const kit::PixelBuffer& pixels = kit::WindowAccess::Buffer(window);
	std::vector<uint32> copy((size_t)pixels.Width() * pixels.Height());
	Measure("memcpy of the view's pixels", 500, [&] {
		memcpy(copy.data(), pixels.Bits(), copy.size() * 4);
	});

	// Steps through the whole text and back to the top, the box's cycle.
	int32 steps = (int32)height + 150;
	float scrolled = 0;
	Measure("ScrollBy(0, 1) and the update that follows", steps * 3, [&] {
		if (scrolled > steps) {
			credits->ScrollTo(0, 0);
			scrolled = 0;
		}
		credits->ScrollBy(0, 1);
		scrolled++;
		kit::WindowAccess::DrawPending(window);
	});
	credits->ScrollTo(0, 0);
	kit::WindowAccess::DrawPending(window);
	double cycle = Milliseconds([&] {
		for (int32 i = 0; i < steps; i++) {
			credits->ScrollBy(0, 1);
			kit::WindowAccess::DrawPending(window);
		}
	});
	printf("  %-58s mean   %7.4f ms over %d steps\n", "one whole cycle, scrolled and drawn",
		cycle / steps, (int)steps);

	float top = 0;
	Measure("full redraw of the view", 300, [&] {
		credits->ScrollTo(0, top);
		credits->Invalidate();
		kit::WindowAccess::DrawPending(window);
		top = top + 37 > height ? 0 : top + 37;
	});
	window->Quit();
	return 0;
}
