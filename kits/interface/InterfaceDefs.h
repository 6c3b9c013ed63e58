#ifndef _INTERFACE_DEFS_H
#define _INTERFACE_DEFS_H

#include <GraphicsDefs.h>

enum button_width {
	B_WIDTH_AS_USUAL,
	B_WIDTH_FROM_WIDEST,
	B_WIDTH_FROM_LABEL
};

// Workspaces of the desktop. Without a desktop server there is one, the
// current one, and it cannot change.
int32 count_workspaces();
void set_workspace_count(int32 count);
int32 current_workspace();
void activate_workspace(int32 workspace);

// Switches the decor (the look of window tabs and borders, 0 to 3) of all
// windows.
void __set_window_decor(int32 decor);

#endif
