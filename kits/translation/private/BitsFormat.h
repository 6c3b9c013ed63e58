#ifndef KIT_BITS_FORMAT_H
#define KIT_BITS_FORMAT_H

#include <DataIO.h>
#include <TranslatorFormats.h>

class BBitmap;

namespace kit {

const size_t kBitsHeaderSize = 32;

// The header in its stored form (big-endian) and back. Unpacking checks
// the magic, the colour space, the row length and the data size against
// the bounds and the pixel limit.
void PackBitsHeader(const TranslatorBitmap& header, uint8 bytes[kBitsHeaderSize]);
status_t UnpackBitsHeader(const uint8 bytes[kBitsHeaderSize], TranslatorBitmap* header);
TranslatorBitmap BitsHeaderFor(const BBitmap* bitmap);

// A whole bitmap stream written out, and read back into a new bitmap.
status_t WriteBitsStream(const BBitmap* bitmap, BPositionIO* target);
BBitmap* ReadBitsStream(BPositionIO* source, status_t* status);

}	// namespace kit

#endif
