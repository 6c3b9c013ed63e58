// The Deskbar: the bar with the tray of replicants (DeskbarApp).

#include "DeskbarApp.h"

int
main()
{
	DeskbarApp app;
	app.Run();
	return 0;
}
