#ifndef DESKTOPCTL_DESKBAR_COMMAND_H
#define DESKTOPCTL_DESKBAR_COMMAND_H

// desktopctl deskbar: the Deskbar's place, expansion and tray items as one
// JSON object, asked of the running Deskbar.
int DeskbarState(char** arguments);

#endif
