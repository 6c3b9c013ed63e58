/*
 * Keeps one desktop session and its boot root for the whole program, and lets a benchmark prepare
 * themes, press keys and wait for drawing on it. StartDesktop() has to come first, because the
 * paths and requests of the other functions refer to that session. The theme functions work
 * directly on host files, while key presses go through the server link.
 */
#include "DravellBenchDesktop.h"

#include <Message.h>
#include <OS.h>

#include <BootRoot.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

#include "SessionProcess.h"
#include "TempBootRoot.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace kit::protocol;

namespace dravell_bench {

namespace {

// Declared before the session so that, at program exit too, the session is destroyed first and its
// boot root after it.
std::unique_ptr<TempBootRoot> sRoot;
std::unique_ptr<SessionProcess> sSession;

}	// namespace

bool
StartDesktop()
{
	sRoot.reset(new TempBootRoot);
	sSession.reset(new SessionProcess);
	if (!sSession->Start()) {
		fprintf(stderr, "the desktop session did not start:\n%s\n", sSession->Log().c_str());
		return false;
	}
	return true;
}

void
StopDesktop()
{
	// The reverse of the start: the session ends before the folder it runs on goes away.
	sSession.reset();
	sRoot.reset();
}

std::string
Host(const std::string& bootPath)
{
	return kit::HostPath(bootPath);
}

void
ClearThemes()
{
	std::string themes = Host("/boot/apps/Dravell/Themes");
	std::filesystem::remove_all(themes);
	std::filesystem::create_directories(themes);
}

std::string
MakeTheme(const std::string& name)
{
	std::string folder = Host("/boot/apps/Dravell/Themes/") + name;
	std::filesystem::create_directories(folder + "/Settings");
	std::ofstream(folder + "/Settings/Description") << "The theme " << name;
	return folder;
}

bool
DravellShows()
{
	return ShowsWindowOf("application/x-vnd.Tilva-Dravell");
}

bool
WaitDrawn()
{
	return WaitIdle();
}

void
PressKey(int32 key, const char* bytes)
{
	for (bool down : { true, false }) {
		BMessage request(kInjectKey);
		request.AddInt32(kFieldKey, key);
		request.AddString(kFieldBytes, bytes);
		request.AddInt32(kFieldModifiers, 0);
		request.AddBool(kFieldDown, down);
		kit::ServerLink::Default().Request(request, NULL);
	}
}

void
Report(const char* what, std::vector<double> times)
{
	// Sorts its own copy, which must not be empty. For ten times the median is index 5, the sixth
	// fastest.
	std::sort(times.begin(), times.end());
	printf("%-40s best %7.2f ms   median %7.2f ms   worst %7.2f ms\n", what, times.front(),
		times[times.size() / 2], times.back());
}

}	// namespace dravell_bench
