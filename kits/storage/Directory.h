#ifndef _DIRECTORY_H
#define _DIRECTORY_H

#include <dirent.h>

#include <Node.h>
#include <StorageDefs.h>

class BEntry;
class BFile;
class BPath;
class BSymLink;

// A folder, read entry by entry in the host's directory order. "." and ".."
// are never returned.
class BDirectory : public BNode {
public:
	BDirectory();
	BDirectory(const BDirectory& dir);
	BDirectory(const entry_ref* ref);
	BDirectory(const node_ref* nref);
	BDirectory(const BEntry* entry);
	BDirectory(const char* path);
	BDirectory(const BDirectory* dir, const char* path);
	virtual ~BDirectory();

	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const char* path);
	status_t SetTo(const BDirectory* dir, const char* path);
	void Unset();

	status_t GetEntry(BEntry* entry) const;
	bool IsRootDirectory() const;

	status_t FindEntry(const char* path, BEntry* entry, bool traverse = false) const;
	bool Contains(const char* path, int32 nodeFlags = B_ANY_NODE) const;
	bool Contains(const BEntry* entry, int32 nodeFlags = B_ANY_NODE) const;

	// B_ENTRY_NOT_FOUND after the last entry (or on a folder that is not open).
	status_t GetNextEntry(BEntry* entry, bool traverse = false);
	status_t GetNextRef(entry_ref* ref);
	int32 GetNextDirents(struct dirent* buffer, size_t bufferSize, int32 count = INT_MAX);
	status_t Rewind();
	int32 CountEntries();

	// A relative path is taken inside this folder; an absolute one needs no
	// folder set. `dir`, `file` and `link` may be NULL when the caller does
	// not want the new object.
	status_t CreateDirectory(const char* path, BDirectory* dir);
	status_t CreateFile(const char* path, BFile* file, bool failIfExists = false);
	status_t CreateSymLink(const char* path, const char* linkToPath, BSymLink* link);

	BDirectory& operator=(const BDirectory& dir);

private:
	status_t _TargetPath(const char* path, std::string* target) const;

	DIR* fDir;
};

status_t create_directory(const char* path, mode_t mode);

#endif
