#ifndef _RESOURCES_H
#define _RESOURCES_H

#include <string>
#include <vector>

#include <File.h>
#include <StorageDefs.h>

namespace kit {
struct ResourceEntry;
}

// The resources of a file: (type, id, name, data) entries kept in a block at
// the end of the file, after whatever else it holds, so that an executable
// still runs. A file can also be nothing but a resource block.
//
// Changes stay in memory until Sync() or the object is released; the file
// is then written whole into a new file beside it that is renamed over the
// old one, keeping its mode bits and attributes. A crash never leaves a
// half-written file, and a running executable can be updated. A file opened
// for reading only (and not replaceable, see File.h) refuses changes with
// B_NOT_ALLOWED.
class BResources {
public:
	BResources();
	BResources(const BFile* file, bool clobber = false);
	virtual ~BResources();

	// With `clobber` the file's resources are dropped (the file keeps its
	// other content). A file without a resource block has no resources.
	status_t SetTo(const BFile* file, bool clobber = false);
	void Unset();
	status_t InitCheck() const;

	const BFile& File() const;

	const void* LoadResource(type_code type, int32 id, size_t* outSize);
	const void* LoadResource(type_code type, const char* name, size_t* outSize);
	status_t PreloadResourceType(type_code type = 0);

	// Writes pending changes. Afterwards the object works on the new file
	// that took the old one's name; other BFile objects on the old name
	// still refer to the old file.
	status_t Sync();
	// Adds every resource of the file, replacing any of the same type and id.
	status_t MergeFrom(BFile* fromFile);
	// Writes these resources into `file` (in place of its own, keeping its
	// other content) and from then on works on that file.
	status_t WriteTo(BFile* file);

	status_t AddResource(type_code type, int32 id, const void* data, size_t length,
		const char* name = NULL);
	bool HasResource(type_code type, int32 id);
	bool HasResource(type_code type, const char* name);

	bool GetResourceInfo(int32 byIndex, type_code* typeFound, int32* idFound,
		const char** nameFound, size_t* lengthFound);
	bool GetResourceInfo(type_code byType, int32 andIndex, int32* idFound,
		const char** nameFound, size_t* lengthFound);
	bool GetResourceInfo(type_code byType, int32 andID, const char** nameFound,
		size_t* lengthFound);
	bool GetResourceInfo(type_code byType, const char* andName, int32* idFound,
		size_t* lengthFound);
	bool GetResourceInfo(const void* byPointer, type_code* typeFound, int32* idFound,
		size_t* lengthFound, const char** nameFound);

	status_t RemoveResource(const void* resource);
	status_t RemoveResource(type_code type, int32 id);

	// The largest resource block that is read: a bigger one is refused as bad data.
	static const off_t kMaxBlockSize = 256 * 1024 * 1024;

private:
	BResources(const BResources&) = delete;
	BResources& operator=(const BResources&) = delete;

	kit::ResourceEntry* _Find(type_code type, int32 id);
	kit::ResourceEntry* _Find(type_code type, const char* name);
	kit::ResourceEntry* _Find(const void* data);

	BFile fFile;
	std::vector<kit::ResourceEntry> fItems;
	// Where the resource block starts: the file's other content ends there.
	off_t fBlockStart;
	bool fDirty;
	bool fReadOnly;
	status_t fStatus;
};

#endif
