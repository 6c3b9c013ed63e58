#ifndef KIT_PICTURE_READER_H
#define KIT_PICTURE_READER_H

#include <DataIO.h>
#include <TranslatorFormats.h>

#include <vector>

class BBitmap;

namespace kit {

// Pictures beyond these are refused before anything is allocated for them:
// 64 megapixels (256 MiB of pixels) and files of 256 MiB.
const int64 kMaxPicturePixels = (int64)64 * 1024 * 1024;
const int64 kMaxPictureFileSize = (int64)256 * 1024 * 1024;

// The format of a picture by its first bytes: B_JPEG_FORMAT, B_PNG_FORMAT,
// B_BMP_FORMAT, B_GIF_FORMAT, B_TRANSLATOR_BITMAP, or 0.
uint32 IdentifyPicture(const uint8* data, size_t size);

// Everything from the stream's position to its end; B_NO_MEMORY past the
// file size limit.
status_t ReadWholeStream(BPositionIO* source, std::vector<uint8>& data);

// Decodes a picture of any of the formats. With a wanted size, a JPEG is
// decoded at the smallest of libjpeg's reduced scales that still covers
// that size (the caller scales the rest of the way); other formats come at
// full size. NULL on failure, with the reason in *status when given.
BBitmap* DecodePicture(const uint8* data, size_t size, int32 wantedWidth = 0,
	int32 wantedHeight = 0, status_t* status = NULL);
BBitmap* ReadPicture(BPositionIO* source, int32 wantedWidth = 0, int32 wantedHeight = 0,
	status_t* status = NULL);

}	// namespace kit

#endif
