#ifndef KIT_DESKTOP_SOCKET_H
#define KIT_DESKTOP_SOCKET_H

#include <string>

namespace kit {

// The host path of the desktop server's socket for the current boot root.
std::string DesktopSocketPath();

// Unix stream sockets by host path. A path too long for a socket address is
// reached through its folder (/proc/self/fd/N/name), so any boot root works.
// Both give a descriptor (close-on-exec) or -1 with errno set.
int ConnectUnixSocket(const std::string& path);
int ListenUnixSocket(const std::string& path, int backlog);

}	// namespace kit

#endif
