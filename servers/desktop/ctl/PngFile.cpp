/*
 * Encodes the picture row by row into a file beside the target and renames it over the target
 * after both encoding and closing succeeded. A failed write thus leaves an earlier file at that
 * path untouched and removes the partial one.
 */
#include "PngFile.h"

#include <png.h>

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <vector>

namespace {

bool
WriteRows(FILE* file, int32 width, int32 height, int32 bytesPerRow, const void* bits)
{
	png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
	if (png == NULL)
		return false;
	png_infop info = png_create_info_struct(png);
	// Built before setjmp, so a jump back from libpng does not cross its construction.
	std::vector<uint8> row((size_t)width * 3);
	// libpng reports errors by jumping back here, where setjmp then gives a non-zero value.
	if (info == NULL || setjmp(png_jmpbuf(png)) != 0) {
		png_destroy_write_struct(&png, &info);
		return false;
	}
	png_init_io(png, file);
	png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
		PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	png_write_info(png, info);
	for (int32 y = 0; y < height; y++) {
		const uint8* source = (const uint8*)bits + (size_t)y * bytesPerRow;
		for (int32 x = 0; x < width; x++) {
			// Blue and red trade places: source bytes 10 20 30 become 30 20 10.
			row[x * 3] = source[x * 4 + 2];
			row[x * 3 + 1] = source[x * 4 + 1];
			row[x * 3 + 2] = source[x * 4];
		}
		png_write_row(png, row.data());
	}
	png_write_end(png, info);
	png_destroy_write_struct(&png, &info);
	return true;
}

}	// namespace

bool
WritePng(const std::string& path, int32 width, int32 height, int32 bytesPerRow,
	const void* bits, std::string* error)
{
	std::string temporary = path + ".partial";
	FILE* file = fopen(temporary.c_str(), "wb");
	if (file == NULL) {
		*error = "cannot write " + temporary + ": " + strerror(errno);
		return false;
	}
	bool written = WriteRows(file, width, height, bytesPerRow, bits);
	// Closing flushes buffered bytes, so a full disk may show only here.
	if (fclose(file) != 0)
		written = false;
	if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
		*error = "cannot write " + path + (written ? std::string(": ") + strerror(errno) : "");
		unlink(temporary.c_str());
		return false;
	}
	return true;
}
