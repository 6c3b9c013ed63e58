/*
 * Declares the stream classes, from plain byte transfer through positioned access to two
 * memory-backed streams. A new positioned stream has to supply ReadAt(), WriteAt(), Seek() and
 * Position(); sequential reading, sequential writing and GetSize() then work through them.
 */
#ifndef _DATA_IO_H
#define _DATA_IO_H

#include <vector>

#include <SupportDefs.h>

#ifndef SEEK_SET
#include <stdio.h>
#endif

// A stream of bytes.
class BDataIO {
public:
	BDataIO();
	virtual ~BDataIO();

	virtual ssize_t Read(void* buffer, size_t size);
	virtual ssize_t Write(const void* buffer, size_t size);
	virtual status_t Flush();

	// Loop until the whole size is moved; B_PARTIAL... becomes B_ERROR here.
	status_t ReadExactly(void* buffer, size_t size, size_t* _bytesRead = NULL);
	status_t WriteExactly(const void* buffer, size_t size, size_t* _bytesWritten = NULL);
};

// A stream with a position that can be moved.
class BPositionIO : public BDataIO {
public:
	BPositionIO();
	virtual ~BPositionIO();

	virtual ssize_t Read(void* buffer, size_t size);
	virtual ssize_t Write(const void* buffer, size_t size);

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size) = 0;
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size) = 0;

	virtual off_t Seek(off_t position, uint32 seekMode) = 0;
	virtual off_t Position() const = 0;

	// The default refuses with B_ERROR, so only streams that can be resized need to override it.
	virtual status_t SetSize(off_t size);
	virtual status_t GetSize(off_t* size) const;
};

// A stream over a caller's fixed buffer.
class BMemoryIO : public BPositionIO {
public:
	BMemoryIO(void* data, size_t length);
	// Chosen for const data; the resulting stream is read-only.
	BMemoryIO(const void* data, size_t length);
	virtual ~BMemoryIO();

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size);
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size);
	virtual off_t Seek(off_t position, uint32 seekMode);
	virtual off_t Position() const;
	virtual status_t SetSize(off_t size);

private:
	// Belongs to the caller and must outlive the stream, since the destructor does not free it.
	char* fBuffer;
	// End of the readable content, never above fBufferSize.
	size_t fLength;
	size_t fBufferSize;
	off_t fPosition;
	bool fReadOnly;
};

// A stream into a growing heap buffer.
class BMallocIO : public BPositionIO {
public:
	BMallocIO();
	virtual ~BMallocIO();

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size);
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size);
	virtual off_t Seek(off_t position, uint32 seekMode);
	virtual off_t Position() const;
	virtual status_t SetSize(off_t size);

	void SetBlockSize(size_t blockSize);
	// The pointer holds only until a write or SetSize() makes the vector reallocate.
	const void* Buffer() const { return fData.data(); }
	size_t BufferLength() const { return fData.size(); }

private:
	std::vector<char> fData;
	// May lie beyond the end of fData after a Seek().
	off_t fPosition;
};

#endif
