#ifndef DESKTOP_SCREEN_SETTINGS_H
#define DESKTOP_SCREEN_SETTINGS_H

#include <string>

#include <SupportDefs.h>

class ScreenState;

// The screen state that outlives the server, as two small text files in the
// boot root (one "keyword values" line each):
//   /boot/home/config/settings/desktop/workspaces
//       count N                   the number of workspaces
//       color W R G B             the stuck desktop colour of workspace W
//   /boot/home/config/settings/desktop/window_look
//       activetab rrggbb ...      the six window colours by keyword
//       decor N                   the decor number
// Files are replaced whole by a rename, so a reader never sees half of one.
// Unknown or malformed lines are skipped.
namespace ScreenSettings {

extern const char* const kWorkspacesFile;
extern const char* const kWindowLookFile;

// Missing files leave the defaults.
void Load(ScreenState& state);
// The same from the files' texts.
void ParseWorkspaces(const std::string& text, ScreenState& state);
void ParseWindowLook(const std::string& text, ScreenState& state);
status_t SaveWorkspaces(const ScreenState& state);
status_t SaveWindowLook(const ScreenState& state);

}	// namespace ScreenSettings

#endif
