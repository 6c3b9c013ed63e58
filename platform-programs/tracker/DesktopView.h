#ifndef TRACKER_DESKTOP_VIEW_H
#define TRACKER_DESKTOP_VIEW_H

#include "Desktop.h"
#include "DesktopPainter.h"

#include <Bitmap.h>
#include <View.h>

#include <PixelBuffer.h>

#include <memory>

namespace tracker {

// The whole screen as the desktop: the current workspace drawn once into a
// picture of the screen, which Draw() copies out. The picture is drawn
// anew when the workspace or its colour changes, and in part when the
// selection moves.
class DesktopView : public BView {
public:
	DesktopView(BRect frame, std::unique_ptr<Desktop> desktop, int32 workspace,
		rgb_color color);

	virtual void Draw(BRect updateRect);
	// A click selects the icon under it, or nothing; a double click does
	// the same, as the desktop opens no folders.
	virtual void MouseDown(BPoint where);

	void ShowWorkspace(int32 workspace, rgb_color color);
	void SetDesktopColor(int32 workspace, rgb_color color);

	int32 Workspace() const { return fWorkspace; }
	const Desktop& Model() const { return *fDesktop; }

private:
	void _Render(const BRect* update);

	std::unique_ptr<Desktop> fDesktop;
	DesktopPainter fPainter;
	BBitmap fPicture;
	kit::PixelBuffer fPixels;
	int32 fWorkspace;
	rgb_color fColor;
};

}	// namespace tracker

#endif
