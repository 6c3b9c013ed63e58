/*
 * Writes a whole buffer to a descriptor, going on after short or interrupted writes; after an
 * error, part may already be written.
 */
#include <WriteAll.h>

#include <cerrno>
#include <unistd.h>

#include <Status.h>

namespace kit {

status_t
WriteAll(int fd, const void* data, size_t size)
{
	const char* next = (const char*)data;
	while (size > 0) {
		ssize_t written = write(fd, next, size);
		if (written < 0) {
			if (errno == EINTR)
				continue;
			return StatusFromErrno(errno);
		}
		next += written;
		size -= (size_t)written;
	}
	return B_OK;
}

}	// namespace kit
