#ifndef ENTRY_TREE_H
#define ENTRY_TREE_H

#include <SupportDefs.h>

// Removes the entry at `path` and, when it is a folder, everything in it,
// through the storage kit alone. Links are removed themselves, never
// followed. B_ENTRY_NOT_FOUND when there is no such entry; otherwise the
// first failure, after as much as possible has been removed.
status_t RemoveEntryTree(const char* path);

#endif
