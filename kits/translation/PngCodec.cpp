/*
 * Decodes a PNG held in memory into a new 32-bit bitmap that the caller owns. DecodePng sets up
 * libpng with the callbacks above it, checks the header's size before allocating, converts every
 * colour type to four bytes per pixel and lets libpng write straight into the bitmap's rows.
 * Failures after setjmp, whether libpng's or its own, jump back to one cleanup block. The status
 * starts as B_ILLEGAL_DATA and changes only for a failed bitmap or success.
 */
#include <PngCodec.h>

#include <Bitmap.h>
#include <PictureReader.h>

#include <cstring>

#include <png.h>

// libpng reports errors by longjmp to the setjmp below; nothing with a
// destructor lives across it.

namespace kit {

namespace {

struct Reader {
	const uint8* data;
	size_t size;
	size_t position;
};

void
Read(png_structp png, png_bytep target, png_size_t length)
{
	Reader* reader = (Reader*)png_get_io_ptr(png);
	// The position never passes the size, so the subtraction cannot wrap, while adding length to
	// the position could.
	if (length > reader->size - reader->position)
		png_error(png, "truncated");
	memcpy(target, reader->data + reader->position, length);
	reader->position += length;
}

void
Error(png_structp png, png_const_charp)
{
	png_longjmp(png, 1);
}

void
Warning(png_structp, png_const_charp)
{
}

}	// namespace


BBitmap*
DecodePng(const uint8* data, size_t size, status_t* status)
{
	*status = B_ILLEGAL_DATA;
	png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, Error, Warning);
	if (png == NULL)
		return NULL;
	png_infop info = png_create_info_struct(png);
	if (info == NULL) {
		png_destroy_read_struct(&png, NULL, NULL);
		return NULL;
	}
	Reader reader = { data, size, 0 };
	// These change after setjmp, so without volatile their values would be indeterminate after the
	// jump. Starting at NULL makes the deletes harmless when the failure comes early.
	BBitmap* volatile bitmap = NULL;
	png_bytep* volatile rows = NULL;
	if (setjmp(png_jmpbuf(png))) {
		png_destroy_read_struct(&png, &info, NULL);
		delete bitmap;
		delete[] rows;
		return NULL;
	}
	png_set_read_fn(png, &reader, Read);
	png_set_user_limits(png, 16384, 16384);
	png_read_info(png, info);

	png_uint_32 width, height;
	int depth, colorType, interlace;
	png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, NULL, NULL);
	// Deflate packs at most 1032 bytes into one, so smaller data cannot
	// hold the rows the header promises; refuse before allocating them.
	int64 rawSize = ((int64)png_get_rowbytes(png, info) + 1) * height;
	if ((int64)width * height > kMaxPicturePixels || rawSize / 1032 > (int64)size)
		png_longjmp(png, 1);

	png_set_expand(png);
	png_set_strip_16(png);
	png_set_gray_to_rgb(png);
	png_set_bgr(png);
	// With a tRNS chunk, png_set_expand already produces the alpha; only a picture with no alpha
	// of either kind is filled up with opaque 0xff.
	if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS))
		png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
	png_set_interlace_handling(png);
	// The row length below includes the conversions only after this update: 16 bytes for a width
	// of 4.
	png_read_update_info(png, info);
	if (png_get_rowbytes(png, info) != (png_size_t)width * 4)
		png_longjmp(png, 1);

	bitmap = new BBitmap(BRect(0, 0, width - 1.0f, height - 1.0f), B_RGBA32);
	if (bitmap->InitCheck() != B_OK) {
		*status = B_NO_MEMORY;
		png_longjmp(png, 1);
	}
	rows = new png_bytep[height];
	for (png_uint_32 y = 0; y < height; y++)
		rows[y] = (png_bytep)bitmap->Bits() + (size_t)y * bitmap->BytesPerRow();
	png_read_image(png, rows);

	png_destroy_read_struct(&png, &info, NULL);
	delete[] rows;
	*status = B_OK;
	return bitmap;
}

}	// namespace kit
