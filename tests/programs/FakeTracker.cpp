// A Tracker for tests: an application of Tracker's signature that runs
// until it is asked to quit. It is installed as Tracker's executable, with
// Tracker's resources attached, so that merging, quitting and launching
// Tracker can be watched.

#include <Application.h>

int
main()
{
	BApplication tracker("application/x-vnd.Be-TRAK");
	tracker.Run();
	return 0;
}
