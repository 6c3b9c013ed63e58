#ifndef TRACKER_WORKSPACE_WATCH_H
#define TRACKER_WORKSPACE_WATCH_H

#include <Messenger.h>

namespace tracker {

// What the desktop server tells its watchers about workspaces, passed on
// to a looper as messages:
//   B_WORKSPACE_ACTIVATED    "workspace" (int32): now the current one
//   kDesktopColorChanged     "workspace" (int32), "color" (rgb_color)
const uint32 kDesktopColorChanged = 'TRdc';

// Starts watching for the process; messages go to `target`. Before the
// first notice can arrive, so that no switch is missed between asking for
// the current workspace and watching.
status_t WatchWorkspaces(const BMessenger& target);

// Stops passing notices on.
void StopWatchingWorkspaces();

}	// namespace tracker

#endif
