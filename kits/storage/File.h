#ifndef _FILE_H
#define _FILE_H

#include <DataIO.h>
#include <Node.h>
#include <StorageDefs.h>

// A regular file, opened for reading, writing or both.
//
// Linux refuses to open a running executable for writing. A file asked for
// B_READ_WRITE in that state is opened for reading only and remembers that
// it may be replaced as a whole: BResources then writes it by writing a new
// file and renaming it over the old one, which works while it runs. Direct
// writes to it fail with B_NOT_ALLOWED; asked for with B_ERASE_FILE as well,
// the open fails instead. New files get mode 0666 less the umask.
class BFile : public BNode, public BPositionIO {
public:
	BFile();
	BFile(const BFile& file);
	BFile(const entry_ref* ref, uint32 openMode);
	BFile(const BEntry* entry, uint32 openMode);
	BFile(const char* path, uint32 openMode);
	BFile(const BDirectory* dir, const char* path, uint32 openMode);
	virtual ~BFile();

	status_t SetTo(const entry_ref* ref, uint32 openMode);
	status_t SetTo(const BEntry* entry, uint32 openMode);
	status_t SetTo(const char* path, uint32 openMode);
	status_t SetTo(const BDirectory* dir, const char* path, uint32 openMode);
	void Unset();

	bool IsReadable() const;
	bool IsWritable() const;

	virtual ssize_t Read(void* buffer, size_t size);
	virtual ssize_t ReadAt(off_t location, void* buffer, size_t size);
	virtual ssize_t Write(const void* buffer, size_t size);
	virtual ssize_t WriteAt(off_t location, const void* buffer, size_t size);
	virtual off_t Seek(off_t offset, uint32 seekMode);
	virtual off_t Position() const;
	virtual status_t SetSize(off_t size);
	virtual status_t GetSize(off_t* size) const;

	BFile& operator=(const BFile& file);

	// The open mode asked for, and whether the file was opened for reading
	// only because it is a running executable (see above).
	uint32 OpenMode() const { return fMode; }
	bool IsReplaceable() const { return fReplaceable; }

private:
	status_t _Open(const std::string& virtualPath, uint32 openMode);

	uint32 fMode;
	bool fReplaceable;
};

#endif
