#ifndef KIT_DESKTOP_SOCKET_H
#define KIT_DESKTOP_SOCKET_H

#include <sys/types.h>

#include <deque>
#include <string>

namespace kit {

// The host path of the desktop server's socket for the current boot root.
std::string DesktopSocketPath();

// Unix stream sockets by host path. A path too long for a socket address is
// reached through its folder (/proc/self/fd/N/name), so any boot root works.
// Both give a descriptor (close-on-exec) or -1 with errno set.
int ConnectUnixSocket(const std::string& path);
int ListenUnixSocket(const std::string& path, int backlog);

// One sendmsg() of the bytes, as send() with `flags`; a descriptor of 0 or
// more rides on the first byte (SCM_RIGHTS), the caller keeping its own.
ssize_t SendWithDescriptor(int socket, const void* data, size_t size, int descriptor,
	int flags);
// One recvmsg(), as recv(): the descriptors that came with the bytes are
// appended to `descriptors` (close-on-exec) for the caller to own;
// `truncated` tells that more came than fit, and were lost.
ssize_t ReceiveWithDescriptors(int socket, void* buffer, size_t size,
	std::deque<int>& descriptors, bool* truncated);

}	// namespace kit

#endif
