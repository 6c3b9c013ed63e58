#ifndef WHOLE_FILE_H
#define WHOLE_FILE_H

#include <string>

#include <SupportDefs.h>

// Reads the whole file at `path` into `bytes`; a file that shrinks meanwhile
// ends where reading ends. Fails when the file cannot be opened for reading
// or read, and with B_NO_MEMORY when it is larger than `maxSize`.
status_t ReadWholeFile(const char* path, std::string* bytes, off_t maxSize);

#endif
