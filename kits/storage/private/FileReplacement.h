#ifndef KIT_FILE_REPLACEMENT_H
#define KIT_FILE_REPLACEMENT_H

#include <string>

#include <SupportDefs.h>

namespace kit {

// Writes a file anew without ever leaving it half-written: the first `keep`
// bytes of the old file followed by `tail` go into a new file in the same
// folder, which takes the old file's mode bits, owner (where allowed) and
// extended attributes and is then renamed over it. This also works on a
// running executable, which cannot be opened for writing.
//
// `oldFd` is open for reading on the file that `hostPath` names; when the
// name has come to stand for another file meanwhile, nothing is written
// (B_ENTRY_NOT_FOUND).
status_t ReplaceFile(int oldFd, const std::string& hostPath, off_t keep, const void* tail,
	size_t tailSize);

}	// namespace kit

#endif
