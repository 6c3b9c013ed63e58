// Another application for the window tests: one window, titled "Stranger",
// at the frame and in the colour of its arguments, in a process of its own,
// until the server or a signal ends it.
//
//   window_stranger LEFT TOP RIGHT BOTTOM RRGGBB

#include <stdio.h>
#include <stdlib.h>

#include "WindowClient.h"

int
main(int argc, char** argv)
{
	if (argc != 6) {
		fprintf(stderr, "usage: window_stranger LEFT TOP RIGHT BOTTOM RRGGBB\n");
		return 2;
	}
	WindowClient client;
	WindowClient::WindowSetup setup;
	setup.frame = BRect(atof(argv[1]), atof(argv[2]), atof(argv[3]), atof(argv[4]));
	setup.color = (uint32)strtoul(argv[5], NULL, 16);
	setup.title = "Stranger";
	if (client.CreateWindow(setup) <= 0) {
		fprintf(stderr, "window_stranger: no window\n");
		return 1;
	}
	BMessage ignored;
	while (client.IsConnected())
		client.NextEvent(&ignored);
	return 0;
}
