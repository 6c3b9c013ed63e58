// From BDeskbar::AddItem of a 16 by 16 replicant until the real Deskbar has
// made it in its own process and put it in the tray (AddItem returns), and
// until the screen shows it drawn: median and spread over runs, each item
// removed again before the next. A headless desktop on a fresh boot root.

#include <Bitmap.h>
#include <Deskbar.h>
#include <Entry.h>
#include <Message.h>
#include <Messenger.h>
#include <MimeType.h>
#include <Roster.h>
#include <Screen.h>

#include <DeskbarProtocol.h>
#include <DesktopSocket.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

#include "BarLayout.h"
#include "TestReplicant.h"

#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const int kRuns = 100;
const rgb_color kColor = { 200, 30, 40, 255 };

double
Now()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Ties a signature to a program file, so that the roster can start the build folder's program by
// signature alone. False if the path gives no entry or the hint cannot be set.
bool
RecordHint(const char* signature, const std::string& path)
{
	entry_ref ref;
	return get_ref_for_path(path.c_str(), &ref) == B_OK
		&& BMimeType(signature).SetAppHint(&ref) == B_OK;
}

// Whether the screen shows the colour at the point, once every window has
// drawn what it was asked to.
bool
Shows(BPoint point, rgb_color color)
{
	BMessage reply;
	kit::ServerLink::Default().Request(BMessage(kit::protocol::kWaitIdle), &reply);
	BRect frame(point, point);
	BBitmap pixel(BRect(0, 0, 0, 0), B_RGB32);
	if (BScreen().ReadBitmap(&pixel, false, &frame) != B_OK)
		return false;
	const uint8* bits = (const uint8*)pixel.Bits();
	// B_RGB32 keeps its bytes in the order blue, green, red, so red is at index 2. The fourth byte
	// is not compared.
	return bits[2] == color.red && bits[1] == color.green && bits[0] == color.blue;
}

void
Report(const char* what, std::vector<double>& times)
{
	// Sorts the caller's vector in place and needs at least one time in it. For 100 runs the
	// median is index 50 and the 90th percentile index 90.
	std::sort(times.begin(), times.end());
	printf("%s, %zu runs: median %.2f ms, 90th percentile %.2f ms, slowest %.2f ms\n", what,
		times.size(), times[times.size() / 2], times[times.size() * 9 / 10], times.back());
}

}	// namespace

int
main()
{
	std::string build
		= std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().string();
	std::string root = (std::filesystem::temp_directory_path() / "dravell-bench-XXXXXX");
	if (mkdtemp(root.data()) == NULL)
		return 1;
	// Must come before the server is spawned and before any hint is recorded, so that the server
	// and this process work on the same boot root.
	setenv("BOOT_ROOT", root.c_str(), 1);

	std::string server = build + "/bin/desktop_server";
	char* argv[] = { server.data(), NULL };
	pid_t pid;
	if (posix_spawn(&pid, argv[0], NULL, NULL, argv, environ) != 0) {
		fprintf(stderr, "cannot start %s\n", argv[0]);
		return 1;
	}
	int fd;
	// The connection only shows that the server is listening, so it is closed again at once.
	while ((fd = kit::ConnectUnixSocket(kit::DesktopSocketPath())) < 0)
		usleep(100);
	close(fd);

	int result = 1;
	if (RecordHint(deskbar::kSignature, build + "/bin/Deskbar")
		&& RecordHint(TestReplicant::kSignature, build + "/tests/replicant/ReplicantHost")
		&& be_roster->Launch(deskbar::kSignature) == B_OK) {
		BDeskbar* deskbar = NULL;
		// Makes a new BDeskbar for each try and keeps the first that finds the Deskbar running.
		// With 500 tries 10 ms apart it waits about five seconds, and the pointer is NULL if none
		// succeeds.
		for (int attempt = 0; attempt < 500 && deskbar == NULL; attempt++) {
			deskbar = new BDeskbar;
			if (!deskbar->IsRunning()) {
				delete deskbar;
				deskbar = NULL;
				usleep(10000);
			}
		}
		if (deskbar != NULL && deskbar->SetLocation(B_DESKBAR_RIGHT_TOP, false) == B_OK) {
			BRect bar = deskbar->Frame();
			TrayGeometry tray = LayOutTray({ { 16, 16 } }, 0, bar::kSideWidth);
			// The tray's layout for a single 16 by 16 item gives its place within the bar. Adding
			// the bar's corner and half the item's size gives the screen point at its middle.
			BPoint middle = bar.LeftTop() + tray.items[0].LeftTop() + BPoint(8, 8);
			std::vector<double> added;
			std::vector<double> shown;
			for (int run = 0; run < kRuns; run++) {
				TestReplicant view("Bench", kColor);
				double start = Now();
				if (deskbar->AddItem(&view) != B_OK)
					break;
				added.push_back(Now() - start);
				// No sleep is needed here, as each check already waits for the server's reply.
				while (!Shows(middle, kColor))
					;
				// Both times count from the same start, so this one includes the time AddItem
				// took.
				shown.push_back(Now() - start);
				// Removed outside the timed part. `middle` is worked out for a tray with one item,
				// so a second item could lie elsewhere.
				deskbar->RemoveItem("Bench");
			}
			// An AddItem that fails ends the loop early, and then nothing is reported and the
			// result stays 1.
			if (shown.size() == (size_t)kRuns) {
				Report("AddItem until the Deskbar holds the replicant", added);
				Report("AddItem until the screen shows it drawn", shown);
				result = 0;
			}
		}
		if (deskbar != NULL)
			BMessenger(deskbar::kSignature).SendMessage(B_QUIT_REQUESTED);
		delete deskbar;
	}
	if (result != 0)
		fprintf(stderr, "the Deskbar did not take the replicant\n");

	// Gives the Deskbar a fifth of a second to act on the quit request while its server still
	// runs.
	usleep(200000);
	kill(pid, SIGTERM);
	waitpid(pid, NULL, 0);
	std::filesystem::remove_all(root);
	return result;
}
