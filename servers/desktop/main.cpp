/*
 * Reads the command line into the server's options, then starts the server and runs it. Options
 * come in pairs of name and value, and the first bad one ends the program before a server is made.
 * The exit status is 2 for a bad command line, 1 for a failed start and 0 otherwise.
 */
#include "DesktopServer.h"
#include "Log.h"

#include <Status.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

void
Usage(FILE* out)
{
	std::string outputs;
	for (const std::string& name : OutputBackend::Names())
		outputs += (outputs.empty() ? "" : ", ") + name;
	fprintf(out,
		"usage: desktop_server [--screen WIDTHxHEIGHT] [--workspaces N] [--output NAME]\n"
		"Serves the desktop of the boot root $BOOT_ROOT.\n"
		"  --screen      the screen size in pixels (default 1024x768)\n"
		"  --workspaces  the number of workspaces (default: as stored, else 4)\n"
		"  --output      where the desktop is shown: %s (default headless)\n",
		outputs.c_str());
}

bool
ParseSize(const char* text, BRect* frame)
{
	int width;
	int height;
	char end;
	// The extra %c catches trailing text: "1024x768" fills two fields, "1024x768a" three and is
	// refused.
	if (sscanf(text, "%dx%d%c", &width, &height, &end) != 2 || width < 1 || height < 1
		|| width > 16384 || height > 16384)
		return false;
	*frame = BRect(0, 0, width - 1, height - 1);
	return true;
}

bool
ParseCount(const char* text, int32* count)
{
	char* end;
	long value = strtol(text, &end, 10);
	// "4x" stops at the x and fails. A number too large for long comes back as the largest or
	// smallest long, which the range refuses.
	if (*text == '\0' || *end != '\0' || value < 1 || value > kit::protocol::kMaxWorkspaces)
		return false;
	*count = value;
	return true;
}

}	// namespace

int
main(int argc, char** argv)
{
	DesktopServer::Options options;
	for (int i = 1; i < argc; i += 2) {
		const char* option = argv[i];
		const char* value = i + 1 < argc ? argv[i + 1] : NULL;
		// Tested before the value, since help stands alone.
		if (strcmp(option, "--help") == 0) {
			Usage(stdout);
			return 0;
		}
		// Without a value every test below fails, and the last branch reports the option as bad.
		bool good = value != NULL;
		if (good && strcmp(option, "--screen") == 0)
			good = ParseSize(value, &options.frame);
		else if (good && strcmp(option, "--workspaces") == 0)
			good = ParseCount(value, &options.workspaces);
		else if (good && strcmp(option, "--output") == 0)
			options.output = value;
		else
			good = false;
		if (!good) {
			fprintf(stderr, "desktop_server: bad option \"%s\"%s%s\n", option,
				value != NULL ? " " : "", value != NULL ? value : "");
			Usage(stderr);
			return 2;
		}
	}

	DesktopServer server(options);
	std::string error;
	if (server.Init(&error) != B_OK) {
		Log("%s", error.c_str());
		return 1;
	}
	server.Run();
	return 0;
}
