/*
 * Presents a bitmap as one run of bytes: positions below kBitsHeaderSize fall in fHeader, later
 * ones map to pixel offsets. A stream given a valid bitmap packs its header at once and then takes
 * writes to the pixels alone. An empty stream gathers header bytes first and creates the bitmap
 * when fHeaderWritten reaches the full size, so pixels cannot come before the header. Detaching
 * leaves only the header readable and ends writing.
 */
#include <BitmapStream.h>

#include <Bitmap.h>
#include <BitsFormat.h>

#include <algorithm>
#include <cstring>

using kit::kBitsHeaderSize;

BBitmapStream::BBitmapStream(BBitmap* bitmap)
	:
	fBitmap(bitmap != NULL && bitmap->IsValid() ? bitmap : NULL),
	fDetached(false),
	fHeaderWritten(0),
	fPosition(0)
{
	memset(fHeader, 0, sizeof(fHeader));
	if (fBitmap != NULL) {
		_SetHeader();
		fHeaderWritten = kBitsHeaderSize;
	}
}

BBitmapStream::~BBitmapStream()
{
	// fBitmap keeps its value after a detach, so the flag alone tells whether the bitmap is still
	// the stream's to delete.
	if (!fDetached)
		delete fBitmap;
}

void
BBitmapStream::_SetHeader()
{
	kit::PackBitsHeader(kit::BitsHeaderFor(fBitmap), fHeader);
}

ssize_t
BBitmapStream::ReadAt(off_t position, void* buffer, size_t size)
{
	if (position < 0 || buffer == NULL)
		return B_BAD_VALUE;
	// Clipping to Size() also guards the pixel copy below: once detached, Size() covers just the
	// header, so the caller's bitmap is not touched.
	off_t end = Size();
	if (position >= end || size == 0)
		return 0;
	size = (size_t)std::min<off_t>((off_t)size, end - position);
	uint8* target = (uint8*)buffer;
	size_t done = 0;
	if (position < (off_t)kBitsHeaderSize) {
		size_t count = std::min(size, kBitsHeaderSize - (size_t)position);
		memcpy(target, fHeader + position, count);
		done = count;
	}
	if (done < size && fBitmap != NULL) {
		// With a 32-byte header, reading 40 bytes at 20 takes 12 from the header and the other 28
		// from pixel offset 0.
		off_t offset = position + (off_t)done - (off_t)kBitsHeaderSize;
		memcpy(target + done, (const uint8*)fBitmap->Bits() + offset, size - done);
		done = size;
	}
	return (ssize_t)done;
}

ssize_t
BBitmapStream::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (position < 0 || buffer == NULL)
		return B_BAD_VALUE;
	if (fDetached)
		return B_NOT_ALLOWED;
	const uint8* source = (const uint8*)buffer;
	size_t done = 0;
	if (position < (off_t)kBitsHeaderSize && size > 0) {
		// The header decides the bitmap; once there is one it stays.
		if (fBitmap != NULL)
			return B_NOT_ALLOWED;
		size_t count = std::min(size, kBitsHeaderSize - (size_t)position);
		memcpy(fHeader + position, source, count);
		// Holds the furthest end reached, so writing the first 16 bytes twice still leaves 16.
		fHeaderWritten = std::max(fHeaderWritten, (size_t)position + count);
		done = count;
		if (fHeaderWritten == kBitsHeaderSize) {
			// Must happen before the pixel part, since one write may carry both. On failure
			// fBitmap stays NULL, and another header write tries again.
			status_t status = _MakeBitmap();
			if (status != B_OK)
				return status;
		}
	}
	if (done < size) {
		if (fBitmap == NULL)
			return B_NO_INIT;
		off_t offset = position + (off_t)done - (off_t)kBitsHeaderSize;
		// Pixels that would overrun the bitmap are refused as a whole, not cut short as in ReadAt.
		if (offset + (off_t)(size - done) > fBitmap->BitsLength())
			return B_BAD_VALUE;
		memcpy((uint8*)fBitmap->Bits() + offset, source + done, size - done);
		done = size;
	}
	return (ssize_t)done;
}

status_t
BBitmapStream::_MakeBitmap()
{
	TranslatorBitmap header;
	status_t status = kit::UnpackBitsHeader(fHeader, &header);
	if (status != B_OK)
		return status;
	BBitmap* bitmap = new BBitmap(header.bounds, 0, header.colors, (int32)header.rowBytes);
	if (bitmap->InitCheck() != B_OK) {
		status = bitmap->InitCheck();
		delete bitmap;
		return status;
	}
	// Set only after InitCheck succeeds, so the other methods can take a non-NULL fBitmap as
	// usable.
	fBitmap = bitmap;
	return B_OK;
}

off_t
BBitmapStream::Seek(off_t position, uint32 seekMode)
{
	off_t base = seekMode == SEEK_CUR ? fPosition : seekMode == SEEK_END ? Size() : 0;
	if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
		return B_BAD_VALUE;
	if (base + position < 0)
		return B_BAD_VALUE;
	// A position past the end is allowed; ReadAt there returns 0.
	fPosition = base + position;
	return fPosition;
}

off_t
BBitmapStream::Position() const
{
	return fPosition;
}

off_t
BBitmapStream::Size() const
{
	if (fBitmap == NULL || fDetached)
		return (off_t)fHeaderWritten;
	return (off_t)kBitsHeaderSize + fBitmap->BitsLength();
}

status_t
BBitmapStream::SetSize(off_t)
{
	return B_NOT_SUPPORTED;
}

status_t
BBitmapStream::GetSize(off_t* size) const
{
	if (size == NULL)
		return B_BAD_VALUE;
	*size = Size();
	return B_OK;
}

status_t
BBitmapStream::DetachBitmap(BBitmap** _bitmap)
{
	if (_bitmap == NULL)
		return B_BAD_VALUE;
	if (fBitmap == NULL || fDetached)
		return B_ERROR;
	*_bitmap = fBitmap;
	fDetached = true;
	return B_OK;
}
