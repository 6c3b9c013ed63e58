/*
 * Shows the desktop from an off-screen picture, so that Draw() only copies the updated part.
 * fPixels gives fPainter access to the pixels of fPicture; _Render() changes them, and MouseDown()
 * and ShowWorkspace() then invalidate the same area to bring it to the screen.
 */
#include "DesktopView.h"

#include "IconLayout.h"

namespace tracker {

DesktopView::DesktopView(BRect frame, std::unique_ptr<Desktop> desktop, int32 workspace,
	rgb_color color)
	:
	BView(frame, "desktop", B_FOLLOW_ALL, B_WILL_DRAW),
	fDesktop(std::move(desktop)),
	fPicture(frame.OffsetToCopy(0, 0), B_RGB32),
	fWorkspace(workspace),
	fColor(color)
{
	// Draw() covers every pixel.
	SetViewColor(B_TRANSPARENT_COLOR);
	fPixels.SetTo(&fPicture);
	_Render(NULL);
}

void
DesktopView::_Render(const BRect* update)
{
	if (fPixels.IsValid())
		fPainter.Draw(&fPixels, *fDesktop, fWorkspace, fColor, update);
}

void
DesktopView::Draw(BRect updateRect)
{
	SetDrawingMode(B_OP_COPY);
	DrawBitmap(&fPicture, updateRect, updateRect);
}

void
DesktopView::MouseDown(BPoint where)
{
	int32 index = IconAt(fDesktop->Icons(), where);
	int32 previous = fDesktop->Selection();
	if (index == previous)
		return;
	fDesktop->Select(index);
	// Select() has already run, so this repaints the old label plain and the new one selected. -1
	// means no icon and has no box.
	for (int32 changed : { previous, index }) {
		if (changed < 0)
			continue;
		BRect box = fDesktop->Icons()[changed].labelBox;
		_Render(&box);
		Invalidate(box);
	}
}

void
DesktopView::ShowWorkspace(int32 workspace, rgb_color color)
{
	fWorkspace = workspace;
	fColor = color;
	_Render(NULL);
	Invalidate();
}

void
DesktopView::SetDesktopColor(int32 workspace, rgb_color color)
{
	if (workspace == fWorkspace)
		ShowWorkspace(workspace, color);
}

}	// namespace tracker
