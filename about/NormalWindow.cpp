/*
 * Passes its arguments straight to BWindow and adds no behaviour.
 */
#include "NormalWindow.h"

NormalWindow::NormalWindow(BRect frame, const char* title, window_type type, uint32 flags,
	uint32 workspace)
	:
	BWindow(frame, title, type, flags, workspace)
{
}
