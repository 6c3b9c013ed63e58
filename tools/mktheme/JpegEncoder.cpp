/*
 * Flattens an RGBA picture onto black, has libjpeg compress it into memory and copies the result
 * into the caller's vector. An error inside libjpeg jumps back into EncodeJpeg, which returns
 * false with that vector unchanged.
 */
#include "JpegEncoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// `base` must stay first: libjpeg hands back only a pointer to it, and EscapeOnError casts that to
// the whole struct to reach `escape`.
struct ErrorManager {
	jpeg_error_mgr base;
	jmp_buf escape;
};

// libjpeg's own handler ends the process; come back here instead.
void
EscapeOnError(j_common_ptr info)
{
	longjmp(((ErrorManager*)info->err)->escape, 1);
}

}	// namespace

bool
EncodeJpeg(const RgbaPicture& picture, int quality, std::vector<uint8>* jpeg)
{
	// Premultiplied over black, row by row into RGB.
	std::vector<uint8> rgb((size_t)picture.width * picture.height * 3);
	// Adding 127 rounds to nearest: component 10 at alpha 150 gives 1627 / 255 = 6, where plain
	// division gives 5.
	for (size_t i = 0, o = 0; o < rgb.size(); i += 4, o += 3) {
		unsigned alpha = picture.pixels[i + 3];
		for (int c = 0; c < 3; c++)
			rgb[o + c] = (uint8)((picture.pixels[i + c] * alpha + 127) / 255);
	}

	jpeg_compress_struct info;
	ErrorManager errors;
	info.err = jpeg_std_error(&errors.base);
	errors.base.error_exit = EscapeOnError;
	unsigned char* buffer = NULL;
	unsigned long size = 0;
	// Zero on the direct call; an error in a libjpeg call below returns here a second time with 1.
	if (setjmp(errors.escape)) {
		jpeg_destroy_compress(&info);
		free(buffer);
		return false;
	}
	jpeg_create_compress(&info);
	jpeg_mem_dest(&info, &buffer, &size);
	info.image_width = (JDIMENSION)picture.width;
	info.image_height = (JDIMENSION)picture.height;
	info.input_components = 3;
	info.in_color_space = JCS_RGB;
	jpeg_set_defaults(&info);
	jpeg_set_quality(&info, quality, TRUE);
	jpeg_start_compress(&info, TRUE);
	while (info.next_scanline < info.image_height) {
		JSAMPROW row = &rgb[(size_t)info.next_scanline * picture.width * 3];
		jpeg_write_scanlines(&info, &row, 1);
	}
	jpeg_finish_compress(&info);
	jpeg_destroy_compress(&info);
	jpeg->assign(buffer, buffer + size);
	free(buffer);
	return true;
}
