/*
 * Converts between a BBitmap and the bitmap stream format, a fixed big-endian header followed by
 * the raw pixel rows. Writing describes the bitmap, packs that header and sends the pixels
 * unconverted. Reading goes the other way, and UnpackBitsHeader checks the fields before a bitmap
 * is allocated from them. BBitmapStream shares the header functions, so their layout and checks
 * hold for both ways in.
 */
#include <BitsFormat.h>

#include <Bitmap.h>
#include <PictureReader.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace kit {

namespace {

// Stores the highest byte first whatever the machine's own order: 0x12345678 becomes 12 34 56 78.
void
Put(uint8* bytes, uint32 value)
{
	bytes[0] = (uint8)(value >> 24);
	bytes[1] = (uint8)(value >> 16);
	bytes[2] = (uint8)(value >> 8);
	bytes[3] = (uint8)value;
}

uint32
Get(const uint8* bytes)
{
	// Without the casts a byte of 0x80 or more would be shifted into the sign bit of an int.
	return ((uint32)bytes[0] << 24) | ((uint32)bytes[1] << 16) | ((uint32)bytes[2] << 8)
		| bytes[3];
}

void
PutFloat(uint8* bytes, float value)
{
	uint32 bits;
	// Copies the bit pattern; a cast would convert the number and lose its fraction.
	memcpy(&bits, &value, 4);
	Put(bytes, bits);
}

float
GetFloat(const uint8* bytes)
{
	uint32 bits = Get(bytes);
	float value;
	memcpy(&value, &bits, 4);
	return value;
}

}	// namespace


void
PackBitsHeader(const TranslatorBitmap& header, uint8 bytes[kBitsHeaderSize])
{
	// These offsets must match those in UnpackBitsHeader; the last field ends at byte 32.
	Put(bytes, header.magic);
	PutFloat(bytes + 4, header.bounds.left);
	PutFloat(bytes + 8, header.bounds.top);
	PutFloat(bytes + 12, header.bounds.right);
	PutFloat(bytes + 16, header.bounds.bottom);
	Put(bytes + 20, header.rowBytes);
	Put(bytes + 24, (uint32)header.colors);
	Put(bytes + 28, header.dataSize);
}

status_t
UnpackBitsHeader(const uint8 bytes[kBitsHeaderSize], TranslatorBitmap* header)
{
	header->magic = Get(bytes);
	header->bounds.left = GetFloat(bytes + 4);
	header->bounds.top = GetFloat(bytes + 8);
	header->bounds.right = GetFloat(bytes + 12);
	header->bounds.bottom = GetFloat(bytes + 16);
	header->rowBytes = Get(bytes + 20);
	header->colors = (color_space)Get(bytes + 24);
	header->dataSize = Get(bytes + 28);

	// A wrong magic means another format and gets its own status; later failures mean a damaged
	// header.
	if (header->magic != B_TRANSLATOR_BITMAP)
		return B_NO_TRANSLATOR;
	const BRect& bounds = header->bounds;
	size_t pixelSize = 0;
	if (get_pixel_size_for(header->colors, &pixelSize, NULL, NULL) != B_OK
		|| !bitmaps_support_space(header->colors, NULL))
		return B_ILLEGAL_DATA;
	// NaN would slip through the >= tests, so finiteness is checked first, before the sides are
	// turned into integers.
	if (!std::isfinite(bounds.left) || !std::isfinite(bounds.top)
		|| !std::isfinite(bounds.right) || !std::isfinite(bounds.bottom) || !bounds.IsValid()
		|| bounds.Width() >= 16384 || bounds.Height() >= 16384)
		return B_ILLEGAL_DATA;
	// Bounds include both edges: 0 to 99 is 100 pixels.
	int64 width = bounds.IntegerWidth() + 1;
	int64 height = bounds.IntegerHeight() + 1;
	// Rows may be padded but not short, and the data size must fit exactly: 10 pixels of 4 bytes
	// need at least 40 per row, and 5 rows of 48 need 240.
	if (width * height > kMaxPicturePixels || (int64)header->rowBytes < width * (int64)pixelSize
		|| (int64)header->dataSize != (int64)header->rowBytes * height)
		return B_ILLEGAL_DATA;
	return B_OK;
}

TranslatorBitmap
BitsHeaderFor(const BBitmap* bitmap)
{
	TranslatorBitmap header;
	header.magic = B_TRANSLATOR_BITMAP;
	header.bounds = bitmap->Bounds();
	header.rowBytes = (uint32)bitmap->BytesPerRow();
	header.colors = bitmap->ColorSpace();
	header.dataSize = (uint32)bitmap->BitsLength();
	return header;
}

status_t
WriteBitsStream(const BBitmap* bitmap, BPositionIO* target)
{
	if (bitmap == NULL || !bitmap->IsValid() || target == NULL)
		return B_BAD_VALUE;
	uint8 header[kBitsHeaderSize];
	PackBitsHeader(BitsHeaderFor(bitmap), header);
	status_t status = target->WriteExactly(header, sizeof(header));
	if (status == B_OK)
		status = target->WriteExactly(bitmap->Bits(), (size_t)bitmap->BitsLength());
	return status;
}

// The source must not be NULL. The caller owns the returned bitmap; on failure the unique_ptr
// frees it and the result is NULL.
BBitmap*
ReadBitsStream(BPositionIO* source, status_t* _status)
{
	uint8 bytes[kBitsHeaderSize];
	TranslatorBitmap header;
	status_t status = source->ReadExactly(bytes, sizeof(bytes));
	if (status == B_OK)
		status = UnpackBitsHeader(bytes, &header);
	std::unique_ptr<BBitmap> bitmap;
	if (status == B_OK) {
		bitmap.reset(new BBitmap(header.bounds, 0, header.colors, (int32)header.rowBytes));
		status = bitmap->InitCheck();
	}
	if (status == B_OK)
		status = source->ReadExactly(bitmap->Bits(), header.dataSize);
	// B_ERROR from any step is reported as damaged data; other codes pass unchanged.
	if (_status != NULL)
		*_status = status == B_ERROR ? B_ILLEGAL_DATA : status;
	return status == B_OK ? bitmap.release() : NULL;
}

}	// namespace kit
