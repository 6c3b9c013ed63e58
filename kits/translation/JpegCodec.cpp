#include <JpegCodec.h>

#include <Bitmap.h>
#include <PictureReader.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

// libjpeg reports errors by calling error_exit, which must not return: it
// jumps back to the setjmp in the caller. The functions that set the jump
// keep no objects with destructors alive across it.

namespace kit {

namespace {

// libjpeg may use this much memory for one picture (a progressive picture
// keeps all its coefficients).
const long kMaxJpegMemory = 512L * 1024 * 1024;

struct ErrorManager {
	jpeg_error_mgr base;
	jmp_buf jump;
	bool truncated;
};

void
ErrorExit(j_common_ptr info)
{
	longjmp(((ErrorManager*)info->err)->jump, 1);
}

void
EmitMessage(j_common_ptr info, int level)
{
	// A picture whose data ends early, at the end of the file or at a marker
	// in the middle of a scan, is damaged; libjpeg would pad it with grey.
	if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF
			|| info->err->msg_code == JWRN_HIT_MARKER))
		((ErrorManager*)info->err)->truncated = true;
}

void
SilentOutput(j_common_ptr)
{
}

void
InstallErrors(ErrorManager& errors)
{
	jpeg_std_error(&errors.base);
	errors.base.error_exit = ErrorExit;
	errors.base.emit_message = EmitMessage;
	errors.base.output_message = SilentOutput;
	errors.truncated = false;
}

// Adobe's CMYK pictures store the inks inverted; others store them plainly.
void
CmykToBgra(const uint8* cmyk, uint8* bgra, JDIMENSION width, bool inverted)
{
	for (JDIMENSION x = 0; x < width; x++) {
		int c = cmyk[4 * x], m = cmyk[4 * x + 1], y = cmyk[4 * x + 2], k = cmyk[4 * x + 3];
		if (!inverted) {
			c = 255 - c;
			m = 255 - m;
			y = 255 - y;
			k = 255 - k;
		}
		bgra[4 * x] = (uint8)(y * k / 255);
		bgra[4 * x + 1] = (uint8)(m * k / 255);
		bgra[4 * x + 2] = (uint8)(c * k / 255);
		bgra[4 * x + 3] = 255;
	}
}

struct Destination {
	jpeg_destination_mgr base;
	BPositionIO* target;
	JOCTET buffer[64 * 1024];
};

void
InitDestination(j_compress_ptr info)
{
	Destination* destination = (Destination*)info->dest;
	destination->base.next_output_byte = destination->buffer;
	destination->base.free_in_buffer = sizeof(destination->buffer);
}

boolean
EmptyBuffer(j_compress_ptr info)
{
	Destination* destination = (Destination*)info->dest;
	if (destination->target->WriteExactly(destination->buffer, sizeof(destination->buffer))
			!= B_OK)
		ERREXIT(info, JERR_FILE_WRITE);
	InitDestination(info);
	return TRUE;
}

void
TermDestination(j_compress_ptr info)
{
	Destination* destination = (Destination*)info->dest;
	size_t used = sizeof(destination->buffer) - destination->base.free_in_buffer;
	if (used > 0 && destination->target->WriteExactly(destination->buffer, used) != B_OK)
		ERREXIT(info, JERR_FILE_WRITE);
}

status_t
Compress(const BBitmap* bitmap, BPositionIO* target, int quality, Destination* destination)
{
	jpeg_compress_struct info;
	ErrorManager errors;
	InstallErrors(errors);
	info.err = &errors.base;
	if (setjmp(errors.jump)) {
		jpeg_destroy_compress(&info);
		return B_IO_ERROR;
	}
	jpeg_create_compress(&info);
	destination->base.init_destination = InitDestination;
	destination->base.empty_output_buffer = EmptyBuffer;
	destination->base.term_destination = TermDestination;
	destination->target = target;
	info.dest = &destination->base;

	info.image_width = (JDIMENSION)(bitmap->Bounds().IntegerWidth() + 1);
	info.image_height = (JDIMENSION)(bitmap->Bounds().IntegerHeight() + 1);
	info.input_components = 4;
	info.in_color_space = JCS_EXT_BGRX;
	jpeg_set_defaults(&info);
	jpeg_set_quality(&info, quality, TRUE);
	jpeg_start_compress(&info, TRUE);
	const uint8* bits = (const uint8*)bitmap->Bits();
	while (info.next_scanline < info.image_height) {
		JSAMPROW row = (JSAMPROW)(bits + (size_t)info.next_scanline * bitmap->BytesPerRow());
		jpeg_write_scanlines(&info, &row, 1);
	}
	jpeg_finish_compress(&info);
	jpeg_destroy_compress(&info);
	return B_OK;
}

}	// namespace


BBitmap*
DecodeJpeg(const uint8* data, size_t size, int32 wantedWidth, int32 wantedHeight,
	status_t* status)
{
	*status = B_ILLEGAL_DATA;
	jpeg_decompress_struct info;
	ErrorManager errors;
	InstallErrors(errors);
	info.err = &errors.base;
	BBitmap* volatile bitmap = NULL;
	uint8* volatile cmykRow = NULL;
	if (setjmp(errors.jump)) {
		jpeg_destroy_decompress(&info);
		delete bitmap;
		delete[] cmykRow;
		return NULL;
	}
	jpeg_create_decompress(&info);
	info.mem->max_memory_to_use = kMaxJpegMemory;
	jpeg_mem_src(&info, data, (unsigned long)size);
	if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK
		|| (int64)info.image_width * info.image_height > kMaxPicturePixels) {
		jpeg_destroy_decompress(&info);
		return NULL;
	}
	// Every 8x8 block of every component costs at least one bit of Huffman
	// code, and with subsampling (at most 4 by 4) a component has at least
	// one block per 1024 pixels: smaller data cannot be the picture its
	// header claims. Arithmetic coding has no such floor.
	if (!info.arith_code && (int64)info.image_width * info.image_height > (int64)size * 8192) {
		jpeg_destroy_decompress(&info);
		return NULL;
	}

	bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
	info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
	info.scale_num = 8;
	info.scale_denom = 8;
	if (wantedWidth > 0 && wantedHeight > 0) {
		for (unsigned int num = 1; num <= 8; num++) {
			info.scale_num = num;
			jpeg_calc_output_dimensions(&info);
			if ((int32)info.output_width >= wantedWidth
				&& (int32)info.output_height >= wantedHeight)
				break;
		}
	}
	// A progressive picture is read whole here, before any row comes out.
	jpeg_start_decompress(&info);
	if (errors.truncated)
		longjmp(errors.jump, 1);
	bitmap = new BBitmap(BRect(0, 0, info.output_width - 1.0f, info.output_height - 1.0f),
		B_RGB32);
	if (bitmap->InitCheck() != B_OK) {
		*status = B_NO_MEMORY;
		longjmp(errors.jump, 1);
	}
	if (cmyk)
		cmykRow = new uint8[(size_t)info.output_width * 4];
	uint8* bits = (uint8*)bitmap->Bits();
	// Stop at the first sign that the data ran out rather than decode the
	// rest of a large picture from nothing.
	while (info.output_scanline < info.output_height && !errors.truncated) {
		uint8* target = bits + (size_t)info.output_scanline * bitmap->BytesPerRow();
		JSAMPROW row = cmyk ? (JSAMPROW)cmykRow : (JSAMPROW)target;
		if (jpeg_read_scanlines(&info, &row, 1) != 1)
			break;
		if (cmyk)
			CmykToBgra(cmykRow, target, info.output_width, info.saw_Adobe_marker);
	}
	if (errors.truncated || info.output_scanline < info.output_height)
		longjmp(errors.jump, 1);
	jpeg_finish_decompress(&info);
	jpeg_destroy_decompress(&info);
	delete[] cmykRow;
	*status = B_OK;
	return bitmap;
}

status_t
EncodeJpeg(const BBitmap* bitmap, BPositionIO* target, int quality)
{
	if (bitmap == NULL || !bitmap->IsValid() || target == NULL)
		return B_BAD_VALUE;
	std::unique_ptr<BBitmap> converted;
	if (bitmap->ColorSpace() != B_RGB32 && bitmap->ColorSpace() != B_RGBA32) {
		converted.reset(new BBitmap(bitmap->Bounds(), B_RGB32));
		if (converted->InitCheck() != B_OK || converted->ImportBits(bitmap) != B_OK)
			return B_BAD_VALUE;
		bitmap = converted.get();
	}
	std::unique_ptr<Destination> destination(new Destination);
	return Compress(bitmap, target, quality, destination.get());
}

}	// namespace kit
