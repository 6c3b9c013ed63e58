#ifndef KIT_JPEG_CODEC_H
#define KIT_JPEG_CODEC_H

#include <DataIO.h>

class BBitmap;

namespace kit {

// A B_RGB32 bitmap from JPEG data (see DecodePicture for the wanted size).
BBitmap* DecodeJpeg(const uint8* data, size_t size, int32 wantedWidth, int32 wantedHeight,
	status_t* status);

// Writes the bitmap (any colour space BBitmap converts) as a baseline JPEG.
status_t EncodeJpeg(const BBitmap* bitmap, BPositionIO* target, int quality = 90);

}	// namespace kit

#endif
