/*
 * Reads a node's metadata through the GetStat() that subclasses supply, and changes it with host
 * calls on _HostPath(). Getters that hand out one stat field share StatValue(); the setters and
 * GetCreationTime() use the path instead and return B_NO_INIT when it is empty. For those path
 * calls, _IsLinkItself() decides between a link and its target. Nothing is cached here.
 */
#include <Statable.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Status.h>

namespace {

status_t
Result(int result)
{
	// Reads errno, so the host call must be the argument itself or come directly before, with
	// nothing between that could overwrite errno.
	return result == 0 ? B_OK : kit::StatusFromErrno(errno);
}

// Stores what `field` takes from the node's stat in `value`.
template<typename Value, typename Field>
status_t
StatValue(const BStatable& node, Value* value, Field field)
{
	if (value == NULL)
		return B_BAD_VALUE;
	struct stat st;
	// On failure `*value` stays as the caller left it.
	status_t status = node.GetStat(&st);
	if (status == B_OK)
		*value = field(st);
	return status;
}

}	// namespace


BStatable::~BStatable()
{
}

bool
BStatable::IsFile() const
{
	struct stat st;
	// A failed GetStat() also gives false, so false does not prove that the node is of another
	// kind.
	return GetStat(&st) == B_OK && S_ISREG(st.st_mode);
}

bool
BStatable::IsDirectory() const
{
	struct stat st;
	return GetStat(&st) == B_OK && S_ISDIR(st.st_mode);
}

bool
BStatable::IsSymLink() const
{
	struct stat st;
	return GetStat(&st) == B_OK && S_ISLNK(st.st_mode);
}

status_t
BStatable::GetNodeRef(node_ref* ref) const
{
	return StatValue(*this, ref,
		[](const struct stat& st) { return node_ref(st.st_dev, st.st_ino); });
}

status_t
BStatable::GetOwner(uid_t* owner) const
{
	return StatValue(*this, owner, [](const struct stat& st) { return st.st_uid; });
}

status_t
BStatable::SetOwner(uid_t owner)
{
	const char* path = _HostPath();
	if (path[0] == '\0')
		return B_NO_INIT;
	// An id of -1 tells the host to leave that one alone, so the group survives a change of owner.
	return Result(_IsLinkItself() ? lchown(path, owner, (gid_t)-1) : chown(path, owner, (gid_t)-1));
}

status_t
BStatable::GetGroup(gid_t* group) const
{
	return StatValue(*this, group, [](const struct stat& st) { return st.st_gid; });
}

status_t
BStatable::SetGroup(gid_t group)
{
	const char* path = _HostPath();
	if (path[0] == '\0')
		return B_NO_INIT;
	return Result(_IsLinkItself() ? lchown(path, (uid_t)-1, group) : chown(path, (uid_t)-1, group));
}

status_t
BStatable::GetPermissions(mode_t* permissions) const
{
	// Drops the file type bits: a regular file's 0100644 becomes 0644, while set-id and sticky
	// bits stay.
	return StatValue(*this, permissions, [](const struct stat& st) { return st.st_mode & 07777; });
}

status_t
BStatable::SetPermissions(mode_t permissions)
{
	const char* path = _HostPath();
	if (path[0] == '\0')
		return B_NO_INIT;
	return Result(fchmodat(AT_FDCWD, path, permissions & 07777,
		_IsLinkItself() ? AT_SYMLINK_NOFOLLOW : 0));
}

status_t
BStatable::GetSize(off_t* size) const
{
	return StatValue(*this, size, [](const struct stat& st) { return st.st_size; });
}

status_t
BStatable::GetModificationTime(time_t* mtime) const
{
	return StatValue(*this, mtime, [](const struct stat& st) { return st.st_mtime; });
}

status_t
BStatable::SetModificationTime(time_t mtime)
{
	const char* path = _HostPath();
	if (path[0] == '\0')
		return B_NO_INIT;
	struct timespec times[2];
	// The first element is the access time; UTIME_OMIT keeps it as it is, and its tv_sec is then
	// ignored.
	times[0].tv_nsec = UTIME_OMIT;
	times[0].tv_sec = 0;
	times[1].tv_sec = mtime;
	times[1].tv_nsec = 0;
	return Result(utimensat(AT_FDCWD, path, times, _IsLinkItself() ? AT_SYMLINK_NOFOLLOW : 0));
}

status_t
BStatable::GetCreationTime(time_t* ctime) const
{
	if (ctime == NULL)
		return B_BAD_VALUE;
	const char* path = _HostPath();
	if (path[0] == '\0')
		return B_NO_INIT;
	// The birth time where the file system keeps one, else the change time.
	struct statx st;
	// Goes past GetStat() because struct stat has no birth time; stx_mask then tells whether the
	// file system supplied one.
	if (statx(AT_FDCWD, path, _IsLinkItself() ? AT_SYMLINK_NOFOLLOW : 0,
			STATX_BTIME | STATX_CTIME, &st) != 0)
		return kit::StatusFromErrno(errno);
	*ctime = (st.stx_mask & STATX_BTIME) != 0 ? st.stx_btime.tv_sec : st.stx_ctime.tv_sec;
	return B_OK;
}

status_t
BStatable::GetAccessTime(time_t* atime) const
{
	return StatValue(*this, atime, [](const struct stat& st) { return st.st_atime; });
}
