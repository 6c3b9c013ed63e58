/*
 * Fills the scroller and measures the result. A style stays in force until it is changed, so
 * ResetFontToBase before a section drops the face, size and colour of the one above. The pieces
 * reach the view only in AddStatement, so the height can be taken only after it.
 */
#include "AboutBox.h"

#include "FancyTextView.h"

#include <Font.h>

// The credits, one statement in many styles. The seven leading line breaks
// push the title below the top edge each time the scrolling starts again.
void
AboutBox::DoTextInsert()
{
	FancyTextView* view = scroller;
	view->ClearInsertStuff();
	// ClearInsertStuff leaves no style change pending; this call sets one, so that the opening
	// line breaks get a base-style run of their own at offset 0.
	view->ResetFontToBase();
	view->InsertSomeText("\n\n\n\n\n\n\n");

	view->SetFontAttribute(B_BOLD_FACE, true);
	view->SetFontSize(30);
	static const struct {
		const char* letter;
		int32 red, green, blue;
	} kTitle[] = {
		{ "D", 176, 0, 0 },
		{ "r", 0, 0, 240 },
		{ "a", 22, 22, 22 },
		{ "v", 30, 30, 30 },
		{ "e", 60, 60, 60 },
		{ "l", 90, 90, 90 },
		{ "l", 120, 120, 120 },
	};
	// Each colour change starts a run, so the seven letters make seven runs at offsets 7 to 13,
	// after the seven line breaks. The bold face and size 30 carry through them all.
	for (const auto& piece : kTitle) {
		view->SetFontColor(piece.red, piece.green, piece.blue);
		view->InsertSomeText(piece.letter);
	}

	view->SetFontColor(255, 0, 0);
	view->SetFontSize(35);
	view->SetFontAttribute(B_ITALIC_FACE, true);
	view->InsertSomeText(" RC ");

	view->SetFontColor(0, 255, 0);
	view->InsertSomeText("1.0 ");

	view->ResetFontToBase();
	view->SetFontSize(16);
	view->InsertSomeText("\n\n\n Tilva members:\n\n");

	view->SetFontSize(20);
	view->SetFontAttribute(B_BOLD_FACE, true);
	view->InsertSomeText("Orin Valdessa\norin.valdessa@example.org\n(orv)");
	view->InsertSomeText("\n\n And \n\n");
	view->InsertSomeText("Maelis Quant\n(quantum)\n\n");

	view->ResetFontToBase();
	view->SetFontSize(18);
	view->SetFontAttribute(B_BOLD_FACE, true);
	view->InsertSomeText("\n\n\nSpecial thanks to : \n ");

	view->ResetFontToBase();
	view->SetFontSize(16);
	view->SetFontColor(0, 255, 0);
	view->SetFontAttribute(B_ITALIC_FACE, false);
	view->InsertSomeText("\n");
	view->InsertSomeText("The Example User Group\nfor their support all along\n\n");
	view->InsertSomeText("Pella Arrowood for the artwork\n");
	view->InsertSomeText("and the desktop backgrounds\n\n");
	view->InsertSomeText("Juno Tessaly\nfor her themes\n\n");
	view->InsertSomeText("Bram Colliver\nfor the theme \"Night Harbour\"\n\n");
	view->InsertSomeText("Ilse Pixelhoff\nfor the icons\n\n");
	view->InsertSomeText("Teodor Quillfeather\nfor the graphic work\n\n\n");

	view->SetFontSize(18);
	view->SetFontAttribute(B_BOLD_FACE, true);
	view->InsertSomeText("helpful supporters : \n\n");

	view->ResetFontToBase();
	view->SetFontSize(16);
	view->SetFontColor(0, 255, 0);
	view->SetFontAttribute(B_ITALIC_FACE, false);
	view->InsertSomeText("\nCoffee, black and by the litre\n"
		"Cold pizza at three in the morning\n"
		"Liquorice that nobody else would eat\n"
		"A bowl of salted peanuts that never empties\n\n");

	view->SetFontAttribute(B_ITALIC_FACE, true);
	view->InsertSomeText("Others ...\n\n");

	view->SetFontAttribute(B_ITALIC_FACE, false);
	view->InsertSomeText("Sven Shutterly for the WindowShade tool\n");
	view->InsertSomeText("Nora Commaby for correcting our grammar\n");

	view->SetFontAttribute(B_ITALIC_FACE, false);
	// Eighteen runs go in with the text: one for the opening breaks, seven for the title's
	// letters, two for the version and eight for the sections after it.
	view->AddStatement();

	textHeight = view->TextHeight(0, view->CountLines() - 1);
	// AddStatement scrolls to the end when the view has no scroll bar, so the credits are brought
	// back to their top.
	view->ScrollTo(BPoint(0, 0));
}
