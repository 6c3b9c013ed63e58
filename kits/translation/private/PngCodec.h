#ifndef KIT_PNG_CODEC_H
#define KIT_PNG_CODEC_H

#include <SupportDefs.h>

class BBitmap;

namespace kit {

// A B_RGBA32 bitmap (straight alpha) from PNG data.
BBitmap* DecodePng(const uint8* data, size_t size, status_t* status);

}	// namespace kit

#endif
