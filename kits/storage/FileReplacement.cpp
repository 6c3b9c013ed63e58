/*
 * Replaces a file as a whole by building its successor beside it and renaming that over the old
 * name. ReplaceFile() first checks that the name still leads to the open file, then has
 * CopyPrefix() carry over the first `keep` bytes, adds the new tail, and copies owner, mode and
 * attributes. The data is synced before the rename, so the name leads either to the old file or to
 * a complete new one. After a failure the temporary file is removed.
 */
#include <FileReplacement.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <AttributeStorage.h>
#include <Status.h>
#include <WriteAll.h>

namespace kit {

namespace {

status_t
CopyPrefix(int from, int to, off_t length)
{
	off_t position = 0;
	// In the kernel where the file system allows it (no copy through user
	// space, shared extents on some file systems).
	while (position < length) {
		ssize_t copied = copy_file_range(from, &position, to, NULL, (size_t)(length - position), 0);
		if (copied > 0)
			continue;
		if (copied == 0)
			return B_IO_ERROR;
		if (errno == EINTR)
			continue;
		if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
			return StatusFromErrno(errno);
		break;
	}

	// The offset of `to` has advanced together with position, so when the kernel copy gives up
	// part way, this loop carries on from the same byte.
	std::vector<char> buffer(1 << 16);
	while (position < length) {
		size_t chunk = (size_t)std::min<off_t>(length - position, (off_t)buffer.size());
		ssize_t read = pread(from, buffer.data(), chunk, position);
		if (read < 0 && errno == EINTR)
			continue;
		if (read <= 0)
			return read < 0 ? StatusFromErrno(errno) : B_IO_ERROR;
		status_t status = WriteAll(to, buffer.data(), (size_t)read);
		if (status != B_OK)
			return status;
		position += read;
	}
	return B_OK;
}

}	// namespace


status_t
ReplaceFile(int oldFd, const std::string& hostPath, off_t keep, const void* tail,
	size_t tailSize)
{
	struct stat old;
	struct stat named;
	if (fstat(oldFd, &old) != 0)
		return StatusFromErrno(errno);
	if (stat(hostPath.c_str(), &named) != 0)
		return StatusFromErrno(errno);
	// The name may lead to another file by now, which must not be overwritten with data from
	// oldFd.
	if (old.st_dev != named.st_dev || old.st_ino != named.st_ino)
		return B_ENTRY_NOT_FOUND;
	if (keep < 0 || keep > old.st_size)
		return B_BAD_VALUE;

	size_t slash = hostPath.rfind('/');
	std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/"
		: hostPath.substr(0, slash);
	std::string leaf = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
	// In the same folder, since rename() cannot cross file systems: "/boot/app" gives
	// "/boot/.app.new-XXXXXX", and mkostemp() fills in the X's in place.
	std::string temporary = folder + "/." + leaf + ".new-XXXXXX";
	int fd = mkostemp(temporary.data(), O_CLOEXEC);
	if (fd < 0)
		return StatusFromErrno(errno);

	status_t status = CopyPrefix(oldFd, fd, keep);
	if (status == B_OK)
		status = WriteAll(fd, tail, tailSize);
	if (status == B_OK) {
		// Only the owner's own files can keep their owner; changing it
		// clears set-id bits, so the mode comes after.
		if (fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM)
			status = StatusFromErrno(errno);
	}
	// mkostemp() made the file with mode 0600.
	if (status == B_OK && fchmod(fd, old.st_mode & 07777) != 0)
		status = StatusFromErrno(errno);
	// A renamed file carries its own attributes: copy them first.
	if (status == B_OK)
		status = CopyExtendedAttributes(oldFd, fd);
	if (status == B_OK && fsync(fd) != 0)
		status = StatusFromErrno(errno);
	// close() stands first in the condition so that it runs after a failure too.
	if (close(fd) != 0 && status == B_OK)
		status = StatusFromErrno(errno);
	if (status == B_OK && rename(temporary.c_str(), hostPath.c_str()) != 0)
		status = StatusFromErrno(errno);
	if (status != B_OK) {
		unlink(temporary.c_str());
		return status;
	}

	int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (dir >= 0) {
		fsync(dir);
		close(dir);
	}
	return B_OK;
}

}	// namespace kit
