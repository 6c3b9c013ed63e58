#ifndef KIT_STB_CODEC_H
#define KIT_STB_CODEC_H

#include <SupportDefs.h>

class BBitmap;

namespace kit {

// A B_RGBA32 bitmap from BMP or GIF data (a GIF's first frame), through
// stb_image.
BBitmap* DecodeWithStb(const uint8* data, size_t size, status_t* status);

}	// namespace kit

#endif
