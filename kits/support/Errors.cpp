/*
 * Translates host errno values into kit status codes, and status codes into readable English text.
 * The two switches are independent, so a new status code needs a line in each if it can come from
 * the host and should have its own message. Neither function keeps state or touches errno itself.
 */
#include <Status.h>

#include <cerrno>
#include <cstring>

namespace kit {

// Expects the positive errno value; a negated one such as -ENOENT matches no case and becomes
// B_ERROR. The mapping loses detail, because several host errors share one status, so it can't be
// reversed.
status_t
StatusFromErrno(int error)
{
	switch (error) {
		case 0: return B_OK;
		case ENOMEM: return B_NO_MEMORY;
		case EIO: return B_IO_ERROR;
		case EACCES:
		case EPERM: return B_PERMISSION_DENIED;
		case EINVAL: return B_BAD_VALUE;
		case ETIMEDOUT: return B_TIMED_OUT;
		case EINTR: return B_INTERRUPTED;
		// EWOULDBLOCK has the same value on Linux, so it is covered here, and a case of its own
		// would not compile.
		case EAGAIN: return B_WOULD_BLOCK;
		case EBUSY: return B_BUSY;
		case ETXTBSY: return B_BUSY;
		case ENOENT: return B_ENTRY_NOT_FOUND;
		case EEXIST: return B_FILE_EXISTS;
		case ENAMETOOLONG: return B_NAME_TOO_LONG;
		case ENOTDIR: return B_NOT_A_DIRECTORY;
		case ENOTEMPTY: return B_DIRECTORY_NOT_EMPTY;
		case ENOSPC: return B_DEVICE_FULL;
		case EROFS: return B_READ_ONLY_DEVICE;
		case EISDIR: return B_IS_A_DIRECTORY;
		case EMFILE:
		case ENFILE: return B_NO_MORE_FDS;
		case EXDEV: return B_CROSS_DEVICE_LINK;
		case ELOOP: return B_LINK_LIMIT;
		case EPIPE: return B_BUSTED_PIPE;
		// EOPNOTSUPP equals ENOTSUP on Linux and lands here as well.
		case ENOTSUP: return B_UNSUPPORTED;
		// Linux reports a missing extended attribute this way, so it looks like any other missing
		// entry.
		case ENODATA: return B_ENTRY_NOT_FOUND;
		case E2BIG:
		// Calls such as getxattr() give ERANGE when the caller's buffer is too small for the
		// result.
		case ERANGE: return B_BUFFER_OVERFLOW;
		case EBADF: return B_FILE_ERROR;
		case ECONNREFUSED:
		case ENOTCONN:
		case ECONNRESET: return B_BAD_PORT_ID;
		default: return B_ERROR;
	}
}

// Returns string literals, so the caller must not free or change them. The result is never NULL,
// as unknown codes get a text too.
const char*
StatusText(status_t status)
{
	switch (status) {
		case B_OK: return "no error";
		case B_ERROR: return "general error";
		case B_NO_MEMORY: return "out of memory";
		case B_IO_ERROR: return "input/output error";
		case B_PERMISSION_DENIED: return "permission denied";
		case B_BAD_INDEX: return "index out of range";
		case B_BAD_TYPE: return "wrong type";
		case B_BAD_VALUE: return "invalid argument";
		case B_MISMATCHED_VALUES: return "mismatched values";
		case B_NAME_NOT_FOUND: return "name not found";
		case B_NAME_IN_USE: return "name in use";
		case B_TIMED_OUT: return "timed out";
		case B_INTERRUPTED: return "interrupted";
		case B_WOULD_BLOCK: return "operation would block";
		case B_CANCELED: return "canceled";
		case B_NO_INIT: return "not initialised";
		case B_BUSY: return "busy";
		case B_NOT_ALLOWED: return "operation not allowed";
		case B_BAD_DATA: return "bad data";
		case B_NOT_SUPPORTED: return "not supported";
		case B_BAD_THREAD_ID: return "no such thread";
		case B_BAD_TEAM_ID: return "no such team";
		case B_BAD_PORT_ID: return "no such port";
		case B_BAD_REPLY: return "bad reply";
		case B_BAD_HANDLER: return "bad handler";
		case B_ALREADY_RUNNING: return "already running";
		case B_LAUNCH_FAILED: return "launch failed";
		case B_LAUNCH_FAILED_APP_NOT_FOUND: return "application not found";
		case B_LAUNCH_FAILED_NO_PREFERRED_APP: return "no preferred application";
		case B_BAD_INSTRUMENT: return "no usable instruments (SoundFont)";
		case B_BAD_MIDI_DATA: return "not a standard MIDI file";
		case B_NO_SONG_PRESENT: return "no song loaded";
		case B_NO_TRANSLATOR: return "no translator for the data";
		case B_ILLEGAL_DATA: return "illegal data";
		case B_FILE_ERROR: return "file error";
		case B_FILE_EXISTS: return "file exists";
		// Also the text for a missing attribute, since ENODATA is mapped to this status.
		case B_ENTRY_NOT_FOUND: return "no such file or directory";
		case B_NAME_TOO_LONG: return "name too long";
		case B_NOT_A_DIRECTORY: return "not a directory";
		case B_DIRECTORY_NOT_EMPTY: return "directory not empty";
		case B_DEVICE_FULL: return "no space left on device";
		case B_READ_ONLY_DEVICE: return "read-only file system";
		case B_IS_A_DIRECTORY: return "is a directory";
		case B_NO_MORE_FDS: return "too many open files";
		case B_CROSS_DEVICE_LINK: return "cross-device link";
		case B_LINK_LIMIT: return "too many links";
		case B_BUSTED_PIPE: return "broken pipe";
		case B_UNSUPPORTED: return "unsupported by the file system";
		case B_BUFFER_OVERFLOW: return "buffer overflow";
		default: return "unknown error";
	}
}

}	// namespace kit
