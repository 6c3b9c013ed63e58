// The screen picture from a headless desktop server: BScreen::GetBitmap of
// the whole 1024x768 screen and ReadBitmap of a 100x100 part, each beside
// a plain memcpy of the same pixels in the same run. Median and fastest of
// many runs.
#include <Bitmap.h>
#include <Screen.h>

#include <ServerLink.h>

#include "BenchClock.h"
#include "DesktopServerProcess.h"
#include "TempBootRoot.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

const int kRuns = 200;

void
Measure(const char* what, const std::function<void()>& run)
{
	std::vector<double> times = SortedMilliseconds(kRuns, run);
	printf("%-44s median %7.3f ms   fastest %7.3f ms\n", what, times[times.size() / 2],
		times.front());
}

void
MeasureCopy(const char* what, size_t size)
{
	std::vector<char> from(size, 1);
	std::vector<char> to(size);
	Measure(what, [&] {
		memcpy(to.data(), from.data(), size);
		// Keeps the copy from being left out.
		from[to[size / 2] & 7]++;
	});
}

}	// namespace

int
main()
{
	std::string build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
	setenv("DRAVELL_BUILD_DIR", build.c_str(), 1);
	int result = 0;
	{
		TempBootRoot root;
		DesktopServerProcess server;
		if (!server.Start()) {
			fprintf(stderr, "bench_screen_picture: cannot start the desktop server\n");
			return 1;
		}
		BScreen screen(B_MAIN_SCREEN_ID);
		BRect frame = screen.Frame();
		size_t size = (size_t)(frame.IntegerWidth() + 1) * (frame.IntegerHeight() + 1) * 4;

		bool failed = false;
		MeasureCopy("memcpy of the whole screen's pixels", size);
		Measure("GetBitmap of the whole screen", [&] {
			BBitmap* picture = NULL;
			failed |= screen.GetBitmap(&picture, false) != B_OK;
			delete picture;
		});
		MeasureCopy("memcpy of 100x100 pixels", 100 * 100 * 4);
		BBitmap part(BRect(0, 0, 99, 99), B_RGB32);
		BRect area(200, 200, 299, 299);
		Measure("ReadBitmap of a 100x100 part", [&] {
			failed |= screen.ReadBitmap(&part, false, &area) != B_OK;
		});
		if (failed) {
			fprintf(stderr, "bench_screen_picture: the server sent no picture\n");
			result = 1;
		}
		kit::ServerLink::Default().Disconnect();
	}
	return result;
}
