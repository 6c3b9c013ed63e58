/*
 * Shifts a frame by half its size difference from the main screen, in whole pixels; one starting
 * at 0,0 ends up centred.
 */
#include "CentreOnScreen.h"

#include <Screen.h>

BRect
CentreOnScreen(BRect frame)
{
	BRect screenFrame;
	{
		BScreen screen(B_MAIN_SCREEN_ID);
		screenFrame = screen.Frame();
	}
	double dx = 0.5 * (screenFrame.right - screenFrame.left) - 0.5 * (frame.right - frame.left);
	double dy = 0.5 * (screenFrame.bottom - screenFrame.top) - 0.5 * (frame.bottom - frame.top);
	frame.OffsetBy((float)(int32)dx, (float)(int32)dy);
	return frame;
}
