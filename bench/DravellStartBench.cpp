// Starting Dravell with 1,000 themes in Themes: from the start of the
// process to its main window shown and drawn on a headless desktop, beside
// the same start with an empty Themes folder.
#include "DravellBenchDesktop.h"
#include "DravellProcess.h"

#include <OS.h>

#include <stdio.h>

#include <optional>
#include <vector>

#include "BenchClock.h"

using namespace dravell_bench;

namespace {

const int kRounds = 10;

// Milliseconds from the start of the process to its window drawn, each
// round; the program is closed and ended between rounds.
std::vector<double>
TimeStarts()
{
	std::vector<double> times;
	for (int round = 0; round < kRounds; round++) {
		std::optional<DravellProcess> dravell;
		times.push_back(Milliseconds([&] {
			dravell.emplace();
			while (!DravellShows() && dravell->Running())
				snooze(200);
			if (!WaitDrawn())
				fprintf(stderr, "a window did not draw in time\n");
		}));
		dravell->Stop();
	}
	return times;
}

}	// namespace

int
main()
{
	if (!StartDesktop())
		return 1;
	printf("Dravell: from the start of the process to the main window drawn "
		"(%d rounds; goal with 1,000 themes: under 300 ms)\n", kRounds);

	ClearThemes();
	Report("empty Themes", TimeStarts());

	for (int i = 0; i < 1000; i++) {
		char name[32];
		snprintf(name, sizeof(name), "Theme %04d", i);
		MakeTheme(name);
	}
	Report("1,000 themes in Themes", TimeStarts());
	StopDesktop();
	return 0;
}
