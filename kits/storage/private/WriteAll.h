#ifndef KIT_WRITE_ALL_H
#define KIT_WRITE_ALL_H

#include <stddef.h>

#include <SupportDefs.h>

namespace kit {

// Writes all `size` bytes to the descriptor, going on after short writes
// and interrupted ones.
status_t WriteAll(int fd, const void* data, size_t size);

}	// namespace kit

#endif
