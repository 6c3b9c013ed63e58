#ifndef KIT_NAMED_PATH_H
#define KIT_NAMED_PATH_H

#include <string>

class BDirectory;
class BEntry;
struct entry_ref;

namespace kit {

// The virtual path that an entry_ref, an entry, or a folder and a path in it
// name, for the SetTo calls of entries and nodes; an absolute path needs no
// folder. Empty where they name nothing, which SetTo takes as B_BAD_VALUE.
std::string NamedPath(const entry_ref* ref);
std::string NamedPath(const BEntry* entry);
std::string NamedPath(const BDirectory* dir, const char* path);

}	// namespace kit

#endif
