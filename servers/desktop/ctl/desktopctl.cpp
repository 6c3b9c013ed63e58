// desktopctl: scripted requests to the desktop server of $BOOT_ROOT.

#include <Message.h>

#include <BootRoot.h>
#include <ServerLink.h>
#include <ServerProtocol.h>
#include <Status.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <nlohmann/json.hpp>

using namespace kit::protocol;
using json = nlohmann::ordered_json;

namespace {

enum {
	kExitOK = 0,
	kExitFailed = 1,
	kExitUsage = 2
};

struct Command {
	const char* name;
	const char* arguments;
	int argumentCount;
	const char* help;
	int (*run)(char** arguments);
};

int State(char** arguments);
int Workspace(char** arguments);
int DesktopColor(char** arguments);

const Command kCommands[] = {
	{ "state", "", 0, "print the desktop's state as one JSON object", State },
	{ "workspace", "N", 1, "make workspace N the current one", Workspace },
	{ "desktop-color", "N R G B", 4, "set and keep the desktop colour of workspace N",
		DesktopColor },
};

void
Usage(FILE* out)
{
	fprintf(out, "usage: desktopctl COMMAND [ARGUMENTS]\n"
		"Talks to the desktop server of the boot root $BOOT_ROOT.\n");
	for (const Command& command : kCommands) {
		std::string line = std::string(command.name) + " " + command.arguments;
		fprintf(out, "  %-24s %s\n", line.c_str(), command.help);
	}
}

bool
ParseInteger(const char* text, long low, long high, long* value)
{
	char* end;
	errno = 0;
	long parsed = strtol(text, &end, 10);
	if (text[0] == '\0' || *end != '\0' || errno != 0 || parsed < low || parsed > high)
		return false;
	*value = parsed;
	return true;
}

// Sends a request; on failure says why and gives the exit status.
int
Ask(const BMessage& request, BMessage* reply)
{
	status_t status = kit::ServerLink::Default().Request(request, reply);
	if (status == B_OK)
		return kExitOK;
	if (status == B_NO_INIT) {
		fprintf(stderr, "desktopctl: no desktop server serves the boot root %s\n",
			kit::BootRoot().c_str());
	} else
		fprintf(stderr, "desktopctl: the desktop server refused: %s\n", kit::StatusText(status));
	return kExitFailed;
}

std::string
HexColor(rgb_color color)
{
	char text[8];
	snprintf(text, sizeof(text), "%02x%02x%02x", color.red, color.green, color.blue);
	return text;
}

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
	BRect frame = screen.GetRect(kFieldScreen, BRect());
	state["screen"] = { { "left", (int)frame.left }, { "top", (int)frame.top },
		{ "right", (int)frame.right }, { "bottom", (int)frame.bottom } };
	int32 count = screen.GetInt32(kFieldWorkspaces, 0);
	state["workspaces"] = count;
	state["current_workspace"] = screen.GetInt32(kFieldCurrent, 0);
	json desktopColors = json::array();
	rgb_color color;
	for (int32 i = 0; screen.FindColor(kFieldDesktopColor, i, &color) == B_OK; i++)
		desktopColors.push_back({ color.red, color.green, color.blue });
	state["desktop_colors"] = desktopColors;
	json windowColors = json::object();
	for (const WindowColorEntry& entry : kWindowColors) {
		if (screen.FindColor(entry.name, &color) == B_OK)
			windowColors[entry.name] = HexColor(color);
	}
	state["window_colors"] = windowColors;
	state["decor"] = screen.GetInt32(kFieldDecor, 0);
	json list = json::array();
	int32 team;
	for (int32 i = 0; apps.FindInt32(kFieldTeam, i, &team) == B_OK; i++) {
		list.push_back({ { "signature", apps.GetString(kFieldSignature, i, "") },
			{ "team", team } });
	}
	state["apps"] = list;
	printf("%s\n", state.dump(2).c_str());
	return kExitOK;
}

int
Workspace(char** arguments)
{
	long workspace;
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
	request.AddBool(kFieldStick, true);
	return Ask(request, NULL);
}

}	// namespace

int
main(int argc, char** argv)
{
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
		if (argc - 2 != command.argumentCount) {
			fprintf(stderr, "usage: desktopctl %s %s\n", command.name, command.arguments);
			return kExitUsage;
		}
		return command.run(argv + 2);
	}
	fprintf(stderr, "desktopctl: unknown command \"%s\"\n", argv[1]);
	Usage(stderr);
	return kExitUsage;
}
