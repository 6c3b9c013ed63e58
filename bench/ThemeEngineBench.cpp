// Applying and capturing a theme on a headless desktop, beside `cp -a` of
// the same theme folder in the same run:
//
//   bench_theme_engine [runs]
//
// On a temporary boot root with the desktop server, the stand-ins of
// Tracker and the Deskbar, and Dravell's program folder: the sample theme
// Midnight applied without the Tracker restart (every other step of
// LoadTheme) and with it (LoadTheme on its thread, until Tracker has
// registered again), and the desktop captured as a theme (replacing the one
// captured before); each beside `cp -a` of the theme folder it reads or
// writes. Medians of the runs, and their ratios; the steps of the
// application without the restart one by one.
#include <Entry.h>
#include <InterfaceDefs.h>
#include <MimeType.h>
#include <OS.h>
#include <String.h>

#include <ServerLink.h>

#include "BenchClock.h"
#include "DesktopServerProcess.h"
#include "FakePrograms.h"
#include "LoadTheme.h"
#include "TempBootRoot.h"
#include "ThemeApplication.h"
#include "ThemeCapture.h"
#include "TrackerProgram.h"

#include <DeskbarProtocol.h>

#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// `cp -a` of a folder to a fresh place, as a person or a script would copy
// a theme.
void
CopyFolder(const std::string& from, const std::string& to)
{
	fs::remove_all(to);
	const char* argv[] = { "cp", "-a", from.c_str(), to.c_str(), NULL };
	pid_t child;
	if (posix_spawn(&child, "/bin/cp", NULL, NULL, (char* const*)argv, environ) != 0)
		return;
	int status;
	waitpid(child, &status, 0);
}

void
ApplyWithoutRestart(const BString& theme)
{
	MergeTrackerTheme(theme);
	ApplyWorkSpaces(theme);
	ApplyTypeIcons(theme);
	ApplyWindowColors(theme);
	ApplyDeskbarAndDecor(theme);
}

void
ApplyWithRestart(const std::string& theme)
{
	thread_id thread = spawn_unique_thread(LoadTheme, kLoadThemeThreadName, kLoadThemePriority,
		(void*)theme.c_str());
	status_t result;
	wait_for_thread(thread, &result);
	WaitForApp(kTrackerSignature, true);
}

bool
SetUpDesktop(const TempBootRoot& root, const std::string& build)
{
	const std::string program = "/boot/apps/Dravell";
	fs::create_directories(root.HostPath("/boot/home/Desktop"));
	fs::create_directories(root.HostPath("/boot/home/config/boot"));
	fs::create_directories(root.HostPath(program + "/Themes"));
	fs::create_directories(root.HostPath(program + "/addon"));
	root.WriteFile(program + "/Dravell", "");
	for (const char* tool : { "WindowShade", "WindowDecor" }) {
		fs::create_symlink(build + "/Dravell/addon/" + tool,
			root.HostPath(program + "/addon/" + tool));
	}
	entry_ref ref;
	if (get_ref_for_path((program + "/Dravell").c_str(), &ref) != B_OK
		|| BMimeType("application/x-vnd.Tilva-Dravell").SetAppHint(&ref) != B_OK)
		return false;
	return InstallFakeTracker() && InstallFakeDeskbar() && LaunchAndWait(kTrackerSignature)
		&& LaunchAndWait(deskbar::kSignature);
}

}	// namespace

int
main(int argc, char** argv)
{
	int runs = argc > 1 ? atoi(argv[1]) : 15;
	if (runs < 1)
		runs = 1;
	std::string build = fs::canonical("/proc/self/exe").parent_path().parent_path().string();
	setenv("DRAVELL_BUILD_DIR", build.c_str(), 1);

	int result = 0;
	{
		TempBootRoot root;
		DesktopServerProcess server({ "--workspaces", "4" });
		if (!server.Start() || !SetUpDesktop(root, build)) {
			fprintf(stderr, "bench_theme_engine: cannot start the desktop\n");
			result = 1;
		} else {
			const std::string midnight = build + "/Dravell/Themes/Midnight";
			const std::string copy = root.HostPath("/boot/copy");
			const char* themes = "/boot/apps/Dravell/Themes";
			const std::string captured = root.HostPath(std::string(themes) + "/Captured");
			// Once before measuring, so that every run finds the same state.
			ApplyWithRestart(midnight);
			CaptureTheme(themes, "Captured");

			const BString theme(midnight.c_str());
			double copyTheme = MedianMilliseconds(runs, [&] { CopyFolder(midnight, copy); });
			double apply = MedianMilliseconds(runs, [&] { ApplyWithoutRestart(theme); });
			const struct {
				const char* what;
				void (*step)(const BString&);
			} steps[] = {
				{ "Tracker's resources", MergeTrackerTheme },
				{ "workspaces and background", ApplyWorkSpaces },
				{ "type icons", ApplyTypeIcons },
				{ "window colours (runs WindowShade)", ApplyWindowColors },
				{ "Deskbar and decor", ApplyDeskbarAndDecor },
			};
			std::vector<double> stepTimes;
			for (const auto& step : steps)
				stepTimes.push_back(MedianMilliseconds(runs, [&] { step.step(theme); }));
			double restart = MedianMilliseconds(runs, [&] { ApplyWithRestart(midnight); });
			double copyCapture = MedianMilliseconds(runs, [&] { CopyFolder(captured, copy); });
			double capture = MedianMilliseconds(runs, [&] { CaptureTheme(themes, "Captured"); });

			printf("theme engine, median of %d runs (Midnight: %zu entries)\n", runs,
				(size_t)std::distance(fs::directory_iterator(midnight), fs::directory_iterator()));
			printf("  cp -a of the theme folder            %8.2f ms\n", copyTheme);
			printf("  apply without the Tracker restart    %8.2f ms  %5.2fx of cp -a (goal 2x)\n",
				apply, apply / copyTheme);
			for (size_t i = 0; i < stepTimes.size(); i++)
				printf("    %-34s %8.2f ms\n", steps[i].what, stepTimes[i]);
			printf("  apply with the Tracker restart       %8.2f ms  %5.2fx of cp -a\n", restart,
				restart / copyTheme);
			printf("  cp -a of the captured theme folder   %8.2f ms\n", copyCapture);
			printf("  capture                              %8.2f ms  %5.2fx of cp -a (goal 3x)\n",
				capture, capture / copyCapture);
		}
		EndApps(kTrackerSignature);
		EndApps(deskbar::kSignature);
		kit::ServerLink::Default().Disconnect();
	}
	return result;
}
