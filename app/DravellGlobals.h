#ifndef DRAVELL_GLOBALS_H
#define DRAVELL_GLOBALS_H

#include <Path.h>
#include <SupportDefs.h>

// The program's identity, the state it shares between its windows, and the
// names it gives to things outside itself.

inline constexpr const char* kAppSignature = "application/x-vnd.Tilva-Dravell";

// The folder that holds the executable, without a trailing separator; set
// once at start-up. It stays empty in other processes that load the
// program's classes (the Deskbar), which must not rely on it.
extern BPath DravellPath;

// The option "Save current theme automatically", kept between runs in the
// attribute kSavedAttribute of DravellPath.
extern bool AutoSaved;
// True when the current look need not be captured before the next theme is
// applied in this run. Both flags belong to the main window's thread.
extern bool Saved;

// B_RAW_TYPE, one byte.
inline constexpr const char* kSavedAttribute = "Saved";

// The name of the replicant in the Deskbar.
inline constexpr const char* kLauncherName = "Launcher";

// The option as stored: any nonzero byte is on; a missing or unreadable
// attribute is off.
bool ReadAutoSaveOption();
void WriteAutoSaveOption(bool on);

#endif
