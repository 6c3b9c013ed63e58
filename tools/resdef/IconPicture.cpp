/*
 * Decodes PNG files into RGBA pixels with libpng's simplified interface and turns square ones into
 * 8-bit icons. ReadIcon builds on ReadPng: it checks the size, reorders the colour bytes and lets
 * ImportBits map them to the palette.
 */
#include "IconPicture.h"

#include <png.h>

#include <cstdio>

bool
ReadPng(const std::string& path, RgbaPicture* picture, std::string* error)
{
	png_image image = {};
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, path.c_str())) {
		*error = path + ": not a readable PNG picture (" + image.message + ")";
		return false;
	}
	// Must be set between the two read steps: libpng then converts whatever the file holds to four
	// bytes a pixel, and PNG_IMAGE_SIZE below counts on it.
	image.format = PNG_FORMAT_RGBA;
	// Backgrounds are at most a few thousand pixels a side; refuse absurd
	// sizes before allocating for them.
	if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
		// A successful finish frees the image's memory itself; leaving before that step needs this
		// call.
		png_image_free(&image);
		*error = path + ": picture size out of range";
		return false;
	}
	picture->width = (int)image.width;
	picture->height = (int)image.height;
	picture->pixels.assign(PNG_IMAGE_SIZE(image), 0);
	if (!png_image_finish_read(&image, NULL, picture->pixels.data(), 0, NULL)) {
		*error = path + ": broken PNG picture (" + image.message + ")";
		png_image_free(&image);
		return false;
	}
	return true;
}

std::unique_ptr<BBitmap>
ReadIcon(const std::string& path, int size, std::string* error)
{
	RgbaPicture picture;
	if (!ReadPng(path, &picture, error))
		return NULL;
	if (picture.width != size || picture.height != size) {
		*error = path + ": icon is " + std::to_string(picture.width) + "x"
			+ std::to_string(picture.height) + ", not " + std::to_string(size) + "x"
			+ std::to_string(size);
		return NULL;
	}
	// B_RGBA32 keeps blue, green, red, alpha from the lowest byte up.
	std::vector<uint8> bgra(picture.pixels.size());
	for (size_t i = 0; i < bgra.size(); i += 4) {
		bgra[i] = picture.pixels[i + 2];
		bgra[i + 1] = picture.pixels[i + 1];
		bgra[i + 2] = picture.pixels[i];
		bgra[i + 3] = picture.pixels[i + 3];
	}
	// BRect's edges are inclusive, so 32 pixels run from 0 to 31.
	std::unique_ptr<BBitmap> icon(new BBitmap(BRect(0, 0, size - 1, size - 1), B_CMAP8));
	// A source row is size * 4 bytes long, 128 for a 32-pixel icon.
	if (icon->InitCheck() != B_OK
		|| icon->ImportBits(bgra.data(), (int32)bgra.size(), size * 4, 0, B_RGBA32) != B_OK) {
		*error = path + ": cannot convert the icon to 8-bit colour";
		return NULL;
	}
	return icon;
}
