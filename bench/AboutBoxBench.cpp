// What an open about box costs: the CPU time its process spends over ten
// seconds while the credits scroll on 200 ticks a second and the figure
// turns at the window's pulse, as a share of one core, beside the desktop
// server's share for composing what it draws. On a headless desktop server
// with a new boot root. The music is left out (no sound device): its own
// cost, the synthesis of one second of the tune, is bench_midi's.

#include "AboutBox.h"
#include "DravellGlobals.h"
#include "EffectGLView.h"

#include <Bitmap.h>
#include <Message.h>
#include <OS.h>
#include <TranslationUtils.h>

#include <AudioOutput.h>

#include <DesktopServerProcess.h>
#include <SessionProcess.h>
#include <TempBootRoot.h>

#include <stdio.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>

namespace {

const bigtime_t kWarmUp = 1000000;
const bigtime_t kMeasured = 10000000;

// An about box that counts the scroll ticks it handles.
class CountingAboutBox : public AboutBox {
public:
	CountingAboutBox(BRect frame)
		:
		AboutBox(frame),
		ticks(0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kScrollMessage)
			ticks++;
		AboutBox::MessageReceived(message);
	}

	std::atomic<int64> ticks;
};

// CPU time of this process, user and system, in seconds.
double
OwnCpuSeconds()
{
	rusage usage;
	getrusage(RUSAGE_SELF, &usage);
	return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
		+ (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU time of another process, from /proc/<pid>/stat, in seconds.
double
CpuSecondsOf(pid_t pid)
{
	std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
	std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	size_t end = stat.rfind(')');
	if (end == std::string::npos)
		return 0;
	// After the command's closing parenthesis: state is field 3, utime 14,
	// stime 15.
	const char* p = stat.c_str() + end + 2;
	unsigned long utime = 0, stime = 0;
	sscanf(p, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime);
	return (double)(utime + stime) / sysconf(_SC_CLK_TCK);
}

struct Sample {
	bigtime_t when;
	double ownCpu;
	double serverCpu;
	int64 ticks;
	float frames;
};

Sample
Take(CountingAboutBox* box, pid_t server)
{
	Sample sample;
	sample.when = system_time();
	sample.ownCpu = OwnCpuSeconds();
	sample.serverCpu = CpuSecondsOf(server);
	sample.ticks = box->ticks;
	box->Lock();
	sample.frames = box->glView->angle;
	box->Unlock();
	return sample;
}

}	// namespace

int
main()
{
	TempBootRoot root;
	DesktopServerProcess server({ "--output", "headless" });
	if (!server.Start()) {
		fprintf(stderr, "the desktop server did not start:\n%s", server.Log().c_str());
		return 1;
	}
	kit::UseSoundDevice(false);
	DravellPath.SetTo((BuildDir() + "/Dravell").c_str());
	BBitmap* logo = BTranslationUtils::GetBitmap((BuildDir() + "/Dravell/logo").c_str());
	if (logo == NULL)
		fprintf(stderr, "no logo in %s/Dravell: the box shows none\n", BuildDir().c_str());

	// As the main window opens it on a 1024x768 screen.
	CountingAboutBox* box = new CountingAboutBox(BRect(311, 183, 711, 583));
	box->SetBitmap(logo);
	box->Show();
	box->Lock();
	box->ResizeBy(1, 2);
	box->Unlock();
	WaitIdle();
	snooze(kWarmUp);

	Sample start = Take(box, server.Pid());
	snooze(kMeasured);
	Sample end = Take(box, server.Pid());

	double seconds = (end.when - start.when) / 1e6;
	double ticks = (double)(end.ticks - start.ticks);
	double frames = end.frames - start.frames;
	double own = end.ownCpu - start.ownCpu;
	double composing = end.serverCpu - start.serverCpu;
	printf("about box open for %.2f s (headless desktop server, no sound device)\n", seconds);
	printf("  scroll ticks handled: %.0f (%.1f a second, 200 asked)\n", ticks, ticks / seconds);
	printf("  figure frames drawn:  %.0f (%.2f a second)\n", frames, frames / seconds);
	printf("  CPU of the about box's process: %.3f s = %.1f%% of one core (goal: under 15%%)\n",
		own, 100 * own / seconds);
	printf("    per scroll tick: %.1f us of CPU\n", ticks > 0 ? 1e6 * own / ticks : 0.0);
	printf("  CPU of the desktop server composing it: %.3f s = %.1f%% of one core\n",
		composing, 100 * composing / seconds);

	box->Lock();
	box->QuitRequested();
	box->Quit();
	return 0;
}
