#include "MainWindow.h"

#include "AboutBox.h"
#include "CentreOnScreen.h"
#include "MainView.h"

#include <Bitmap.h>

// A new about window each time, centred on the screen, with its own copy
// of the logo (an empty one when there is none).
void
MainWindow::_ShowAbout(BMessage*)
{
	AboutBox* about = new AboutBox(CentreOnScreen(BRect(0, 0, 400, 400)));
	about->SetBitmap(new BBitmap(mainView->logo));
	about->Show();
	// Shown, the window runs on its own thread: it is locked to be resized.
	if (about->Lock()) {
		about->ResizeBy(1, 2);
		about->Unlock();
	}
}
