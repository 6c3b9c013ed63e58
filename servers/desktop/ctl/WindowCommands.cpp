/*
 * Turns each command's arguments into one or more requests, sent through Ask, whose exit status is
 * passed on. Bad arguments end with kExitUsage before anything is sent. Pointer and key commands
 * are sequences of small steps that stop at the first refusal, while the screenshot and window
 * list unpack a reply.
 */
#include "WindowCommands.h"

#include <ServerProtocol.h>

#include <stdio.h>
#include <string.h>

#include "../input/KeyMap.h"
#include "PngFile.h"
#include "Requests.h"

using namespace kit::protocol;

namespace {

// Indexed by layer minus kLayerDesktop, so the order must follow the protocol's layer values.
const char* const kLayerNames[] = { "desktop", "normal", "floating", "modal", "menu" };

// Reads two entries of the array without looking for its end; the caller must know that both are
// there.
bool
ParsePoint(char** arguments, BPoint* point)
{
	long x;
	long y;
	if (!ParseInteger(arguments[0], -100000, 100000, &x)
		|| !ParseInteger(arguments[1], -100000, 100000, &y)) {
		fprintf(stderr, "desktopctl: \"%s %s\" is no screen point\n", arguments[0],
			arguments[1]);
		return false;
	}
	*point = BPoint(x, y);
	return true;
}

// The buttons are those held at this moment, not a change: a press and its release are two calls,
// the second with 0.
int
Mouse(BPoint where, int32 buttons)
{
	BMessage request(kInjectMouse);
	request.AddPoint(kFieldWhere, where);
	request.AddInt32(kFieldButtons, buttons);
	return Ask(request, NULL);
}

int
KeyStroke(int32 key, const std::string& bytes, int32 modifiers)
{
	// The press goes first; if it is refused, no release follows.
	for (bool down : { true, false }) {
		BMessage request(kInjectKey);
		request.AddInt32(kFieldKey, key);
		request.AddString(kFieldBytes, bytes.c_str());
		request.AddInt32(kFieldModifiers, modifiers);
		request.AddBool(kFieldDown, down);
		int result = Ask(request, NULL);
		if (result != kExitOK)
			return result;
	}
	return kExitOK;
}

// One character of text: the key that types it where there is one, else
// only its bytes.
int
TypeCharacter(const std::string& character)
{
	bool shifted = false;
	// A character of several bytes has no key of its own and goes out as key 0 with its bytes,
	// unshifted.
	int32 key = character.size() == 1 ? KeyMap::KeyForCharacter(character[0], &shifted) : 0;
	return KeyStroke(key, character,
		shifted ? KeyMap::kShiftKey | KeyMap::kLeftShiftKey : 0);
}

}	// namespace

int
Screenshot(char** arguments)
{
	bool cursor = false;
	if (arguments[1] != NULL) {
		if (strcmp(arguments[1], "--cursor") != 0) {
			fprintf(stderr, "desktopctl: unknown option \"%s\"\n", arguments[1]);
			return kExitUsage;
		}
		cursor = true;
	}
	BMessage request(kGetScreenPicture);
	request.AddBool(kFieldCursor, cursor);
	BMessage reply;
	int result = Ask(request, &reply);
	if (result != kExitOK)
		return result;
	int32 width = reply.GetInt32(kFieldWidth, 0);
	int32 height = reply.GetInt32(kFieldHeight, 0);
	int32 bytesPerRow = reply.GetInt32(kFieldBytesPerRow, 0);
	const void* bits;
	ssize_t size;
	// WritePng trusts these numbers, so they are checked here: each row must hold four bytes per
	// pixel and the data all rows. A 640 by 480 picture at 2560 bytes per row needs 1228800 bytes.
	if (reply.FindData(kFieldBits, B_RAW_TYPE, &bits, &size) != B_OK || width <= 0
		|| height <= 0 || bytesPerRow < width * 4 || size < (ssize_t)bytesPerRow * height) {
		fprintf(stderr, "desktopctl: the server sent no picture\n");
		return kExitFailed;
	}
	std::string error;
	if (!WritePng(arguments[0], width, height, bytesPerRow, bits, &error)) {
		fprintf(stderr, "desktopctl: %s\n", error.c_str());
		return kExitFailed;
	}
	return kExitOK;
}

int
Click(char** arguments)
{
	BPoint where;
	if (!ParsePoint(arguments, &where))
		return kExitUsage;
	int32 buttons = 1;
	int clicks = 1;
	for (char** option = arguments + 2; *option != NULL; option++) {
		if (strcmp(*option, "--secondary") == 0)
			buttons = 2;
		else if (strcmp(*option, "--double") == 0)
			clicks = 2;
		else {
			fprintf(stderr, "desktopctl: unknown option \"%s\"\n", *option);
			return kExitUsage;
		}
	}
	// The pointer arrives with no button held before the first press. A double click is five
	// requests: move, press, release, press, release.
	int result = Mouse(where, 0);
	for (int i = 0; i < clicks && result == kExitOK; i++) {
		result = Mouse(where, buttons);
		if (result == kExitOK)
			result = Mouse(where, 0);
	}
	return result;
}

int
MovePointer(char** arguments)
{
	BPoint where;
	if (!ParsePoint(arguments, &where))
		return kExitUsage;
	return Mouse(where, 0);
}

int
Drag(char** arguments)
{
	BPoint from;
	BPoint to;
	if (!ParsePoint(arguments, &from) || !ParsePoint(arguments + 2, &to))
		return kExitUsage;
	// Four steps: arrive, press, move with the button still held, release at the target. Both
	// points were parsed before, so a bad second point presses nothing.
	int result = Mouse(from, 0);
	if (result == kExitOK)
		result = Mouse(from, 1);
	if (result == kExitOK)
		result = Mouse(to, 1);
	if (result == kExitOK)
		result = Mouse(to, 0);
	return result;
}

int
Key(char** arguments)
{
	const char* name = arguments[0];
	// Names are tried before single characters. A character that no key types is refused here,
	// whereas Type would still send its bytes.
	if (const KeyMap::NamedKey* key = KeyMap::FindNamedKey(name))
		return KeyStroke(key->key, key->bytes, 0);
	if (strlen(name) == 1) {
		bool shifted;
		if (KeyMap::KeyForCharacter(name[0], &shifted) != 0)
			return TypeCharacter(name);
	}
	fprintf(stderr, "desktopctl: no key named \"%s\"\n", name);
	return kExitUsage;
}

int
Type(char** arguments)
{
	const char* text = arguments[0];
	for (size_t i = 0; text[i] != '\0';) {
		// One UTF-8 character: a lead byte and its continuation bytes.
		size_t length = 1;
		// The closing zero is no continuation byte, so the loop cannot run past the end. For the
		// bytes c3 a9 the length becomes 2.
		while (((uint8)text[i + length] & 0xc0) == 0x80)
			length++;
		int result = TypeCharacter(std::string(text + i, length));
		if (result != kExitOK)
			return result;
		i += length;
	}
	return kExitOK;
}

int
CloseWindow(char** arguments)
{
	BMessage request(kCloseWindow);
	request.AddString(kFieldTitle, arguments[0]);
	return Ask(request, NULL);
}

int
WaitIdle(char** arguments)
{
	BMessage request(kWaitIdle);
	request.AddInt64(kFieldTimeout, kDefaultIdleTimeout);
	// Waits two seconds longer than the time given to the server, so the server's own answer can
	// arrive before this side gives up.
	return Ask(request, NULL, kDefaultIdleTimeout + 2000000);
}

int
AddWindows(nlohmann::ordered_json& state)
{
	BMessage reply;
	int result = Ask(BMessage(kGetWindows), &reply);
	if (result != kExitOK)
		return result;
	int32 active = reply.GetInt32(kFieldActive, -1);
	nlohmann::ordered_json windows = nlohmann::ordered_json::array();
	int32 id;
	// The reply holds parallel lists: entry i of each field belongs to window i, and the first
	// missing id ends the list.
	for (int32 i = 0; reply.FindInt32(kFieldWindow, i, &id) == B_OK; i++) {
		BRect frame;
		uint32 mask = 0;
		reply.FindRect(kFieldWindowFrame, i, &frame);
		reply.FindUInt32(kFieldWorkspaceMask, i, &mask);
		int32 workspace = 0;
		// Finds the lowest workspace in the mask: 0x4 gives 2, and a window on several reports the
		// first. An empty mask runs to 32 and is written as -1.
		while (workspace < 32 && (mask & (1u << workspace)) == 0)
			workspace++;
		int32 layer = reply.GetInt32(kFieldLayer, i, kLayerNormal);
		nlohmann::ordered_json window;
		window["id"] = id;
		window["app"] = reply.GetString(kFieldApp, i, "");
		window["title"] = reply.GetString(kFieldTitle, i, "");
		window["frame"] = { (int)frame.left, (int)frame.top, (int)frame.right,
			(int)frame.bottom };
		window["workspace"] = workspace < 32 ? workspace : -1;
		window["all_workspaces"] = mask == kAllWorkspaces;
		window["hidden"] = reply.GetBool(kFieldHidden, i, false);
		// The range test keeps an unknown layer number from indexing outside the names.
		window["layer"] = layer >= kLayerDesktop && layer <= kLayerMenu
			? kLayerNames[layer - kLayerDesktop] : "normal";
		window["active"] = id == active;
		windows.push_back(window);
	}
	state["windows"] = windows;
	return kExitOK;
}

std::string
KeyNamesHelp()
{
	return KeyMap::KeyNames();
}
