/*
 * Turns a pixel function into an RGBA buffer and has libpng's simplified API write it to a file.
 */
#include "PngFile.h"

#include <png.h>

#include <cstring>
#include <vector>

bool
WritePng(const std::string& hostPath, int32 width, int32 height,
	const std::function<uint32(int32 x, int32 y)>& pixel)
{
	std::vector<uint8> rgba((size_t)width * height * 4);
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++) {
			uint32 value = pixel(x, y);
			uint8* out = &rgba[((size_t)y * width + x) * 4];
			// PNG_FORMAT_RGBA wants the bytes in the order red, green, blue, alpha, so 0x80ff0000
			// becomes ff 00 00 80.
			out[0] = (value >> 16) & 0xff;
			out[1] = (value >> 8) & 0xff;
			out[2] = value & 0xff;
			out[3] = (value >> 24) & 0xff;
		}
	}
	png_image image;
	// libpng needs the unused fields zero and the version set before the call.
	memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	image.width = width;
	image.height = height;
	image.format = PNG_FORMAT_RGBA;
	// A row stride of 0 means rows packed without gaps, as the buffer has them.
	return png_image_write_to_file(&image, hostPath.c_str(), 0, rgba.data(), 0, NULL) != 0;
}
