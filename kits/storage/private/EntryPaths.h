#ifndef KIT_ENTRY_PATHS_H
#define KIT_ENTRY_PATHS_H

#include <string>

#include <SupportDefs.h>

namespace kit {

// Text operations on absolute, normalised virtual paths.
std::string JoinPath(const std::string& folder, const std::string& leaf);
// The folder of an entry; empty for "/".
std::string ParentPath(const std::string& path);
// The last component; empty for "/".
std::string LeafName(const std::string& path);

// Follows the last component of a virtual path for as long as it is a
// symbolic link. Link texts are read the way the kit reads paths: an
// absolute "/boot/..." target lies in the boot volume, a relative one is
// taken from the link's folder. B_LINK_LIMIT on a loop.
status_t FollowLinks(std::string* virtualPath);

// Whether the folder that would hold the entry exists.
bool ParentExists(const std::string& virtualPath);

}	// namespace kit

#endif
