/*
 * Runs the Tracker application until its message loop ends.
 */
#include "TrackerApplication.h"

int
main()
{
	tracker::TrackerApplication application;
	application.Run();
	return 0;
}
