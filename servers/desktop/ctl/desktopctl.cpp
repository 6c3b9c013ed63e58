// desktopctl: scripted requests to the desktop server of $BOOT_ROOT.

#include <Message.h>

#include <ServerProtocol.h>

#include <stdio.h>
#include <string.h>

#include "DeskbarCommand.h"
#include "Requests.h"
#include "WindowCommands.h"

#include <nlohmann/json.hpp>

using namespace kit::protocol;
using json = nlohmann::ordered_json;

namespace {

// One row of the command table. The counts let main refuse a wrong number of arguments, so the
// functions can read their required ones without checking.
struct Command {
	const char* name;
	const char* arguments;
	int argumentCount;
	// Arguments that may follow the required ones.
	int optionalCount;
	const char* help;
	// Gets what follows the command name, ended by argv's own NULL, and returns the exit status of
	// the process.
	int (*run)(char** arguments);
};

// Declared ahead because the table below takes their addresses.
int State(char** arguments);
int Workspace(char** arguments);
int DesktopColor(char** arguments);

// Serves dispatch, the help listing and the usage line of a single command, so a new command needs
// just a row here. The counts must match what the function reads: click, with 2 and 2, accepts two
// to four arguments.
const Command kCommands[] = {
	{ "state", "", 0, 0, "print the desktop's state as one JSON object", State },
	{ "workspace", "N", 1, 0, "make workspace N the current one", Workspace },
	{ "desktop-color", "N R G B", 4, 0, "set and keep the desktop colour of workspace N",
		DesktopColor },
	{ "screenshot", "FILE.png [--cursor]", 1, 1,
		"write the screen (with the cursor if asked) as a PNG file", Screenshot },
	{ "click", "X Y [--secondary] [--double]", 2, 2,
		"click at a screen point (the secondary button, twice)", Click },
	{ "move", "X Y", 2, 0, "move the pointer to a screen point", MovePointer },
	{ "drag", "X Y TO_X TO_Y", 4, 0, "press at a point, move to another, release", Drag },
	{ "key", "NAME", 1, 0, "press and release a key: a character or one of the names below",
		Key },
	{ "type", "TEXT", 1, 0, "type the text into the active window", Type },
	{ "close", "TITLE", 1, 0, "do what the close box of the window with that title does",
		CloseWindow },
	{ "wait-idle", "", 0, 0, "return when every window has drawn what it was asked to",
		WaitIdle },
	{ "deskbar", "", 0, 0,
		"print the Deskbar's location, expansion and tray items as one JSON object",
		DeskbarState },
};

void
Usage(FILE* out)
{
	fprintf(out, "usage: desktopctl COMMAND [ARGUMENTS]\n"
		"Talks to the desktop server of the boot root $BOOT_ROOT.\n");
	for (const Command& command : kCommands) {
		// Joined first so that the padding applies to name and arguments as one column; a longer
		// text is not cut, it pushes its help to the right.
		std::string line = std::string(command.name) + " " + command.arguments;
		fprintf(out, "  %-32s %s\n", line.c_str(), command.help);
	}
	fprintf(out, "Key names: %s\n", KeyNamesHelp().c_str());
}

std::string
HexColor(rgb_color color)
{
	// Six hex digits and the closing zero take seven bytes. Red 255, green 203, blue 0 gives
	// "ffcb00".
	char text[8];
	snprintf(text, sizeof(text), "%02x%02x%02x", color.red, color.green, color.blue);
	return text;
}

// Collects three replies, for the screen, the applications and the windows, and prints at the very
// end. If one request fails, Ask has already said why and stdout stays empty.
int
State(char** arguments)
{
	BMessage screen;
	BMessage apps;
	int result = Ask(BMessage(kGetScreen), &screen);
	if (result == kExitOK)
		result = Ask(BMessage(kGetAppList), &apps);
	if (result != kExitOK)
		return result;

	json state;
	// Fields missing from a reply fall back to the defaults given here instead of failing the
	// command.
	BRect frame = screen.GetRect(kFieldScreen, BRect());
	state["screen"] = { { "left", (int)frame.left }, { "top", (int)frame.top },
		{ "right", (int)frame.right }, { "bottom", (int)frame.bottom } };
	int32 count = screen.GetInt32(kFieldWorkspaces, 0);
	state["workspaces"] = count;
	state["current_workspace"] = screen.GetInt32(kFieldCurrent, 0);
	json desktopColors = json::array();
	rgb_color color;
	// Three numbers in braces become a JSON array, one per workspace entry in the reply's order.
	for (int32 i = 0; screen.FindColor(kFieldDesktopColor, i, &color) == B_OK; i++)
		desktopColors.push_back({ color.red, color.green, color.blue });
	state["desktop_colors"] = desktopColors;
	json windowColors = json::object();
	for (const WindowColorEntry& entry : kWindowColors) {
		// A colour that the reply lacks is left out of the object rather than shown with the
		// previous entry's value.
		if (screen.FindColor(entry.name, &color) == B_OK)
			windowColors[entry.name] = HexColor(color);
	}
	state["window_colors"] = windowColors;
	state["decor"] = screen.GetInt32(kFieldDecor, 0);
	json list = json::array();
	int32 team;
	for (int32 i = 0; apps.FindInt32(kFieldTeam, i, &team) == B_OK; i++) {
		// Pairs that begin with a string make a JSON object, unlike the bare numbers of the
		// colours above.
		list.push_back({ { "signature", apps.GetString(kFieldSignature, i, "") },
			{ "team", team } });
	}
	state["apps"] = list;
	result = AddWindows(state);
	if (result != kExitOK)
		return result;
	printf("%s\n", state.dump(2).c_str());
	return kExitOK;
}

int
Workspace(char** arguments)
{
	long workspace;
	// Workspaces count from 0, so kMaxWorkspaces itself is refused. The limit is the protocol's
	// maximum, not the count that the server reports.
	if (!ParseInteger(arguments[0], 0, kMaxWorkspaces - 1, &workspace)) {
		fprintf(stderr, "desktopctl: \"%s\" is no workspace number\n", arguments[0]);
		return kExitUsage;
	}
	BMessage request(kActivateWorkspace);
	request.AddInt32(kFieldWorkspace, workspace);
	return Ask(request, NULL);
}

int
DesktopColor(char** arguments)
{
	long workspace;
	if (!ParseInteger(arguments[0], 0, kMaxWorkspaces - 1, &workspace)) {
		fprintf(stderr, "desktopctl: \"%s\" is no workspace number\n", arguments[0]);
		return kExitUsage;
	}
	long components[3];
	// All three components are checked before the request is built, so a bad one changes nothing.
	// Both 256 and "ff" are refused, as the parser reads decimal only.
	for (int i = 0; i < 3; i++) {
		if (!ParseInteger(arguments[1 + i], 0, 255, &components[i])) {
			fprintf(stderr, "desktopctl: \"%s\" is no colour component (0 to 255)\n",
				arguments[1 + i]);
			return kExitUsage;
		}
	}
	BMessage request(kSetDesktopColor);
	request.AddInt32(kFieldWorkspace, workspace);
	request.AddColor(kFieldColor, make_color(components[0], components[1], components[2]));
	// Asks for the "keep" part that the help text promises.
	request.AddBool(kFieldStick, true);
	return Ask(request, NULL);
}

}	// namespace

int
main(int argc, char** argv)
{
	// A missing command is an error, so the help goes to stderr with kExitUsage; help that was
	// asked for goes to stdout and succeeds.
	if (argc < 2) {
		Usage(stderr);
		return kExitUsage;
	}
	if (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "help") == 0) {
		Usage(stdout);
		return kExitOK;
	}
	for (const Command& command : kCommands) {
		if (strcmp(argv[1], command.name) != 0)
			continue;
		// Two entries of argv are the program and the command. "screenshot a.png --cursor" has
		// argc 4, hence two arguments, within the one to two allowed.
		if (argc - 2 < command.argumentCount
			|| argc - 2 > command.argumentCount + command.optionalCount) {
			fprintf(stderr, "usage: desktopctl %s %s\n", command.name, command.arguments);
			return kExitUsage;
		}
		return command.run(argv + 2);
	}
	fprintf(stderr, "desktopctl: unknown command \"%s\"\n", argv[1]);
	Usage(stderr);
	return kExitUsage;
}
