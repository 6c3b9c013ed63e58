#include <StbCodec.h>

#include <Bitmap.h>
#include <PictureReader.h>

#include <climits>
#include <cstring>

#include <pixman.h>

// Only the two formats that libpng and libjpeg leave, read from memory.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>

namespace kit {

namespace {

// stb reads from these callbacks and pads a short file with zeros; a read
// at the end shows that the picture wanted more than the file holds.
struct Reader {
	const uint8* data;
	size_t size;
	size_t position;
	bool ranOut;
};

int
Read(void* user, char* buffer, int size)
{
	Reader* reader = (Reader*)user;
	if (reader->position >= reader->size || size <= 0) {
		reader->ranOut = true;
		return 0;
	}
	size_t count = reader->size - reader->position;
	if (count > (size_t)size)
		count = (size_t)size;
	memcpy(buffer, reader->data + reader->position, count);
	reader->position += count;
	return (int)count;
}

void
Skip(void* user, int count)
{
	Reader* reader = (Reader*)user;
	if (count < 0 || (size_t)count > reader->size - reader->position) {
		reader->ranOut = true;
		reader->position = reader->size;
		return;
	}
	reader->position += (size_t)count;
}

int
AtEnd(void* user)
{
	Reader* reader = (Reader*)user;
	return reader->position >= reader->size;
}

uint32
Little(const uint8* data, size_t at, int bytes)
{
	uint32 value = 0;
	for (int i = bytes - 1; i >= 0; i--)
		value = (value << 8) | data[at + i];
	return value;
}

// stb reads uncompressed BMPs only (plain or with bit fields), and would
// make up missing rows for a picture of any size the header claims: a BMP
// of another kind is refused, and an uncompressed one must hold its rows.
bool
HoldsItsRows(const uint8* data, size_t size)
{
	if (size < 26 || data[0] != 'B' || data[1] != 'M')
		return true;
	uint32 pixels = Little(data, 10, 4);
	uint32 header = Little(data, 14, 4);
	int64 width, height;
	uint32 depth, compression;
	if (header == 12) {
		width = Little(data, 18, 2);
		height = Little(data, 20, 2);
		depth = Little(data, 24, 2);
		compression = 0;
	} else {
		if (size < 34)
			return false;
		width = (int32)Little(data, 18, 4);
		height = (int32)Little(data, 22, 4);
		depth = Little(data, 28, 2);
		compression = Little(data, 30, 4);
	}
	if (compression != 0 && compression != 3)
		return false;
	if (height < 0)
		height = -height;
	int64 row = (width * depth + 31) / 32 * 4;
	return width >= 0 && (int64)size >= (int64)pixels + row * height;
}

}	// namespace


BBitmap*
DecodeWithStb(const uint8* data, size_t size, status_t* status)
{
	*status = B_ILLEGAL_DATA;
	if (size > INT_MAX)
		return NULL;
	int width, height, components;
	if (!HoldsItsRows(data, size))
		return NULL;
	if (!stbi_info_from_memory(data, (int)size, &width, &height, &components)
		|| width <= 0 || height <= 0 || (int64)width * height > kMaxPicturePixels)
		return NULL;
	// An LZW code gives at most 4096 pixels, and no code is shorter than a
	// byte's third: a GIF cannot fill much more than 4096 pixels per byte,
	// and stb would set up its canvas (three of them) before finding out.
	if (data[0] == 'G' && (int64)width * height > (int64)size * 4096)
		return NULL;
	Reader reader = { data, size, 0, false };
	stbi_io_callbacks callbacks = { Read, Skip, AtEnd };
	stbi_uc* pixels = stbi_load_from_callbacks(&callbacks, &reader, &width, &height,
		&components, 4);
	if (pixels == NULL)
		return NULL;
	if (reader.ranOut) {
		stbi_image_free(pixels);
		return NULL;
	}

	BBitmap* bitmap = new BBitmap(BRect(0, 0, width - 1.0f, height - 1.0f), B_RGBA32);
	if (bitmap->InitCheck() != B_OK) {
		*status = B_NO_MEMORY;
		delete bitmap;
		stbi_image_free(pixels);
		return NULL;
	}
	// stb gives red first in memory; pixman swaps the channels into the
	// bitmap's order.
	pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height,
		(uint32_t*)pixels, width * 4);
	pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height,
		(uint32_t*)bitmap->Bits(), bitmap->BytesPerRow());
	if (source != NULL && target != NULL) {
		pixman_image_composite32(PIXMAN_OP_SRC, source, NULL, target, 0, 0, 0, 0, 0, 0, width,
			height);
		*status = B_OK;
	}
	if (source != NULL)
		pixman_image_unref(source);
	if (target != NULL)
		pixman_image_unref(target);
	stbi_image_free(pixels);
	if (*status != B_OK) {
		delete bitmap;
		return NULL;
	}
	return bitmap;
}

}	// namespace kit
