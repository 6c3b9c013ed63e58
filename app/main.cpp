/*
 * Builds the application, runs its message loop, and waits for theme threads on leaving.
 */
#include "DravellApp.h"

int
main(int argc, char** argv)
{
	DravellApp app(argc, argv);
	app.Run();
	return 0;
}
