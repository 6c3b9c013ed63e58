// Selecting a theme in Dravell's list: from the key press to the window
// drawn with the new description and a 1920x1080 JPEG preview, on a
// headless desktop; beside the same between two themes without a preview.
#include "DravellBenchDesktop.h"
#include "DravellProcess.h"
#include "TestPictures.h"

#include <Bitmap.h>
#include <OS.h>

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchClock.h"

using namespace dravell_bench;

namespace {

const int kRounds = 40;
const int32 kDownKey = 0x62;
const int32 kUpKey = 0x57;

// Smooth shading under fine noise, as a photograph has, so that the
// decoder has real work; `phase` makes the two pictures differ.
bool
WriteScene(const std::string& path, int32 width, int32 height, double phase)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1), B_RGB32);
	uint32 seed = 12345;
	for (int32 y = 0; y < height; y++) {
		uint32* row = (uint32*)((uint8*)bitmap->Bits() + (size_t)y * bitmap->BytesPerRow());
		for (int32 x = 0; x < width; x++) {
			seed = seed * 1103515245u + 12345u;
			int noise = (int)((seed >> 16) & 31) - 16;
			auto level = [&](double wave) {
				int value = (int)(128 + 100 * wave) + noise;
				return (uint32)std::clamp(value, 0, 255);
			};
			row[x] = 0xff000000u | (level(sin(x / 170.0 + phase)) << 16)
				| (level(cos(y / 90.0 + phase)) << 8) | level(sin((x + y) / 40.0));
		}
	}
	return WriteJpeg(path, bitmap);
}

void
WriteTheme(const std::string& name, bool preview, double phase)
{
	std::string folder = MakeTheme(name);
	if (preview && !WriteScene(folder + "/Settings/Preview.jpg", 1920, 1080, phase))
		fprintf(stderr, "the preview of %s could not be written\n", name.c_str());
}

// Alternates between the first two themes of the list, timing each
// selection until everything has drawn.
std::vector<double>
TimeSelections()
{
	DravellProcess dravell;
	while (!DravellShows() && dravell.Running())
		snooze(1000);
	WaitDrawn();
	std::vector<double> times;
	for (int round = 0; round < kRounds; round++) {
		bool down = round % 2 == 0;
		times.push_back(Milliseconds([&] {
			PressKey(down ? kDownKey : kUpKey, down ? "\x1f" : "\x1e");
			// The list handles the key before the first wait is answered
			// and posts the selection to the window then; the second wait
			// is answered once that is handled and drawn.
			if (!WaitDrawn() || !WaitDrawn())
				fprintf(stderr, "a window did not draw in time\n");
		}));
	}
	dravell.Stop();
	return times;
}

}	// namespace

int
main()
{
	if (!StartDesktop())
		return 1;
	printf("Dravell: from a selection (a key press) to the window drawn "
		"(%d selections; goal with a 1920x1080 JPEG preview: under 30 ms)\n", kRounds);

	ClearThemes();
	WriteTheme("First", false, 0);
	WriteTheme("Second", false, 0);
	Report("without preview pictures", TimeSelections());

	ClearThemes();
	WriteTheme("First", true, 0);
	WriteTheme("Second", true, 1.5);
	Report("with 1920x1080 JPEG previews", TimeSelections());
	StopDesktop();
	return 0;
}
