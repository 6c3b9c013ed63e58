/*
 * Helpers that let tests draw windows, feed them input and read back what happened.
 * OffscreenWindow draws on the caller's thread and exposes pixels, while RecordingView turns hook
 * calls into EventLog lines. PostMouse() and PostKey() queue input for a running window, and
 * Settle() must follow before the log is read.
 */
#include "WindowTesting.h"

#include <AppDefs.h>
#include <Message.h>
#include <Messenger.h>

#include <WindowAccess.h>

#include <cstdio>

OffscreenWindow::OffscreenWindow(BRect frame, window_type type, uint32 flags)
	:
	fWindow(new BWindow(frame, "offscreen", type, flags))
{
}

OffscreenWindow::~OffscreenWindow()
{
	// Quit() deletes the window and needs its lock, which the thread that made this unshown window
	// still holds.
	fWindow->Quit();
}

void
OffscreenWindow::Update()
{
	kit::WindowAccess::DrawPending(fWindow);
}

uint32
OffscreenWindow::At(int32 x, int32 y) const
{
	return kit::WindowAccess::Buffer(fWindow).PixelAt(x, y) & 0x00ffffffu;
}

std::string
OffscreenWindow::Picture(const std::vector<std::pair<rgb_color, char>>& letters,
	BRect area) const
{
	std::string picture;
	// The right and bottom edges are included: an area of 0,0 to 1,1 gives two rows of two
	// letters, each ended by a newline.
	for (int32 y = (int32)area.top; y <= (int32)area.bottom; y++) {
		for (int32 x = (int32)area.left; x <= (int32)area.right; x++) {
			char letter = '?';
			for (const auto& entry : letters) {
				// The search does not stop at a match, so with duplicate colours the last entry
				// wins.
				if (At(x, y) == Rgb(entry.first))
					letter = entry.second;
			}
			picture += letter;
		}
		picture += '\n';
	}
	return picture;
}

uint32
Rgb(rgb_color c)
{
	// Red 0x12, green 0x34 and blue 0x56 give 0x123456. Alpha is left out to match At().
	return ((uint32)c.red << 16) | ((uint32)c.green << 8) | c.blue;
}

DrawingView::DrawingView(BRect frame, const char* name, rgb_color viewColor,
	std::function<void(BView*, BRect)> draw, uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	fDraw(draw)
{
	SetViewColor(viewColor);
}

void
DrawingView::Draw(BRect updateRect)
{
	updates.push_back(updateRect);
	if (fDraw)
		fDraw(this, updateRect);
}

void
EventLog::Add(const std::string& line)
{
	std::lock_guard<std::mutex> guard(fLock);
	fLines.push_back(line);
}

std::vector<std::string>
EventLog::Take()
{
	std::lock_guard<std::mutex> guard(fLock);
	std::vector<std::string> lines;
	// Swapping under the lock empties the log, so each line is handed out once.
	lines.swap(fLines);
	return lines;
}

std::string
Point(BPoint point)
{
	char text[64];
	// %g prints whole coordinates without decimals, so 5.0 becomes "5".
	snprintf(text, sizeof(text), "%g,%g", point.x, point.y);
	return text;
}

RecordingView::RecordingView(BRect frame, const char* name, EventLog* log, uint32 flags)
	:
	BView(frame, name, B_FOLLOW_NONE, flags),
	fLog(log)
{
}

void
RecordingView::MouseDown(BPoint where)
{
	if (onMouseDown)
		onMouseDown(this);
	fLog->Add(std::string(Name()) + ":down " + Point(where));
}

void
RecordingView::MouseUp(BPoint where)
{
	fLog->Add(std::string(Name()) + ":up " + Point(where));
}

void
RecordingView::MouseMoved(BPoint where, uint32 transit, const BMessage*)
{
	// Indexed by the transit code, so the order must follow B_ENTERED_VIEW (0) to B_OUTSIDE_VIEW
	// (3).
	static const char* kTransits[] = { "entered", "inside", "exited", "outside" };
	fLog->Add(std::string(Name()) + ":" + kTransits[transit] + " " + Point(where));
}

void
RecordingView::KeyDown(const char* bytes, int32 numBytes)
{
	fLog->Add(std::string(Name()) + ":key " + std::string(bytes, numBytes));
	BView::KeyDown(bytes, numBytes);
}

void
RecordingView::KeyUp(const char* bytes, int32 numBytes)
{
	fLog->Add(std::string(Name()) + ":key up " + std::string(bytes, numBytes));
}

void
RecordingView::MakeFocus(bool focus)
{
	// Logged before the base class runs, which puts this line ahead of the old focus view's
	// ":unfocus".
	fLog->Add(std::string(Name()) + (focus ? ":focus" : ":unfocus"));
	BView::MakeFocus(focus);
}

void
RecordingView::WindowActivated(bool active)
{
	if (logActivation)
		fLog->Add(std::string(Name()) + (active ? ":active" : ":inactive"));
}

void
RecordingView::FrameResized(float width, float height)
{
	fLog->Add(std::string(Name()) + ":resized " + Point(BPoint(width, height)));
}

void
RecordingView::Pulse()
{
	fLog->Add(std::string(Name()) + ":pulse");
}

void
Settle(BWindow* window)
{
	BMessenger messenger(window);
	BMessage reply;
	// Sent synchronously: the reply comes only after the messages queued earlier have been
	// handled.
	messenger.SendMessage('stle', &reply);
	if (window->Lock()) {
		kit::WindowAccess::DrawPending(window);
		window->Unlock();
	}
	// A second round trip covers messages that the drawing caused.
	messenger.SendMessage('stle', &reply);
}

void
PostMouse(BWindow* window, uint32 what, BPoint where, uint32 buttons, int32 transit,
	int32 clicks)
{
	BMessage message(what);
	message.AddInt64("when", system_time());
	message.AddPoint("where", where);
	// If the window cannot be locked, the unconverted point is sent.
	BPoint onScreen = where;
	if (window->Lock()) {
		onScreen = window->ConvertToScreen(where);
		window->Unlock();
	}
	message.AddPoint("screen_where", onScreen);
	message.AddInt32("buttons", (int32)buttons);
	message.AddInt32("modifiers", 0);
	if (what == B_MOUSE_DOWN)
		message.AddInt32("clicks", clicks);
	if (what == B_MOUSE_MOVED)
		message.AddInt32("be:transit", transit);
	window->PostMessage(&message);
}

void
PostKey(BWindow* window, const char* bytes, uint32 modifiers, bool down)
{
	BMessage message(down ? B_KEY_DOWN : B_KEY_UP);
	message.AddInt64("when", system_time());
	message.AddInt32("key", 0);
	message.AddInt32("modifiers", (int32)modifiers);
	message.AddInt8("byte", (int8)bytes[0]);
	message.AddString("bytes", bytes);
	// Going through uint8 avoids a negative value: byte 0xC3 becomes 195, not -61.
	message.AddInt32("raw_char", (int32)(uint8)bytes[0]);
	window->PostMessage(&message);
}
