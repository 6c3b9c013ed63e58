#include "MainWindow.h"

void
MainWindow::_ShowAbout(BMessage* message)
{
	BWindow::MessageReceived(message);
}
