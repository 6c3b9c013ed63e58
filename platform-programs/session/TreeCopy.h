#ifndef SESSION_TREE_COPY_H
#define SESSION_TREE_COPY_H

#include <SupportDefs.h>

#include <string>

// Copies of files and folders with everything the storage kit keeps about
// them: content, permission bits and attributes, read and written through
// the kit so that each attribute arrives as a whole, whatever the host made
// of it. Paths may be "/boot" paths or host paths.

class BNode;

namespace session {

// Every attribute of `from` written onto `to` (which keeps its others).
status_t CopyAttributes(const BNode& from, BNode& to);

// `from` as the new file `to`, which must not exist.
status_t CopyFile(const char* from, const char* to);

// Makes a name beside `path` free for a copy that is renamed over `path`
// when complete, and returns it.
std::string StagingPath(const std::string& path);

// Removes a file, or a folder with everything in it, links not followed.
void RemoveTree(const std::string& path);

// `from` into a new file beside `to`, which is then renamed over `to`: a
// running executable can be replaced, and a crash leaves the old file or
// the new one, never part of one.
status_t ReplaceFile(const char* from, const char* to);

// The folder `from` with all it holds, links as links, as the new folder
// `to`; it is made under a temporary name beside `to` and renamed into
// place when complete. B_FILE_EXISTS when `to` exists.
status_t CopyTree(const char* from, const char* to);

}	// namespace session

#endif
