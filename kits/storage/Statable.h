#ifndef _STATABLE_H
#define _STATABLE_H

#include <sys/stat.h>
#include <time.h>

#include <StorageDefs.h>

class BVolume;

// What an entry or a node can tell about itself.
class BStatable {
public:
	virtual ~BStatable();

	virtual status_t GetStat(struct stat* stat) const = 0;

	bool IsFile() const;
	bool IsDirectory() const;
	bool IsSymLink() const;

	status_t GetNodeRef(node_ref* ref) const;
	status_t GetOwner(uid_t* owner) const;
	status_t SetOwner(uid_t owner);
	status_t GetGroup(gid_t* group) const;
	status_t SetGroup(gid_t group);
	status_t GetPermissions(mode_t* permissions) const;
	status_t SetPermissions(mode_t permissions);
	status_t GetSize(off_t* size) const;
	status_t GetModificationTime(time_t* mtime) const;
	status_t SetModificationTime(time_t mtime);
	status_t GetCreationTime(time_t* ctime) const;
	status_t GetAccessTime(time_t* atime) const;

protected:
	// The host path the stat calls work on; empty when uninitialised.
	virtual const char* _HostPath() const = 0;
	// Whether the object stands for a symbolic link itself (not followed).
	virtual bool _IsLinkItself() const = 0;
};

#endif
