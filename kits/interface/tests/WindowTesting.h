#ifndef WINDOW_TESTING_H
#define WINDOW_TESTING_H

#include <View.h>
#include <Window.h>

#include "TempBootRoot.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Windows drawn without a desktop server, for pixel tests on the test's
// own thread: the window is never shown, so the thread that made it keeps
// its lock, and Update() runs the update pass here.
class OffscreenWindow {
public:
	explicit OffscreenWindow(BRect frame = BRect(100, 100, 139, 129),
		window_type type = B_TITLED_WINDOW, uint32 flags = 0);
	~OffscreenWindow();

	BWindow* operator->() const { return fWindow; }
	BWindow* Get() const { return fWindow; }

	void Update();
	// The pixel's colour, alpha ignored, as 0xRRGGBB.
	uint32 At(int32 x, int32 y) const;
	// The window's pixels in the rectangle, row by row, each as the letter
	// of its colour ('?' for any other).
	std::string Picture(const std::vector<std::pair<rgb_color, char>>& letters,
		BRect area) const;

private:
	TempBootRoot fRoot;
	BWindow* fWindow;
};

uint32 Rgb(rgb_color c);

// A window whose thread runs, quit at the end.
class RunningWindow {
public:
	explicit RunningWindow(BWindow* window) : fWindow(window) {}
	~RunningWindow()
	{
		if (fWindow->Lock())
			fWindow->Quit();
	}

	RunningWindow(const RunningWindow&) = delete;
	RunningWindow& operator=(const RunningWindow&) = delete;

	BWindow* operator->() const { return fWindow; }
	BWindow* Get() const { return fWindow; }

private:
	BWindow* fWindow;
};

// A view whose Draw() runs a given function and records its update
// rectangles.
class DrawingView : public BView {
public:
	DrawingView(BRect frame, const char* name, rgb_color viewColor,
		std::function<void(BView*, BRect)> draw = nullptr,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);

	void Draw(BRect updateRect) override;

	std::vector<BRect> updates;

private:
	std::function<void(BView*, BRect)> fDraw;
};

// Lines written by several threads, read by the test.
class EventLog {
public:
	void Add(const std::string& line);
	std::vector<std::string> Take();

private:
	std::mutex fLock;
	std::vector<std::string> fLines;
};

// A view that writes its mouse, key, focus and activation hooks into a log
// as "name:event ...", points in its own coordinates.
class RecordingView : public BView {
public:
	RecordingView(BRect frame, const char* name, EventLog* log,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);

	void MouseDown(BPoint where) override;
	void MouseUp(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void KeyUp(const char* bytes, int32 numBytes) override;
	void MakeFocus(bool focus = true) override;
	void WindowActivated(bool active) override;
	void FrameResized(float width, float height) override;
	void Pulse() override;

	// Runs inside MouseDown() before it is logged.
	std::function<void(RecordingView*)> onMouseDown;
	// Activation comes when the window shows, unasked; logged on request.
	bool logActivation = false;

private:
	EventLog* fLog;
};

// Waits until the window has handled everything posted to it before, has
// drawn (and shown itself, if it was to), and has handled what that made
// the desktop send it.
void Settle(BWindow* window);

// Mouse and key messages as the desktop sends them; `where` in window
// coordinates.
void PostMouse(BWindow* window, uint32 what, BPoint where, uint32 buttons,
	int32 transit = B_INSIDE_VIEW, int32 clicks = 1);
void PostKey(BWindow* window, const char* bytes, uint32 modifiers = 0, bool down = true);

std::string Point(BPoint point);

#endif
