// What the about window's turning figure costs: one frame of the 50x50
// figure drawn by OSMesa and shown in the window's buffer, the drawing
// alone, and the CPU of ten seconds at the window's default pulse.
#include <OS.h>
#include <Window.h>

#include "EffectGLView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <time.h>
#include <vector>

namespace {

const int kFrames = 500;

double
ProcessCpuMilliseconds()
{
	timespec now;
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
	return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double
WallMilliseconds()
{
	return std::chrono::duration<double, std::milli>(
		std::chrono::steady_clock::now().time_since_epoch()).count();
}

double
Median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

struct Task {
	const char* what;
	std::function<void()> run;
};

// Runs the tasks in turn kFrames times (taking turns, so that the
// machine's drift falls on all alike); prints each one's median wall and
// CPU time, the CPU of every thread of the process, llvmpipe's included.
void
Measure(const std::vector<Task>& tasks)
{
	std::vector<std::vector<double>> wall(tasks.size());
	std::vector<std::vector<double>> cpu(tasks.size());
	for (int i = 0; i < kFrames; i++) {
		for (size_t t = 0; t < tasks.size(); t++) {
			double wallStart = WallMilliseconds();
			double cpuStart = ProcessCpuMilliseconds();
			tasks[t].run();
			cpu[t].push_back(ProcessCpuMilliseconds() - cpuStart);
			wall[t].push_back(WallMilliseconds() - wallStart);
		}
	}
	for (size_t t = 0; t < tasks.size(); t++) {
		printf("%-58s median %.3f ms wall, %.3f ms CPU (%d frames)\n", tasks[t].what,
			Median(wall[t]), Median(cpu[t]), kFrames);
	}
}

// A boot root with no desktop server, so that windows are shown nowhere.
class EmptyBootRoot {
public:
	EmptyBootRoot()
	{
		char folder[] = "/tmp/bench-gl-XXXXXX";
		fPath = mkdtemp(folder);
		setenv("BOOT_ROOT", fPath.c_str(), 1);
	}
	~EmptyBootRoot() { std::filesystem::remove_all(fPath); }

private:
	std::string fPath;
};

}	// namespace

int
main()
{
	EmptyBootRoot root;

	{
		BWindow* window = new BWindow(BRect(100, 100, 499, 499), "bench", B_TITLED_WINDOW, 0);
		EffectGLView* view = new EffectGLView(BRect(10, 10, 60, 60), BGL_DOUBLE);
		window->AddChild(view);
		Measure({
			{ "one frame in the window (draw, read back, show)", [&] { view->Render(); } },
			{ "drawing only (gDraw, glFinish)", [&] {
				view->LockGL();
				view->gDraw();
				glFinish();
				view->UnlockGL();
			} },
		});
		printf("%-58s about 1.3 ms\n", "design figure, a frame drawn and read back");
		window->Quit();
	}

	{
		BWindow* window = new BWindow(BRect(100, 100, 499, 499), "bench", B_TITLED_WINDOW, 0);
		EffectGLView* view = new EffectGLView(BRect(10, 10, 60, 60), BGL_DOUBLE);
		window->AddChild(view);
		float angleBefore = view->angle;
		const bigtime_t kRun = 10000000;
		double cpuStart = ProcessCpuMilliseconds();
		window->Show();
		snooze(kRun);
		double cpu = ProcessCpuMilliseconds() - cpuStart;
		window->Lock();
		int frames = (int)(view->angle - angleBefore);
		printf("%-58s %d frames, %.1f ms CPU, %.3f%% of one core\n",
			"10 s at the default pulse (500000 us)", frames, cpu, cpu / (kRun / 1000.0) * 100);
		window->Quit();
	}
	return 0;
}
