#ifndef _PATH_H
#define _PATH_H

#include <string>

#include <StorageDefs.h>

class BDirectory;
class BEntry;
struct entry_ref;

// An absolute path as text. Paths that begin with "/boot" name the boot
// volume; the storage kit maps them to the host folder of the boot root.
class BPath {
public:
	BPath();
	BPath(const BPath& path);
	BPath(const entry_ref* ref);
	BPath(const BEntry* entry);
	BPath(const char* dir, const char* leaf = NULL, bool normalize = false);
	BPath(const BDirectory* dir, const char* leaf = NULL, bool normalize = false);
	virtual ~BPath();

	status_t InitCheck() const;

	// A relative `dir` is taken from the current folder. Without
	// normalisation the text is kept as given apart from a trailing "/".
	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const char* path, const char* leaf = NULL, bool normalize = false);
	status_t SetTo(const BDirectory* dir, const char* leaf = NULL, bool normalize = false);
	void Unset();

	// Adds a relative path at the end; an absolute one is refused with
	// B_BAD_VALUE. Whether the result exists is not tested.
	status_t Append(const char* path, bool normalize = false);

	const char* Path() const;
	const char* Leaf() const;
	status_t GetParent(BPath* path) const;

	bool operator==(const BPath& item) const;
	bool operator==(const char* path) const;
	bool operator!=(const BPath& item) const { return !(*this == item); }
	bool operator!=(const char* path) const { return !(*this == path); }
	BPath& operator=(const BPath& item);
	BPath& operator=(const char* path);

private:
	std::string fPath;
	status_t fStatus;
};

#endif
