/*
 * Turns the bytes of a picture into a BBitmap by recognising their signature and calling the
 * matching decoder. ReadPicture loads the rest of a stream into memory under a size limit and
 * passes it to DecodePicture, which can also be called directly on bytes in memory. The result is
 * a bitmap, or NULL with the reason in the optional status.
 */
#include <PictureReader.h>

#include <Bitmap.h>
#include <BitsFormat.h>
#include <JpegCodec.h>
#include <PngCodec.h>
#include <StbCodec.h>

#include <cstring>

namespace kit {

// Each size test comes before the bytes are looked at, so short or empty data matches nothing and
// gives 0.
uint32
IdentifyPicture(const uint8* data, size_t size)
{
	static const uint8 kPng[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
	if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff)
		return B_JPEG_FORMAT;
	if (size >= 8 && memcmp(data, kPng, 8) == 0)
		return B_PNG_FORMAT;
	if (size >= 6 && (memcmp(data, "GIF87a", 6) == 0 || memcmp(data, "GIF89a", 6) == 0))
		return B_GIF_FORMAT;
	if (size >= 14 && data[0] == 'B' && data[1] == 'M')
		return B_BMP_FORMAT;
	if (size >= kBitsHeaderSize && memcmp(data, "bits", 4) == 0)
		return B_TRANSLATOR_BITMAP;
	return 0;
}

status_t
ReadWholeStream(BPositionIO* source, std::vector<uint8>& data)
{
	data.clear();
	if (source == NULL)
		return B_BAD_VALUE;
	off_t size = 0;
	off_t position = source->Position();
	// The reported size only allows an early refusal and a single allocation; a stream that cannot
	// tell its size is still read.
	if (source->GetSize(&size) == B_OK && position >= 0 && size >= position) {
		if (size - position > kMaxPictureFileSize)
			return B_NO_MEMORY;
		data.reserve((size_t)(size - position));
	}
	uint8 chunk[64 * 1024];
	while (true) {
		ssize_t got = source->Read(chunk, sizeof(chunk));
		if (got < 0)
			return (status_t)got;
		if (got == 0)
			break;
		// Checked again on the bytes really read, before they are added, since the reported size
		// may be missing or wrong.
		if ((int64)data.size() + got > kMaxPictureFileSize)
			return B_NO_MEMORY;
		data.insert(data.end(), chunk, chunk + got);
	}
	return B_OK;
}

BBitmap*
DecodePicture(const uint8* data, size_t size, int32 wantedWidth, int32 wantedHeight,
	status_t* _status)
{
	// Stands when no signature matches, as the default case leaves it alone.
	status_t status = B_NO_TRANSLATOR;
	BBitmap* bitmap = NULL;
	switch (IdentifyPicture(data, size)) {
		case B_JPEG_FORMAT:
			// Only this decoder uses the wanted size, choosing the smallest eighth that covers it:
			// 1600 by 1200 wanted at 300 by 200 comes out as 400 by 300.
			bitmap = DecodeJpeg(data, size, wantedWidth, wantedHeight, &status);
			break;
		case B_PNG_FORMAT:
			bitmap = DecodePng(data, size, &status);
			break;
		case B_BMP_FORMAT:
		case B_GIF_FORMAT:
			bitmap = DecodeWithStb(data, size, &status);
			break;
		case B_TRANSLATOR_BITMAP: {
			BMemoryIO stream(data, size);
			bitmap = ReadBitsStream(&stream, &status);
			break;
		}
		default:
			break;
	}
	if (_status != NULL)
		*_status = status;
	return bitmap;
}

BBitmap*
ReadPicture(BPositionIO* source, int32 wantedWidth, int32 wantedHeight, status_t* _status)
{
	std::vector<uint8> data;
	status_t status = ReadWholeStream(source, data);
	if (status != B_OK) {
		if (_status != NULL)
			*_status = status;
		return NULL;
	}
	return DecodePicture(data.data(), data.size(), wantedWidth, wantedHeight, _status);
}

}	// namespace kit
