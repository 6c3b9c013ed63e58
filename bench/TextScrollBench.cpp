// Scrolling a 400x150 view of styled credits by one pixel and redrawing it:
// the pixels move up by one row and only the exposed row is drawn, as a
// text view scrolls 200 times a second. Beside it, a full redraw of the
// view, the work that moving the pixels saves.
#include <Painter.h>
#include <PixelBuffer.h>
#include <TextLayout.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "StyleRuns.h"

int
main()
{
	// About as long and as varied as the about box's credits: styles of
	// sizes 12 to 35, bold and italic, centred.
	std::string text = "\n\n\n\n\n\n\nDravell RC 1.0 \n\n\n Tilva members:\n\n";
	std::vector<text_run> runs = { StyleRun(0, 12, B_REGULAR_FACE, make_color(0, 255, 0)) };
	const char* pieces[] = { "First Member Name\nfirst.member@example.org\n(nickname)",
		"\n\n And \n\n", "Second Member Name\n(othernick)\n\n",
		"\n\n\nSpecial thanks to : \n ", "\nSomeone for all the support\n\n",
		"The artists for artwork\nand backgrounds\n\n", "People for themes\n\n",
		"A friend for one theme\n\n", "The icon makers for icons\n\n",
		"A designer for graphic work\n\n\n", "helpful supporters : \n\n",
		"\nCoffee\nTea\nPizza\nChocolate\n\n", "Others ...\n\n",
		"The WindowShade author for that tool\nA reader for the grammar\n" };
	float sizes[] = { 20, 20, 20, 18, 16, 16, 16, 16, 16, 16, 18, 16, 16, 16 };
	uint16 faces[] = { B_BOLD_FACE, B_BOLD_FACE, B_BOLD_FACE, B_BOLD_FACE, B_REGULAR_FACE,
		B_ITALIC_FACE, B_REGULAR_FACE, B_REGULAR_FACE, B_REGULAR_FACE, B_REGULAR_FACE,
		B_BOLD_FACE, B_REGULAR_FACE, B_ITALIC_FACE, B_REGULAR_FACE };
	runs.push_back(StyleRun(7, 30, B_BOLD_FACE, make_color(176, 0, 0)));
	runs.push_back(StyleRun(15, 35, B_BOLD_FACE | B_ITALIC_FACE, make_color(255, 0, 0)));
	runs.push_back(StyleRun(19, 16, B_REGULAR_FACE, make_color(0, 255, 0)));
	for (size_t i = 0; i < sizeof(pieces) / sizeof(pieces[0]); i++) {
		runs.push_back(StyleRun((int32)text.size(), sizes[i], faces[i], make_color(0, 255, 0)));
		text += pieces[i];
	}
	Runs array(runs);

	kit::TextLayout layout;
	layout.SetWidth(396);
	layout.SetAlignment(kit::kAlignCenter);
	layout.SetText(text.c_str(), (int32)text.size(), array);
	float height = layout.Height();

	kit::PixelBuffer buffer(400, 150);
	kit::Painter painter(&buffer);
	const rgb_color black = make_color(0, 0, 0);
	auto draw = [&](float scroll, BRect update) {
		BRegion clip(update.OffsetByCopy(0, -scroll));
		painter.SetClipping(&clip);
		painter.SetScrollOffset(BPoint(0, scroll));
		painter.SetHighColor(black);
		painter.SetLowColor(black);
		painter.FillRect(update);
		layout.Draw(painter, BPoint(2, 2), update);
	};

	// Scroll through the whole text and back to the top, as the about box
	// does, and take the mean step of the best round.
	int steps = (int)height + 150;
	float scroll = 0;
	draw(0, BRect(0, 0, 399, 149));
	double scrollTotal = BestMilliseconds(5, [&]() {
		for (int i = 0; i < steps; i++) {
			painter.SetClipping(NULL);
			painter.SetScrollOffset(BPoint(0, scroll));
			painter.CopyBits(BRect(0, scroll + 1, 399, scroll + 149),
				BRect(0, scroll, 399, scroll + 148));
			scroll += 1;
			draw(scroll, BRect(0, scroll + 149, 399, scroll + 149));
		}
		scroll = 0;
		draw(0, BRect(0, 0, 399, 149));
	});
	double fullTotal = BestMilliseconds(5, [&]() {
		for (int i = 0; i < steps; i += 10)
			draw((float)i, BRect(0, (float)i, 399, i + 149.0f));
	});
	int fullSteps = (steps + 9) / 10;

	printf("styled text view 400x150, %d lines, %d runs, text height %.0f\n",
		layout.CountLines(), layout.CountRuns(), height);
	printf("  scroll by one pixel and redraw (shift + exposed row): %.4f ms per step\n",
		scrollTotal / steps);
	printf("  full redraw of the view for comparison:               %.4f ms\n",
		fullTotal / fullSteps);
	return 0;
}
