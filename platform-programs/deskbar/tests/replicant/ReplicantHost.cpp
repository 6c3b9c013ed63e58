// ReplicantHost NAME RED GREEN BLUE: puts a TestReplicant of that name and
// colour into the Deskbar, as a program installs its replicant, and prints
// the status of BDeskbar::AddItem. Running it records the program's
// application hint, through which the Deskbar finds libReplicantHost.so.

#include <Application.h>
#include <Deskbar.h>

#include <stdio.h>
#include <stdlib.h>

#include "TestReplicant.h"

int
main(int argc, char** argv)
{
	if (argc != 5) {
		fprintf(stderr, "usage: ReplicantHost NAME RED GREEN BLUE\n");
		return 2;
	}
	BApplication app(TestReplicant::kSignature);
	TestReplicant view(argv[1], make_color(atoi(argv[2]), atoi(argv[3]), atoi(argv[4])));
	status_t status = BDeskbar().AddItem(&view);
	printf("%d\n", (int)status);
	return status == B_OK ? 0 : 1;
}
