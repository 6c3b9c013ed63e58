/*
 * Tests BTextControl in two ways: its layout and drawing without user input, and its behaviour in
 * a running window that gets posted keys. Messages the controls send end up in fLog, and taking
 * them empties it, so each check sees what arrived since the last one. The test thread locks the
 * window to touch views and must unlock before Settle(), because the window needs its own lock to
 * handle the keys.
 */
#include <Button.h>
#include <Message.h>
#include <TextControl.h>
#include <TextView.h>

#include <ControlLook.h>

#include "ControlTesting.h"

#include <gtest/gtest.h>

#include <math.h>

namespace {

class TextControlTest : public ::testing::Test {
protected:
	TempBootRoot fRoot;
	MessageLog fLog;

	// Empties the log and returns the message codes as text in order of arrival, checking on the
	// way that each came from the given control.
	std::vector<std::string> Sent(BTextControl* control)
	{
		std::vector<std::string> lines;
		for (const BMessage& message : fLog.Take()) {
			EXPECT_EQ(control, PointerAt(message, "source"));
			lines.push_back(Code(message.what));
		}
		return lines;
	}
};

typedef std::vector<std::string> Lines;

// A view that gives the focus to its text control when attached, before
// the control itself is attached, as dialogs do.
class FocusingView : public BView {
public:
	FocusingView(BRect frame, BTextControl* control)
		:
		BView(frame, "MainView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
		fControl(control)
	{
		AddChild(control);
	}

	void AttachedToWindow() override { fControl->MakeFocus(); }

private:
	BTextControl* fControl;
};

}	// namespace


TEST_F(TextControlTest, TheFieldGrowsToItsFontAndFollowsTheLabel)
{
	font_height fh;
	be_plain_font->GetHeight(&fh);
	float lineHeight = ceilf(fh.ascent + fh.descent + fh.leading);

	BTextControl bare(BRect(10, 10, 285, 20), "Save Name", NULL, NULL, new BMessage('Save'));
	EXPECT_EQ(10, bare.Frame().top);
	// The requested height of 10 is too small for the font, so the frame grows downwards to the
	// line height plus 5 while its top stays.
	EXPECT_EQ(BRect(10, 10, 285, 10 + lineHeight + 5), bare.Frame());
	EXPECT_EQ(0, bare.Divider());
	EXPECT_STREQ("", bare.Text());
	BRect field = bare.TextView()->Frame();
	EXPECT_EQ(2, field.left);
	// The field is inset by 2 on every side: the frame is 275 wide, so it ends at 273, and
	// lineHeight + 5 less 4 leaves lineHeight + 1.
	EXPECT_EQ(273, field.right);
	EXPECT_EQ(lineHeight + 1, field.Height());
	// Not navigable itself: the field takes the keys.
	EXPECT_FALSE(bare.Flags() & B_NAVIGABLE);
	EXPECT_TRUE(bare.TextView()->Flags() & B_NAVIGABLE);

	BTextControl tall(BRect(0, 0, 200, 49), "tall", "Name:", "Midnight", NULL);
	// A frame taller than the font needs keeps its height. The divider is the label width rounded
	// up plus 6, and the field begins 2 beyond it.
	EXPECT_EQ(49, tall.Frame().bottom);
	EXPECT_EQ(ceilf(tall.StringWidth("Name:")) + 6, tall.Divider());
	EXPECT_EQ(tall.Divider() + 2, tall.TextView()->Frame().left);
	EXPECT_STREQ("Midnight", tall.Text());

	// Drawn: the label left of the field, its baseline with the text's.
	OffscreenWindow window(BRect(0, 0, 299, 59));
	BTextControl* control = new BTextControl(BRect(10, 10, 250, 20), "c", "Name:", "Mill",
		NULL);
	window->AddChild(control);
	window.Update();
	BRect frame = control->Frame();
	BRect label = InkBounds(window.Get(), BRect(frame.left, frame.top,
		frame.left + control->Divider() - 1, frame.bottom), IsDark);
	BRect text = InkBounds(window.Get(), control->ConvertToParent(
		control->TextView()->Frame()), IsDark);
	ASSERT_TRUE(label.IsValid());
	ASSERT_TRUE(text.IsValid());
	EXPECT_NEAR(frame.left, label.left, 1.5f);
	// Neither "Name:" nor "Mill" reaches below the baseline, so the lowest ink of each marks it.
	EXPECT_EQ(label.bottom, text.bottom);
}

TEST_F(TextControlTest, TypingModifiesEnterInvokesTabMovesOn)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 399, 199), &fLog));
	BTextControl* control = new BTextControl(BRect(10, 10, 285, 20), "Save Name", NULL, NULL,
		new BMessage('Save'));
	control->SetModificationMessage(new BMessage('modi'));
	BButton* cancel = new BButton(BRect(20, 50, 100, 80), "Cancel", "Cancel",
		new BMessage('Quit'));
	FocusingView* view = new FocusingView(BRect(0, 0, 299, 99), control);
	view->AddChild(cancel);
	window->Lock();
	window->AddChild(view);
	EXPECT_EQ(control->TextView(), window->CurrentFocus());
	window->Unlock();

	// Typing a and b, Backspace, Left arrow and c gives "ab", "a", then "ca" with the c in front.
	// The four edits each send 'modi', the arrow sends nothing, and Enter sends 'Save' without
	// entering a newline.
	PostKey(window.Get(), "a");
	PostKey(window.Get(), "b");
	PostKey(window.Get(), "\x08");
	PostKey(window.Get(), "\x1c");
	PostKey(window.Get(), "c");
	PostKey(window.Get(), "\n");
	Settle(window.Get());
	EXPECT_EQ((Lines{ "modi", "modi", "modi", "modi", "Save" }), Sent(control));
	window->Lock();
	EXPECT_STREQ("ca", control->Text());
	window->Unlock();

	// Tab leaves the field for the button, sending nothing; space there
	// presses the button.
	PostKey(window.Get(), "\t");
	PostKey(window.Get(), " ");
	Settle(window.Get());
	std::vector<BMessage> sent = fLog.Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ((uint32)'Quit', sent[0].what);
	window->Lock();
	EXPECT_EQ(cancel, window->CurrentFocus());
	// SetText() is no user change.
	control->SetText("Ember");
	window->Unlock();
	Settle(window.Get());
	EXPECT_TRUE(fLog.Take().empty());
}

TEST_F(TextControlTest, WithADefaultButtonEnterIsTheButtonsAlone)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 399, 199), &fLog));
	BTextControl* control = new BTextControl(BRect(10, 10, 285, 20), "Save Name", NULL, NULL,
		new BMessage('Save'));
	BButton* save = new BButton(BRect(200, 50, 280, 80), "Save", "Save", new BMessage('Save'));
	save->MakeDefault(true);
	window->Lock();
	window->AddChild(control);
	window->AddChild(save);
	control->MakeFocus();
	window->Unlock();
	PostKey(window.Get(), "x");
	PostKey(window.Get(), "\n");
	Settle(window.Get());
	std::vector<BMessage> sent = fLog.Take();
	ASSERT_EQ(1u, sent.size());
	// Button and control carry the same 'Save' code, so only the source tells them apart. The
	// typed x adds no message because no modification message was set.
	EXPECT_EQ(save, PointerAt(sent[0], "source"));
	window->Lock();
	EXPECT_STREQ("x", control->Text());

	// Disabled: the keys do nothing and Tab skips it.
	control->SetEnabled(false);
	// Disabling takes the focus away from the field. It is then given back by hand, to show that a
	// key is ignored even with the focus there.
	EXPECT_NE(control->TextView(), window->CurrentFocus());
	EXPECT_FALSE(control->TextView()->Flags() & B_NAVIGABLE);
	control->TextView()->MakeFocus();
	window->Unlock();
	PostKey(window.Get(), "y");
	Settle(window.Get());
	window->Lock();
	EXPECT_STREQ("x", control->Text());
	window->Unlock();
}
