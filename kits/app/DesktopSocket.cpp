/*
 * Opens stream sockets on file paths and passes open descriptors along with data over them.
 * Connecting and listening both build their address in one helper, which gets around the short
 * path field of sockaddr_un, and both return a close-on-exec descriptor that the caller owns, or
 * -1 with errno from the step that failed. The send and receive calls work on such a socket and
 * carry descriptors as SCM_RIGHTS control data.
 */
#include <DesktopSocket.h>

#include <BootRoot.h>
#include <ServerProtocol.h>

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kit {

namespace {

// Runs `operation` on an address for `path`; for a long path the folder is
// held open for the duration and named through /proc.
template<typename Operation>
int
WithAddress(const std::string& path, Operation operation)
{
	sockaddr_un address;
	memset(&address, 0, sizeof(address));
	address.sun_family = AF_UNIX;

	// Strictly less, so the terminating null fits too: with a 108-byte sun_path a path of 107
	// bytes is copied and one of 108 takes the detour below.
	if (path.size() < sizeof(address.sun_path)) {
		memcpy(address.sun_path, path.c_str(), path.size() + 1);
		return operation(address);
	}

	// "/a/b" splits into "/a" and "b"; "/b" leaves an empty folder, which becomes "/"; a bare "b"
	// is looked up in ".".
	size_t slash = path.rfind('/');
	std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
	std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
	if (folder.empty())
		folder = "/";
	int folderFd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
	if (folderFd < 0)
		return -1;
	std::string shortPath = "/proc/self/fd/" + std::to_string(folderFd) + "/" + leaf;
	int result;
	if (shortPath.size() >= sizeof(address.sun_path)) {
		errno = ENAMETOOLONG;
		result = -1;
	} else {
		memcpy(address.sun_path, shortPath.c_str(), shortPath.size() + 1);
		result = operation(address);
	}
	// close() may change errno, and callers read the error of the operation from it.
	int error = errno;
	close(folderFd);
	errno = error;
	return result;
}

}	// namespace

std::string
DesktopSocketPath()
{
	return HostPath(protocol::kSocketPath);
}

int
ConnectUnixSocket(const std::string& path)
{
	int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fd < 0)
		return -1;
	int result = WithAddress(path, [fd](const sockaddr_un& address) {
		return connect(fd, (const sockaddr*)&address, sizeof(address));
	});
	if (result < 0) {
		int error = errno;
		close(fd);
		errno = error;
		return -1;
	}
	return fd;
}

int
ListenUnixSocket(const std::string& path, int backlog)
{
	int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
	if (fd < 0)
		return -1;
	int result = WithAddress(path, [fd](const sockaddr_un& address) {
		return bind(fd, (const sockaddr*)&address, sizeof(address));
	});
	if (result < 0 || listen(fd, backlog) < 0) {
		int error = errno;
		close(fd);
		errno = error;
		return -1;
	}
	return fd;
}

ssize_t
SendWithDescriptor(int socket, const void* data, size_t size, int descriptor, int flags)
{
	iovec vector = { (void*)data, size };
	msghdr header = {};
	header.msg_iov = &vector;
	header.msg_iovlen = 1;
	char control[CMSG_SPACE(sizeof(int))];
	// With a negative descriptor no control data is attached.
	if (descriptor >= 0) {
		header.msg_control = control;
		header.msg_controllen = sizeof(control);
		cmsghdr* part = CMSG_FIRSTHDR(&header);
		part->cmsg_level = SOL_SOCKET;
		part->cmsg_type = SCM_RIGHTS;
		part->cmsg_len = CMSG_LEN(sizeof(int));
		memcpy(CMSG_DATA(part), &descriptor, sizeof(int));
	}
	return sendmsg(socket, &header, flags);
}

ssize_t
ReceiveWithDescriptors(int socket, void* buffer, size_t size, std::deque<int>& descriptors,
	bool* truncated)
{
	// Room for four descriptors; the kernel reports more than that through MSG_CTRUNC.
	char control[CMSG_SPACE(sizeof(int) * 4)];
	iovec vector = { buffer, size };
	msghdr header = {};
	header.msg_iov = &vector;
	header.msg_iovlen = 1;
	header.msg_control = control;
	header.msg_controllen = sizeof(control);
	ssize_t count = recvmsg(socket, &header, MSG_CMSG_CLOEXEC);
	*truncated = false;
	if (count < 0)
		return count;
	for (cmsghdr* part = CMSG_FIRSTHDR(&header); part != NULL;
			part = CMSG_NXTHDR(&header, part)) {
		if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_RIGHTS)
			continue;
		// CMSG_LEN(0) is the header alone, so 8 bytes beyond it mean two 4-byte descriptors.
		size_t received = (part->cmsg_len - CMSG_LEN(0)) / sizeof(int);
		for (size_t i = 0; i < received; i++) {
			int fd;
			memcpy(&fd, CMSG_DATA(part) + i * sizeof(int), sizeof(int));
			// This is a new descriptor in this process, which the owner of the queue has to close.
			descriptors.push_back(fd);
		}
	}
	*truncated = (header.msg_flags & MSG_CTRUNC) != 0;
	return count;
}

}	// namespace kit
