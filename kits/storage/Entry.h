#ifndef _ENTRY_H
#define _ENTRY_H

#include <string>

#include <Statable.h>
#include <StorageDefs.h>

class BDirectory;
class BPath;

// A reference to an entry by its folder and its name. On this host a folder
// cannot be opened by its inode, so a ref also carries the path its folder
// had when the ref was made, and is resolved through it.
struct entry_ref {
	entry_ref();
	entry_ref(dev_t device, ino_t directory, const char* name);
	entry_ref(const entry_ref& other);
	~entry_ref();

	status_t set_name(const char* name);

	bool operator==(const entry_ref& other) const;
	bool operator!=(const entry_ref& other) const { return !(*this == other); }
	entry_ref& operator=(const entry_ref& other);

	dev_t device;
	ino_t directory;
	char* name;

	// The folder's path ("/boot/..." for entries in the boot volume).
	const char* directory_path() const { return fDirectoryPath.c_str(); }
	void set_directory_path(const char* path);

private:
	std::string fDirectoryPath;
};

// An entry in the file system, by location; it need not exist.
class BEntry : public BStatable {
public:
	BEntry();
	BEntry(const BDirectory* dir, const char* path, bool traverse = false);
	BEntry(const entry_ref* ref, bool traverse = false);
	BEntry(const char* path, bool traverse = false);
	BEntry(const BEntry& entry);
	virtual ~BEntry();

	status_t InitCheck() const;
	bool Exists() const;

	virtual status_t GetStat(struct stat* stat) const;

	status_t SetTo(const BDirectory* dir, const char* path, bool traverse = false);
	status_t SetTo(const entry_ref* ref, bool traverse = false);
	status_t SetTo(const char* path, bool traverse = false);
	void Unset();

	status_t GetRef(entry_ref* ref) const;
	status_t GetPath(BPath* path) const;
	status_t GetParent(BEntry* entry) const;
	status_t GetParent(BDirectory* dir) const;
	status_t GetName(char* buffer) const;

	// Moves the entry; a relative path is taken inside its own folder.
	status_t Rename(const char* path, bool clobber = false);
	status_t MoveTo(BDirectory* dir, const char* path = NULL, bool clobber = false);
	status_t Remove();

	bool operator==(const BEntry& item) const;
	bool operator!=(const BEntry& item) const { return !(*this == item); }
	BEntry& operator=(const BEntry& item);

protected:
	virtual const char* _HostPath() const;
	virtual bool _IsLinkItself() const;

private:
	std::string fPath;	// the virtual path: what GetPath() reports
	mutable std::string fHostPath;	// its host form, made anew at each use
	status_t fStatus;
};

status_t get_ref_for_path(const char* path, entry_ref* ref);
bool operator<(const entry_ref& a, const entry_ref& b);

#endif
