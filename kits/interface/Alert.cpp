/*
 * Builds a modal window with an icon, a text and up to three buttons, and delivers the index of
 * the button pressed. A click or a bound key ends in a kButtonPressed message, which
 * MessageReceived() passes to _Answer(); that tells the invoker, finishes the shared state and
 * quits the window. The state is held by a shared pointer because the window deletes itself on its
 * own thread while the thread in Go() still needs the result. The alert must not be used after it
 * has been answered.
 */
#include <Alert.h>

#include <Button.h>
#include <Invoker.h>
#include <Message.h>
#include <Screen.h>
#include <TextView.h>

#include <AlertView.h>
#include <ControlLook.h>
#include <ModalWait.h>

#include <ctype.h>
#include <math.h>

#include <algorithm>

namespace {

const uint32 kButtonPressed = 'alBT';
const float kMargin = 10;
const float kWidth = 360;
const float kMinimumButtonWidth = 75;
// Added to the width of a label to give the width its button needs.
const float kLabelRoom = 20;
const float kButtonGap = 10;
// Replaces kButtonGap between the first and second button under B_OFFSET_SPACING.
const float kOffsetGap = 36;

}	// namespace

BAlert::BAlert(const char* title, const char* text, const char* button1, const char* button2,
	const char* button3, button_width width, alert_type type)
	:
	BAlert(title, text, button1, button2, button3, width, B_EVEN_SPACING, type)
{
}

BAlert::BAlert(const char* title, const char* text, const char* button1, const char* button2,
	const char* button3, button_width width, button_spacing spacing, alert_type type)
	:
	BWindow(BRect(0, 0, kWidth - 1, 99), title, B_MODAL_WINDOW,
		B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_CLOSABLE | B_NOT_MINIMIZABLE),
	fState(std::make_shared<kit::AlertState>()),
	fTextView(NULL),
	fButtons{ NULL, NULL, NULL },
	fShortcuts{ 0, 0, 0 },
	fButtonCount(0),
	fType(type),
	fInvoker(NULL)
{
	const char* labels[3] = { button1, button2, button3 };
	_Init(text, labels, width, spacing, type);
}

// Text and icon at the top, the buttons below them from the right; the
// window grows when the buttons need more room.
void
BAlert::_Init(const char* text, const char* const labels[3], button_width width,
	button_spacing spacing, alert_type type)
{
	// Labels after a missing one are not shown.
	while (fButtonCount < 3 && labels[fButtonCount] != NULL)
		fButtonCount++;

	float widths[3] = { 0, 0, 0 };
	float widest = 0;
	for (int32 i = 0; i < fButtonCount; i++) {
		// A label 41.3 pixels wide needs 42 + 20 = 62, which B_WIDTH_AS_USUAL then raises to 75.
		widths[i] = ceilf(be_plain_font->StringWidth(labels[i])) + kLabelRoom;
		widest = std::max(widest, widths[i]);
	}
	float total = 0;
	for (int32 i = 0; i < fButtonCount; i++) {
		if (width == B_WIDTH_AS_USUAL)
			widths[i] = std::max(widths[i], kMinimumButtonWidth);
		else if (width == B_WIDTH_FROM_WIDEST)
			widths[i] = widest;
		total += widths[i];
		// The gap added at i lies between buttons i - 1 and i, so the wide one comes at i == 1.
		// Three buttons of 75 with offset spacing take 75 + 36 + 75 + 10 + 75 = 271.
		if (i > 0)
			total += i == 1 && spacing == B_OFFSET_SPACING ? kOffsetGap : kButtonGap;
	}
	float textLeft = type == B_EMPTY_ALERT ? kMargin : kit::AlertView::kIconRoom;
	// With an icon, those 271 pixels give 60 + 271 + 10 = 341, so the window keeps its 360. It
	// only grows beyond that.
	float windowWidth = std::max(kWidth, textLeft + total + kMargin);

	BRect textFrame(textLeft, kMargin, windowWidth - kMargin - 1, kMargin + 20);
	fTextView = new BTextView(textFrame, "_tv_", textFrame.OffsetToCopy(0, 0),
		B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW);
	fTextView->MakeEditable(false);
	fTextView->MakeSelectable(false);
	fTextView->SetViewColor(kit::look::kPanel);
	fTextView->SetText(text);
	// Measured after the text is set in a view of the final width, since the wrapping decides the
	// number of lines. The frame's height until here is provisional.
	float textHeight = fTextView->TextHeight(0, fTextView->CountLines() - 1);
	fTextView->ResizeTo(textFrame.Width(), textHeight - 1);
	fTextView->SetTextRect(BRect(0, 0, textFrame.Width(), textHeight - 1));

	float contentBottom = kMargin + textHeight;
	if (type != B_EMPTY_ALERT)
		contentBottom = std::max(contentBottom, kMargin + 32);
	float buttonTop = contentBottom + 12;
	float buttonHeight = 0;
	float right = windowWidth - kMargin;
	// Goes from the last button to the first, with `right` one past the right edge of the next
	// one. In the example above the buttons cover 275 to 349, 190 to 264 and 79 to 153.
	for (int32 i = fButtonCount - 1; i >= 0; i--) {
		BMessage* message = new BMessage(kButtonPressed);
		message->AddInt32("which", i);
		BButton* button = new BButton(BRect(right - widths[i], buttonTop, right - 1,
			buttonTop + 20), labels[i], labels[i], message);
		float preferredWidth;
		// Only the height is taken from the button; its width was settled above.
		button->GetPreferredSize(&preferredWidth, &buttonHeight);
		button->ResizeTo(widths[i] - 1, buttonHeight);
		fButtons[i] = button;
		right -= widths[i] + (i == 1 && spacing == B_OFFSET_SPACING ? kOffsetGap : kButtonGap);
	}
	float windowHeight = buttonTop + buttonHeight + 1 + kMargin;

	// Comes before the background is made, which takes its frame from Bounds().
	ResizeTo(windowWidth - 1, windowHeight - 1);
	kit::AlertView* background = new kit::AlertView(Bounds(), type);
	AddChild(background);
	background->AddChild(fTextView);
	for (int32 i = 0; i < fButtonCount; i++)
		background->AddChild(fButtons[i]);
	if (fButtonCount > 0)
		fButtons[fButtonCount - 1]->MakeDefault(true);

	// Without a valid screen frame the position is worked out for 1024 by 768.
	BRect screen = BScreen(this).Frame();
	if (!screen.IsValid())
		screen = BRect(0, 0, 1023, 767);
	MoveTo(screen.left + floorf((screen.Width() - Bounds().Width()) / 2),
		screen.top + floorf((screen.Height() - Bounds().Height()) * 0.4f));
}

BAlert::~BAlert()
{
	// Never answered (quit with its application): the waiter hears -1.
	fState->done.Finish(-1);
	// Still NULL if no invoker was given, which delete accepts.
	delete fInvoker;
}

// An index without a button is ignored. A key of 0 leaves the button without a shortcut.
void
BAlert::SetShortcut(int32 index, char key)
{
	if (index >= 0 && index < fButtonCount)
		fShortcuts[index] = key;
}

char
BAlert::Shortcut(int32 index) const
{
	return index >= 0 && index < fButtonCount ? fShortcuts[index] : 0;
}

BButton*
BAlert::ButtonAt(int32 index) const
{
	return index >= 0 && index < fButtonCount ? fButtons[index] : NULL;
}

BTextView*
BAlert::TextView() const
{
	return fTextView;
}

alert_type
BAlert::Type() const
{
	return fType;
}

thread_id
BAlert::Run()
{
	// Copied before the thread starts: the alert may be answered and deleted before BWindow::Run()
	// returns here, so the members cannot be touched afterwards.
	std::shared_ptr<kit::AlertState> state = fState;
	thread_id thread = BWindow::Run();
	state->thread = thread;
	return thread;
}

int32
BAlert::Go()
{
	// Keeps the state alive after the window has deleted itself. Waiting for the thread as well
	// ensures that the window is gone on return.
	std::shared_ptr<kit::AlertState> state = fState;
	Show();
	// The waiting window's clicks and keys were meant for it while the
	// alert blocked it: they are dropped, not handled late.
	kit::WaitFilter filter;
	filter.wants = [](const BMessage& message) { return kit::IsBlockableInput(message); };
	filter.take = [](BMessage*) {};
	int32 answer = kit::WaitWhileDrawing(state->done, filter);
	wait_for_thread(state->thread, NULL);
	return answer;
}

status_t
BAlert::Go(BInvoker* invoker)
{
	// Set before Show(), as an answer may come as soon as the window is up.
	fInvoker = invoker;
	Show();
	return B_OK;
}

void
BAlert::_Answer(int32 index)
{
	// The index goes into a copy, leaving the invoker's own message unchanged. Quit() comes last
	// because it destroys the alert.
	if (fInvoker != NULL && fInvoker->Message() != NULL) {
		BMessage answer(*fInvoker->Message());
		answer.AddInt32("which", index);
		fInvoker->Invoke(&answer);
	}
	fState->done.Finish(index);
	Quit();
}

void
BAlert::MessageReceived(BMessage* message)
{
	if (message->what == kButtonPressed) {
		int32 which;
		if (message->FindInt32("which", &which) == B_OK)
			_Answer(which);
		return;
	}
	BWindow::MessageReceived(message);
}

// A key bound to a button presses it wherever the focus is.
void
BAlert::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_KEY_DOWN) {
		const char* bytes = NULL;
		// Only single-byte keys can match, as a shortcut is one char; longer UTF-8 sequences go
		// the normal way.
		if (message->FindString("bytes", &bytes) == B_OK && bytes != NULL && bytes[0] != '\0'
			&& bytes[1] == '\0') {
			for (int32 i = 0; i < fButtonCount; i++) {
				// Letters match in either case. The casts matter because tolower() is undefined
				// for negative values. The key of a disabled button is dispatched normally.
				if (fShortcuts[i] != 0 && tolower((uint8)fShortcuts[i]) == tolower((uint8)bytes[0])
					&& fButtons[i]->IsEnabled()) {
					fButtons[i]->Invoke();
					return;
				}
			}
		}
	}
	BWindow::DispatchMessage(message, handler);
}
