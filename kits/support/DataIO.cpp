/*
 * Implements byte streams in layers. ReadExactly() and WriteExactly() loop over the virtual Read()
 * and Write(); BPositionIO builds those two from ReadAt() and WriteAt() and then advances the
 * position with Seek(). BMemoryIO and BMallocIO supply the positioned operations, the first over a
 * fixed buffer and the second over a vector that grows. Errors are returned as negative values in
 * place of byte counts.
 */
#include <DataIO.h>

#include <cstring>

// The largest size a memory stream may grow to; stops a bad offset from
// asking for an absurd allocation.
static const off_t kMaxMallocIOSize = (off_t)1 << 31;

// Repeats `step` (given the bytes done so far, it moves more and returns
// how many, or an error) until `size` bytes are done; a step that moves
// nothing ends it with B_ERROR.
template<typename Step>
static status_t
Exactly(size_t size, size_t* _bytesDone, Step step)
{
	size_t done = 0;
	status_t status = B_OK;
	while (done < size) {
		ssize_t moved = step(done);
		if (moved < 0) {
			status = (status_t)moved;
			break;
		}
		if (moved == 0) {
			status = B_ERROR;
			break;
		}
		done += (size_t)moved;
	}
	// The count is stored on failure too, so the caller can tell how much was moved before the
	// error.
	if (_bytesDone != NULL)
		*_bytesDone = done;
	return status;
}

BDataIO::BDataIO() = default;
BDataIO::~BDataIO() = default;

ssize_t
BDataIO::Read(void*, size_t)
{
	// A stream that overrides only one direction refuses the other through these defaults.
	return B_NOT_SUPPORTED;
}

ssize_t
BDataIO::Write(const void*, size_t)
{
	return B_NOT_SUPPORTED;
}

status_t
BDataIO::Flush()
{
	return B_OK;
}

status_t
BDataIO::ReadExactly(void* buffer, size_t size, size_t* _bytesRead)
{
	// If 10 bytes arrive as 4, 4 and 2, the calls ask for 10, 6 and 2 bytes at offsets 0, 4 and 8.
	return Exactly(size, _bytesRead, [&](size_t done) {
		return Read((char*)buffer + done, size - done);
	});
}

status_t
BDataIO::WriteExactly(const void* buffer, size_t size, size_t* _bytesWritten)
{
	return Exactly(size, _bytesWritten, [&](size_t done) {
		return Write((const char*)buffer + done, size - done);
	});
}


BPositionIO::BPositionIO() = default;
BPositionIO::~BPositionIO() = default;

ssize_t
BPositionIO::Read(void* buffer, size_t size)
{
	off_t position = Position();
	ssize_t got = ReadAt(position, buffer, size);
	// Moves on only by what was really read; errors and end of data leave the position alone.
	if (got > 0)
		Seek(position + got, SEEK_SET);
	return got;
}

ssize_t
BPositionIO::Write(const void* buffer, size_t size)
{
	off_t position = Position();
	ssize_t put = WriteAt(position, buffer, size);
	if (put > 0)
		Seek(position + put, SEEK_SET);
	return put;
}

status_t
BPositionIO::SetSize(off_t)
{
	return B_ERROR;
}

status_t
BPositionIO::GetSize(off_t* size) const
{
	if (size == NULL)
		return B_BAD_VALUE;
	// Seek() is not const, yet the size is found by seeking to the end and back, so the position
	// moves for a moment.
	BPositionIO* self = const_cast<BPositionIO*>(this);
	off_t current = self->Position();
	off_t end = self->Seek(0, SEEK_END);
	// The position is restored before the error check, so a failed seek takes the same path.
	self->Seek(current, SEEK_SET);
	if (end < 0)
		return (status_t)end;
	*size = end;
	return B_OK;
}


BMemoryIO::BMemoryIO(void* data, size_t length)
	:
	fBuffer((char*)data),
	fLength(length),
	fBufferSize(length),
	fPosition(0),
	fReadOnly(false)
{
}

// The cast drops const only for storage; fReadOnly makes WriteAt() and SetSize() refuse before
// they change anything.
BMemoryIO::BMemoryIO(const void* data, size_t length)
	:
	fBuffer((char*)data),
	fLength(length),
	fBufferSize(length),
	fPosition(0),
	fReadOnly(true)
{
}

BMemoryIO::~BMemoryIO() = default;

ssize_t
BMemoryIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	if ((size_t)position >= fLength)
		return 0;
	// With 10 bytes held, reading 5 at position 8 copies 2.
	size_t count = fLength - (size_t)position;
	if (count > size)
		count = size;
	memcpy(buffer, fBuffer + position, count);
	return (ssize_t)count;
}

ssize_t
BMemoryIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (fReadOnly)
		return B_NOT_ALLOWED;
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	// Writes are bounded by the whole buffer, not by fLength, so they can extend the content again
	// after SetSize() has shortened it.
	if ((size_t)position >= fBufferSize)
		return 0;
	size_t count = fBufferSize - (size_t)position;
	if (count > size)
		count = size;
	memcpy(fBuffer + position, buffer, count);
	if ((size_t)position + count > fLength)
		fLength = (size_t)position + count;
	return (ssize_t)count;
}

off_t
BMemoryIO::Seek(off_t position, uint32 seekMode)
{
	off_t target;
	switch (seekMode) {
		case SEEK_SET: target = position; break;
		case SEEK_CUR: target = fPosition + position; break;
		case SEEK_END: target = (off_t)fLength + position; break;
		default: return B_BAD_VALUE;
	}
	// A target past the end is accepted; ReadAt() then returns 0 there.
	if (target < 0)
		return B_BAD_VALUE;
	fPosition = target;
	return fPosition;
}

off_t
BMemoryIO::Position() const
{
	return fPosition;
}

status_t
BMemoryIO::SetSize(off_t size)
{
	if (fReadOnly)
		return B_NOT_ALLOWED;
	if (size < 0 || (size_t)size > fBufferSize)
		return B_ERROR;
	fLength = (size_t)size;
	return B_OK;
}


BMallocIO::BMallocIO()
	:
	fPosition(0)
{
}

BMallocIO::~BMallocIO() = default;

ssize_t
BMallocIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	if ((size_t)position >= fData.size())
		return 0;
	size_t count = fData.size() - (size_t)position;
	if (count > size)
		count = size;
	memcpy(buffer, fData.data() + position, count);
	return (ssize_t)count;
}

ssize_t
BMallocIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	// The limit applies to the end of the write: at position 2^31 an empty write passes, while one
	// byte gives B_NO_MEMORY.
	if (position > kMaxMallocIOSize || (off_t)size > kMaxMallocIOSize - position)
		return B_NO_MEMORY;
	size_t end = (size_t)position + size;
	// Growth fills any gap with zeros. Writing 2 bytes at position 10 of a 4 byte stream makes it
	// 12 long, with bytes 4 to 9 zero.
	if (end > fData.size())
		fData.resize(end);
	memcpy(fData.data() + position, buffer, size);
	return (ssize_t)size;
}

off_t
BMallocIO::Seek(off_t position, uint32 seekMode)
{
	off_t target;
	switch (seekMode) {
		case SEEK_SET: target = position; break;
		case SEEK_CUR: target = fPosition + position; break;
		case SEEK_END: target = (off_t)fData.size() + position; break;
		default: return B_BAD_VALUE;
	}
	if (target < 0)
		return B_BAD_VALUE;
	fPosition = target;
	return fPosition;
}

off_t
BMallocIO::Position() const
{
	return fPosition;
}

status_t
BMallocIO::SetSize(off_t size)
{
	if (size < 0 || size > kMaxMallocIOSize)
		return B_BAD_VALUE;
	fData.resize((size_t)size);
	// Shrinking pulls the position back to the new end.
	if (fPosition > size)
		fPosition = size;
	return B_OK;
}

// Ignored, as the vector decides how its storage grows.
void
BMallocIO::SetBlockSize(size_t)
{
}
