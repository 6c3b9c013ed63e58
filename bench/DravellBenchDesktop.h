#ifndef DRAVELL_BENCH_DESKTOP_H
#define DRAVELL_BENCH_DESKTOP_H

#include <SupportDefs.h>

#include <string>
#include <vector>

// A headless desktop session on a temporary boot root (Tracker, the
// Deskbar, Dravell's program folder installed), for benchmarks that start
// and drive Dravell.
namespace dravell_bench {

// Starts the session; false (after a line on standard error) if it does
// not come up.
bool StartDesktop();
void StopDesktop();

// The host path of a "/boot/..." path.
std::string Host(const std::string& bootPath);
// Empties Themes.
void ClearThemes();
// Makes a theme of that name in Themes with a one-line description; its
// host folder.
std::string MakeTheme(const std::string& name);

// Whether a window of Dravell shows.
bool DravellShows();
// Waits until every window has drawn; false on a time-out.
bool WaitDrawn();
// A key press and release as the keyboard gives them (one of the key
// codes of the desktop's key map, with its bytes).
void PressKey(int32 key, const char* bytes);

// Prints the best, the median and the worst of the times, in milliseconds.
void Report(const char* what, std::vector<double> times);

}	// namespace dravell_bench

#endif
