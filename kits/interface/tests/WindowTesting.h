#ifndef WINDOW_TESTING_H
#define WINDOW_TESTING_H

#include <View.h>
#include <Window.h>

#include "TempBootRoot.h"

#include <functional>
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

#endif
