#include "WindowTesting.h"

#include <WindowAccess.h>

OffscreenWindow::OffscreenWindow(BRect frame, window_type type, uint32 flags)
	:
	fWindow(new BWindow(frame, "offscreen", type, flags))
{
}

OffscreenWindow::~OffscreenWindow()
{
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
	for (int32 y = (int32)area.top; y <= (int32)area.bottom; y++) {
		for (int32 x = (int32)area.left; x <= (int32)area.right; x++) {
			char letter = '?';
			for (const auto& entry : letters) {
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
