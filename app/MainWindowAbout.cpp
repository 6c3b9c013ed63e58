#include "MainWindow.h"

#include "AboutBox.h"
#include "MainView.h"

#include <Bitmap.h>
#include <Screen.h>

// A new about window each time, centred on the screen, with its own copy
// of the logo (an empty one when there is none).
void
MainWindow::_ShowAbout(BMessage*)
{
	BRect frame(0, 0, 400, 400);
	BRect screenFrame;
	{
		BScreen screen(B_MAIN_SCREEN_ID);
		screenFrame = screen.Frame();
	}
	double dx = 0.5 * (screenFrame.right - screenFrame.left) - 0.5 * (frame.right - frame.left);
	double dy = 0.5 * (screenFrame.bottom - screenFrame.top) - 0.5 * (frame.bottom - frame.top);
	frame.OffsetBy((float)(int32)dx, (float)(int32)dy);

	AboutBox* about = new AboutBox(frame);
	about->SetBitmap(new BBitmap(mainView->logo));
	about->Show();
	// Shown, the window runs on its own thread: it is locked to be resized.
	if (about->Lock()) {
		about->ResizeBy(1, 2);
		about->Unlock();
	}
}
