#include <Button.h>
#include <Message.h>

#include <ControlLook.h>

#include "ControlTesting.h"

#include <gtest/gtest.h>

using namespace kit::look;

namespace {

class ButtonTest : public ::testing::Test {
protected:
	TempBootRoot fRoot;
	MessageLog fLog;
};

// The label's ink inside a button drawn in an off-screen window.
BRect
LabelInk(BRect frame, const char* label, uint32 state = 0)
{
	OffscreenWindow window(BRect(0, 0, 199, 99));
	BButton* button = new BButton(frame, "b", label, new BMessage('push'));
	window->AddChild(button);
	if (state & kDisabled)
		button->SetEnabled(false);
	window.Update();
	return InkBounds(window.Get(), frame.InsetByCopy(3, 3), IsDark);
}

}	// namespace


TEST_F(ButtonTest, TheLabelIsCentredInTheFace)
{
	for (const char* label : { "Save", "Hg", "Activate the Theme" }) {
		SCOPED_TRACE(label);
		BRect frame(20, 10, 149, 40);
		BRect ink = LabelInk(frame, label);
		ASSERT_TRUE(ink.IsValid());
		// Centred by the advance; side bearings may shift the ink a little.
		EXPECT_NEAR(ink.left - frame.left, frame.right - ink.right, 2.5f);
		// Centred by the font's height: the ink of a label with ascenders
		// and descenders sits about the middle.
		if (strcmp(label, "Hg") == 0) {
			EXPECT_NEAR(ink.top - frame.top, frame.bottom - ink.bottom, 3.0f);
		}
		// A taller button moves the label down by half the difference.
		BRect taller = LabelInk(BRect(20, 10, 149, 60), label);
		EXPECT_NEAR(ink.top + 10, taller.top, 1.0f);
		EXPECT_EQ(ink.left, taller.left);
	}
}

TEST_F(ButtonTest, PressedWhileHeldInvokedWhenReleasedInside)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 299, 199), &fLog));
	BButton* button = new BButton(BRect(10, 10, 109, 39), "Save", "Save", new BMessage('Save'));
	window->Lock();
	window->AddChild(button);
	window->Unlock();
	Settle(window.Get());
	// A point of the face away from the label.
	BPoint face(14, 25);
	auto faceColor = [&]() {
		window->Lock();
		uint32 pixel = PixelAt(window.Get(), (int32)face.x, (int32)face.y);
		window->Unlock();
		return pixel;
	};
	EXPECT_EQ(Rgb(kFace), faceColor());

	PostPointer(window.Get(), B_MOUSE_DOWN, BPoint(50, 20), B_PRIMARY_MOUSE_BUTTON);
	Settle(window.Get());
	EXPECT_EQ(Rgb(kPressedFace), faceColor());
	// Dragged out: not pressed; back in: pressed again.
	PostPointer(window.Get(), B_MOUSE_MOVED, BPoint(150, 80), B_PRIMARY_MOUSE_BUTTON);
	Settle(window.Get());
	EXPECT_EQ(Rgb(kFace), faceColor());
	PostPointer(window.Get(), B_MOUSE_MOVED, BPoint(60, 20), B_PRIMARY_MOUSE_BUTTON);
	Settle(window.Get());
	EXPECT_EQ(Rgb(kPressedFace), faceColor());
	PostPointer(window.Get(), B_MOUSE_UP, BPoint(60, 20), 0);
	Settle(window.Get());
	EXPECT_EQ(Rgb(kFace), faceColor());
	std::vector<BMessage> sent = fLog.Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ((uint32)'Save', sent[0].what);
	EXPECT_EQ(button, PointerAt(sent[0], "source"));
	EXPECT_TRUE(sent[0].HasInt64("when"));

	// Released outside: nothing. Disabled: nothing, and no pressed look.
	PostPointer(window.Get(), B_MOUSE_DOWN, BPoint(50, 20), B_PRIMARY_MOUSE_BUTTON);
	PostPointer(window.Get(), B_MOUSE_MOVED, BPoint(150, 80), B_PRIMARY_MOUSE_BUTTON);
	PostPointer(window.Get(), B_MOUSE_UP, BPoint(150, 80), 0);
	Settle(window.Get());
	EXPECT_TRUE(fLog.Take().empty());
	window->Lock();
	button->SetEnabled(false);
	window->Unlock();
	PostPointer(window.Get(), B_MOUSE_DOWN, BPoint(50, 20), B_PRIMARY_MOUSE_BUTTON);
	Settle(window.Get());
	EXPECT_EQ(Rgb(kPanel), faceColor());
	PostPointer(window.Get(), B_MOUSE_UP, BPoint(50, 20), 0);
	Settle(window.Get());
	EXPECT_TRUE(fLog.Take().empty());
}

TEST_F(ButtonTest, DisabledLabelIsGreyed)
{
	BRect frame(20, 10, 149, 40);
	EXPECT_TRUE(LabelInk(frame, "Revert").IsValid());
	OffscreenWindow window(BRect(0, 0, 199, 99));
	BButton* button = new BButton(frame, "Revert", "Revert", new BMessage('ReVT'));
	button->SetEnabled(false);
	window->AddChild(button);
	window.Update();
	EXPECT_FALSE(InkBounds(window.Get(), frame.InsetByCopy(3, 3), IsDark).IsValid());
	EXPECT_TRUE(InkBounds(window.Get(), frame.InsetByCopy(3, 3),
		[](uint32 pixel) { return pixel == Rgb(kDisabledLabel); }).IsValid());
	EXPECT_FALSE(button->Flags() & B_NAVIGABLE);
	button->SetEnabled(true);
	EXPECT_TRUE(button->Flags() & B_NAVIGABLE);
}

TEST_F(ButtonTest, TheDefaultButtonTakesEnterWhereverTheFocusIs)
{
	RunningWindow window(new TestWindow(BRect(100, 100, 399, 199), &fLog));
	BButton* cancel = new BButton(BRect(20, 50, 100, 80), "Cancel", "Cancel",
		new BMessage('Quit'));
	BButton* save = new BButton(BRect(200, 50, 280, 80), "Save", "Save", new BMessage('Save'));
	// Made default before it has a window, as dialogs build their views.
	save->MakeDefault(true);
	BView* other = new BView(BRect(0, 0, 10, 10), "other", 0, B_NAVIGABLE);
	window->Lock();
	window->AddChild(cancel);
	window->AddChild(save);
	window->AddChild(other);
	EXPECT_EQ(save, window->DefaultButton());
	other->MakeFocus();
	window->Unlock();

	PostKey(window.Get(), "\n");
	Settle(window.Get());
	std::vector<BMessage> sent = fLog.Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ((uint32)'Save', sent[0].what);

	// The heavier frame: a second dark line inside the outline.
	window->Lock();
	EXPECT_EQ(Rgb(kOutline), PixelAt(window.Get(), 201, 60));
	EXPECT_EQ(Rgb(kShine), PixelAt(window.Get(), 21, 60));
	cancel->MakeDefault(true);
	EXPECT_EQ(cancel, window->DefaultButton());
	EXPECT_FALSE(save->IsDefault());
	window->Unlock();
	Settle(window.Get());
	window->Lock();
	EXPECT_EQ(Rgb(kShine), PixelAt(window.Get(), 201, 60));
	EXPECT_EQ(Rgb(kOutline), PixelAt(window.Get(), 21, 60));
	window->Unlock();

	// A disabled default button ignores Enter.
	window->Lock();
	cancel->SetEnabled(false);
	window->Unlock();
	PostKey(window.Get(), "\n");
	Settle(window.Get());
	EXPECT_TRUE(fLog.Take().empty());
}
