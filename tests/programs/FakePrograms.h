#ifndef FAKE_PROGRAMS_H
#define FAKE_PROGRAMS_H

#include <OS.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

// The stand-ins of Tracker and the Deskbar (this folder) in the desktop of
// the boot root that BOOT_ROOT names, whose desktop server runs.

// Tracker's signature and executable are those of TrackerProgram.h, the
// Deskbar's signature that of DeskbarProtocol.h.

// Copies the fake Tracker, with its resources, to Tracker's place (also
// while one runs) and records it as the application hint of Tracker's
// signature.
bool InstallFakeTracker();
// Records the fake Deskbar in the build folder as the Deskbar's program.
bool InstallFakeDeskbar();

// Launches the program of the signature and waits until it has registered.
bool LaunchAndWait(const char* signature);
// Waits until an application of the signature runs (or none does).
bool WaitForApp(const char* signature, bool running, bigtime_t timeout = 5000000);
// The teams running the signature.
std::vector<team_id> TeamsOf(const char* signature);
// Asks every application of the signature to quit, and kills those that
// are still there after a while, so that no test leaves a program behind.
void EndApps(const char* signature);

// What the fake Deskbar was asked to change, in order (FakeDeskbarLog.h).
std::vector<std::string> FakeDeskbarCalls();
void ClearFakeDeskbarCalls();

#endif
