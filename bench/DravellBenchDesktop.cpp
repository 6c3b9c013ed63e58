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

#include <filesystem>
#include <memory>

using namespace kit::protocol;

namespace dravell_bench {

namespace {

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

}	// namespace dravell_bench
