/*
 * Brings up a desktop server on a temporary boot root, starts the Deskbar on it and gives tests
 * the means to click, read pixels and search the log. SetUp has a fixed order: the server, then
 * the application hints, then the subclass hook, then the Deskbar, which is launched by signature
 * and so needs its hint recorded. Clicks and the wait before a screenshot go through the same
 * default server link, which TearDown disconnects.
 */
#include "DeskbarSession.h"

#include <Deskbar.h>
#include <Entry.h>
#include <Message.h>
#include <Messenger.h>
#include <MimeType.h>
#include <Screen.h>

#include <DeskbarProtocol.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

#include "FakePrograms.h"
#include "TestReplicant.h"

#include <filesystem>
#include <sstream>

using namespace kit::protocol;

namespace {

void
RecordHint(const char* signature, const std::string& path)
{
	entry_ref ref;
	ASSERT_EQ(B_OK, get_ref_for_path(path.c_str(), &ref)) << path;
	ASSERT_EQ(B_OK, BMimeType(signature).SetAppHint(&ref)) << signature;
}

}	// namespace

void
DeskbarSession::SetUp()
{
	ASSERT_TRUE(fServer.Start()) << fServer.Log();
	RecordHint(deskbar::kSignature, BuildDir() + "/bin/Deskbar");
	InstallProgram(kHostFolder, TestReplicant::kSignature, true);
	BeforeDeskbarStarts();
	StartDeskbar();
}

void
DeskbarSession::TearDown()
{
	EndApps(deskbar::kSignature);
	// The server is a member, so it outlives this call: the link is dropped before the fixture's
	// destructor reaches it.
	kit::ServerLink::Default().Disconnect();
}

void
DeskbarSession::StartDeskbar()
{
	ASSERT_TRUE(LaunchAndWait(deskbar::kSignature)) << fServer.Log();
	// Requests wait in its queue until it has started.
	BMessenger deskbar(deskbar::kSignature);
	BMessage request(deskbar::kGetLocation);
	BMessage reply;
	// Waiting for a reply is what makes this a readiness check. The limits are in microseconds,
	// five seconds each for delivery and for the answer.
	ASSERT_EQ(B_OK, deskbar.SendMessage(&request, &reply, 5000000, 5000000)) << fServer.Log();
}

void
DeskbarSession::StopDeskbar()
{
	EndApps(deskbar::kSignature);
	ASSERT_TRUE(TeamsOf(deskbar::kSignature).empty());
}

team_id
DeskbarSession::DeskbarTeam() const
{
	std::vector<team_id> teams = TeamsOf(deskbar::kSignature);
	// Two running teams give -1 just as none does, so a doubled Deskbar is not taken for a single
	// one.
	return teams.size() == 1 ? teams[0] : -1;
}

void
DeskbarSession::InstallProgram(const std::string& folder, const char* signature,
	bool withLibrary)
{
	namespace fs = std::filesystem;
	// Files are copied by host path, while the hint below is recorded with the /boot path.
	fs::path host = fRoot.HostPath(folder);
	fs::create_directories(host);
	std::string built = BuildDir() + "/tests/replicant/";
	fs::copy_file(built + "ReplicantHost", host / "ReplicantHost",
		fs::copy_options::overwrite_existing);
	if (withLibrary) {
		fs::copy_file(built + "libReplicantHost.so", host / "libReplicantHost.so",
			fs::copy_options::overwrite_existing);
	}
	RecordHint(signature, folder + "/ReplicantHost");
}

std::unique_ptr<BBitmap>
DeskbarSession::Screenshot()
{
	BMessage reply;
	// EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
	EXPECT_EQ(B_OK, kit::ServerLink::Default().Request(BMessage(kWaitIdle), &reply));
	BBitmap* picture = NULL;
	EXPECT_EQ(B_OK, BScreen().GetBitmap(&picture, false));
	return std::unique_ptr<BBitmap>(picture);
}

uint32
DeskbarSession::PixelAt(const BBitmap& screen, BPoint point)
{
	// Assumes four bytes a pixel, blue first, and a point inside the bitmap. With 4096 bytes a
	// row, point (3, 2) is at offset 2 * 4096 + 3 * 4 = 8204.
	const uint8* row = (const uint8*)screen.Bits() + (int32)point.y * screen.BytesPerRow();
	const uint8* pixel = row + (int32)point.x * 4;
	return (uint32)pixel[2] << 16 | (uint32)pixel[1] << 8 | pixel[0];
}

uint32
DeskbarSession::Rgb(rgb_color color)
{
	// The same layout as PixelAt, so the two compare directly: 250, 240, 10 gives 0xFAF00A.
	return (uint32)color.red << 16 | (uint32)color.green << 8 | color.blue;
}

void
DeskbarSession::Click(BPoint where)
{
	// A click is two requests at the same point: the button down, then no button.
	for (int32 buttons : { 1, 0 }) {
		BMessage request(kInjectMouse);
		request.AddPoint(kFieldWhere, where);
		request.AddInt32(kFieldButtons, buttons);
		ASSERT_EQ(B_OK, kit::ServerLink::Default().Request(request, NULL));
	}
}

int
DeskbarSession::CountLogLines(const std::string& text) const
{
	std::istringstream log(fServer.Log());
	int count = 0;
	for (std::string line; std::getline(log, line);) {
		if (line.find(text) != std::string::npos)
			count++;
	}
	return count;
}
