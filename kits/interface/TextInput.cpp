/*
 * Turns keys in the one-line field into control messages: KeyDown() clears fChanged, edits made by
 * the inherited handling through InsertText() or DeleteText() set it, and a flag found set
 * afterwards sends the modification message.
 */
#include <TextInput.h>

#include <TextControl.h>
#include <Window.h>

namespace kit {

TextInput::TextInput(BRect frame, BTextControl* control, uint32 flags)
	:
	BTextView(frame, "_input_", BRect(1, 1, frame.Width() - 1, frame.Height() - 1),
		B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, flags),
	fControl(control),
	fChanged(false)
{
	SetWordWrap(false);
}

void
TextInput::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && bytes[0] == B_ENTER) {
		if (fControl->IsEnabled())
			fControl->Invoke();
		return;
	}
	if (numBytes == 1 && bytes[0] == B_TAB) {
		// Passing over BTextView's handler keeps the tab from being handled as text.
		BView::KeyDown(bytes, numBytes);
		return;
	}
	fChanged = false;
	BTextView::KeyDown(bytes, numBytes);
	if (fChanged && fControl->ModificationMessage() != NULL)
		fControl->Invoke(fControl->ModificationMessage());
	fChanged = false;
}

void
TextInput::MakeFocus(bool focus)
{
	BTextView::MakeFocus(focus);
	fControl->Invalidate();
}

void
TextInput::WindowActivated(bool active)
{
	BTextView::WindowActivated(active);
	// The border that the control draws also depends on the window being active.
	fControl->Invalidate();
}

void
TextInput::InsertText(const char* text, int32 length, int32 offset, const text_run_array* runs)
{
	// One line: a line break typed or pasted does not go in.
	for (int32 i = 0; i < length && text[i] != '\0'; i++) {
		// Shortening length ends the loop at the first break, so "ab\ncd" goes in as "ab".
		if (text[i] == '\n')
			length = i;
	}
	if (length <= 0)
		return;
	BTextView::InsertText(text, length, offset, runs);
	fChanged = true;
}

void
TextInput::DeleteText(int32 fromOffset, int32 toOffset)
{
	if (fromOffset >= toOffset)
		return;
	BTextView::DeleteText(fromOffset, toOffset);
	fChanged = true;
}

}	// namespace kit
