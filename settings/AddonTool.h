#ifndef ADDON_TOOL_H
#define ADDON_TOOL_H

#include <Path.h>

// The path of an outside tool in the folder "addon" beside the program's
// executable, which is found through the file-type database (the
// application hint of the program's signature), not through the running
// program: the settings also run inside other processes. `path` holds as
// much of the path as could be formed; the result is that of appending
// "addon/" and `tool` (existence is not tested).
status_t findAddonTool(const char* tool, BPath* path);

#endif
