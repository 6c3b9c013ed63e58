// desktop-session: the desktop in one command.
//
//   desktop-session [--root DIR] [--headless] [--no-dravell]
//
// Makes the boot root ready (a complete default system where parts are
// missing; the installed programs brought up to the build), starts the
// desktop server, runs the user boot script, starts Tracker, the Deskbar
// and Dravell, and stops them all when the server ends or on Ctrl-C.

#include "BuildTree.h"
#include "Session.h"

#include <Directory.h>

#include <BootRoot.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

void
Usage(FILE* out)
{
	fprintf(out,
		"usage: desktop-session [--root DIR] [--headless] [--no-dravell]\n"
		"Starts the desktop of a boot root, made complete where parts are missing.\n"
		"  --root DIR    the boot root (default: $BOOT_ROOT, else %s)\n"
		"  --headless    show the desktop nowhere (default when there is no display)\n"
		"  --no-dravell  leave Dravell out\n",
		kit::DefaultBootRoot().c_str());
}

}	// namespace

int
main(int argc, char** argv)
{
	session::Session::Options options;
	const char* root = NULL;
	for (int i = 1; i < argc; i++) {
		if (strcmp(argv[i], "--help") == 0) {
			Usage(stdout);
			return 0;
		} else if (strcmp(argv[i], "--root") == 0 && i + 1 < argc)
			root = argv[++i];
		else if (strcmp(argv[i], "--headless") == 0)
			options.headless = true;
		else if (strcmp(argv[i], "--no-dravell") == 0)
			options.dravell = false;
		else {
			fprintf(stderr, "desktop-session: bad option \"%s\"\n", argv[i]);
			Usage(stderr);
			return 2;
		}
	}
	if (root != NULL)
		setenv("BOOT_ROOT", root, 1);
	options.bootRoot = kit::BootRoot();
	setenv("BOOT_ROOT", options.bootRoot.c_str(), 1);
	if (create_directory(options.bootRoot.c_str(), 0755) != B_OK) {
		fprintf(stderr, "desktop-session: cannot make the boot root %s\n",
			options.bootRoot.c_str());
		return 1;
	}

	bool display = getenv("DISPLAY") != NULL || getenv("WAYLAND_DISPLAY") != NULL;
	if (!display && !options.headless) {
		fprintf(stderr, "desktop-session: no display (neither DISPLAY nor WAYLAND_DISPLAY is "
			"set); running headless\n");
		options.headless = true;
	}
	return session::Session(options, session::OwnBuildTree()).Run();
}
