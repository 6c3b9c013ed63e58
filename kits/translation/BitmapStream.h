#ifndef _BITMAP_STREAM_H
#define _BITMAP_STREAM_H

#include <DataIO.h>
#include <TranslatorFormats.h>

class BBitmap;

// A bitmap seen as a stream in the bitmap stream format: the header of
// TranslatorBitmap followed by the pixels. Made from a bitmap, it reads as
// that bitmap; made empty, it builds a bitmap from what is written to it.
// The stream owns its bitmap until DetachBitmap hands it back.
class BBitmapStream : public BPositionIO {
public:
	BBitmapStream(BBitmap* bitmap = NULL);
	virtual ~BBitmapStream();

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size);
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size);
	virtual off_t Seek(off_t position, uint32 seekMode);
	virtual off_t Position() const;
	virtual off_t Size() const;
	virtual status_t SetSize(off_t size);
	virtual status_t GetSize(off_t* size) const;

	// Gives the bitmap to the caller; B_ERROR when there is none or it was
	// detached already.
	status_t DetachBitmap(BBitmap** _bitmap);

	// The bitmap the stream holds, still its own (NULL once detached).
	const BBitmap* Bitmap() const { return fDetached ? NULL : fBitmap; }

private:
	void _SetHeader();
	status_t _MakeBitmap();

	BBitmap* fBitmap;
	bool fDetached;
	uint8 fHeader[32];
	size_t fHeaderWritten;
	off_t fPosition;
};

#endif
