/*
 * Finds a font file through fontconfig, opens it with FreeType and paints UTF-8 text glyph by
 * glyph through alpha masks. Measuring and drawing share one loader and one face, whose glyph slot
 * each load overwrites. If no face could be opened, widths are 0 and nothing is drawn.
 */
#include "Lettering.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>

namespace artgen {

namespace {

// Fontconfig answers with the closest font it has, so an unknown family usually yields a
// substitute, not an empty name. The path belongs to the match and is copied before that is
// destroyed.
std::string
FontFile(const char* name)
{
	std::string file;
	FcPattern* pattern = FcNameParse((const FcChar8*)name);
	FcConfigSubstitute(NULL, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result;
	FcPattern* match = FcFontMatch(NULL, pattern, &result);
	FcChar8* path = NULL;
	if (match != NULL && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
		file = (const char*)path;
	if (match != NULL)
		FcPatternDestroy(match);
	FcPatternDestroy(pattern);
	return file;
}

}	// namespace

std::u32string
Decode(const std::string& text)
{
	std::u32string result;
	for (size_t i = 0; i < text.size();) {
		unsigned char c = text[i];
		// The lead byte tells how many bytes follow, and the mask keeps its payload bits. C3 A9
		// has one extra byte: 3 shifted by 6, plus 0x29, is 0xE9. The input is taken to be valid
		// UTF-8.
		int extra = c < 0x80 ? 0 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : 3;
		char32_t code = extra == 0 ? c : c & (0x3f >> extra);
		for (int k = 1; k <= extra && i + k < text.size(); k++)
			code = (code << 6) | (text[i + k] & 0x3f);
		result.push_back(code);
		i += extra + 1;
	}
	return result;
}

Lettering::Lettering(const char* pattern)
	:
	fLibrary(NULL),
	fFace(NULL)
{
	std::string file = FontFile(pattern);
	if (FT_Init_FreeType(&fLibrary) != 0)
		return;
	if (file.empty() || FT_New_Face(fLibrary, file.c_str(), 0, &fFace) != 0) {
		fprintf(stderr, "artgen: no font for \"%s\"\n", pattern);
		fFace = NULL;
	}
}

Lettering::~Lettering()
{
	// The face goes first, since closing the library frees the faces it still owns.
	if (fFace != NULL)
		FT_Done_Face(fFace);
	if (fLibrary != NULL)
		FT_Done_FreeType(fLibrary);
}

bool
Lettering::_Load(char32_t c, int pixelSize, bool mono, bool render)
{
	// The size is set on each load because one face serves all sizes.
	if (fFace == NULL || FT_Set_Pixel_Sizes(fFace, 0, pixelSize) != 0)
		return false;
	FT_Int32 flags = mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
	if (render)
		flags |= FT_LOAD_RENDER;
	if (mono && render)
		flags |= FT_LOAD_MONOCHROME;
	return FT_Load_Char(fFace, c, flags) == 0;
}

double
Lettering::Width(const std::string& text, int pixelSize, bool mono)
{
	double width = 0;
	for (char32_t c : Decode(text)) {
		if (_Load(c, pixelSize, mono, false))
			width += fFace->glyph->advance.x / 64.0;
	}
	return width;
}

void
Lettering::Draw(Canvas& canvas, const std::string& text, double x, double baseline,
	int pixelSize, Color color, bool mono)
{
	double penX = x;
	for (char32_t c : Decode(text)) {
		if (!_Load(c, pixelSize, mono, true))
			continue;
		FT_GlyphSlot glyph = fFace->glyph;
		const FT_Bitmap& bitmap = glyph->bitmap;
		if (bitmap.width > 0 && bitmap.rows > 0) {
			pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, bitmap.width,
				bitmap.rows, NULL, 0);
			uint8_t* bits = (uint8_t*)pixman_image_get_data(mask);
			int stride = pixman_image_get_stride(mask);
			for (unsigned row = 0; row < bitmap.rows; row++) {
				const uint8_t* source = bitmap.buffer + (int)row * bitmap.pitch;
				for (unsigned column = 0; column < bitmap.width; column++) {
					// Mono bitmaps pack eight pixels to a byte, leftmost in the highest bit:
					// column 10 is bit 5 of byte 1.
					uint8_t value = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
						? ((source[column / 8] >> (7 - column % 8)) & 1) * 255
						: source[column];
					bits[row * stride + column] = value;
				}
			}
			canvas.PaintMask(mask, (int)(penX + 0.5) + glyph->bitmap_left,
				(int)(baseline + 0.5) - glyph->bitmap_top, color);
			pixman_image_unref(mask);
		}
		penX += glyph->advance.x / 64.0;
	}
}

void
Lettering::DrawCentered(Canvas& canvas, const std::string& text, double x, double baseline,
	int pixelSize, Color color, bool mono)
{
	double width = Width(text, pixelSize, mono);
	// Starts on a whole pixel: 13 wide around 16 begins at 10.
	Draw(canvas, text, (double)(int)(x - width / 2 + 0.5), baseline, pixelSize, color, mono);
}

}	// namespace artgen
