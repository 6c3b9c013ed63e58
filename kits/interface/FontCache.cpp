/*
 * Uses FreeType to turn a font and a code point into metrics and 8-bit glyph images, and keeps the
 * results. InstanceFor finds or makes one FontInstance per family, style and whole pixel size; the
 * instance renders a glyph on first request and looks it up afterwards. No lock is taken here:
 * callers must hold FontCache's lock for the lookup and for the use of the instance.
 */
#include <FontCache.h>

#include <FontCatalog.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>

namespace kit {

namespace {

// Sizes beyond this are drawn at this size; it keeps one glyph's bitmap
// within reason.
const float kMaxSize = 1000.0f;

}	// namespace


Glyph::~Glyph()
{
	// The images borrow the memory of coverageBits and inkBits, so they are released here, before
	// the members that own it are destroyed.
	if (coverage != NULL)
		pixman_image_unref(coverage);
	if (ink != NULL)
		pixman_image_unref(ink);
}


FontInstance::FontInstance(const std::string& file, int32 index, float size)
	:
	fFace(NULL),
	fAscent(0),
	fDescent(0),
	fLeading(0)
{
	memset(fAscii, 0, sizeof(fAscii));
	FT_Face face;
	// Each early return leaves fFace NULL; the destructor then has no face to close, and GlyphFor
	// skips rendering.
	if (FT_New_Face((FT_Library)FontCache::Default().Library(), file.c_str(), index, &face) != 0)
		return;
	FT_UInt pixels = (FT_UInt)lroundf(size);
	if (pixels < 1)
		pixels = 1;
	if (FT_Set_Pixel_Sizes(face, 0, pixels) != 0) {
		FT_Done_Face(face);
		return;
	}
	fFace = face;
	// Hinted metrics are whole pixels.
	const FT_Size_Metrics& metrics = face->size->metrics;
	// FreeType counts in 64ths of a pixel, with the descender negative. Ascender 704, descender
	// -192 and height 960 give ascent 11, descent 3 and leading 15 - 11 - 3 = 1.
	fAscent = metrics.ascender / 64.0f;
	fDescent = -metrics.descender / 64.0f;
	float gap = metrics.height / 64.0f - fAscent - fDescent;
	fLeading = gap > 0 ? gap : 0;
}

FontInstance::~FontInstance()
{
	if (fFace != NULL)
		FT_Done_Face((FT_Face)fFace);
}

const Glyph*
FontInstance::GlyphFor(uint32 codepoint)
{
	// A shortcut past the map for ASCII. The map owns the glyphs; this array only points at them.
	if (codepoint < 128 && fAscii[codepoint] != NULL)
		return fAscii[codepoint];
	auto found = fGlyphs.find(codepoint);
	if (found != fGlyphs.end())
		return found->second.get();
	std::unique_ptr<Glyph> glyph(new Glyph);
	// The glyph is stored even if rendering fails, so the same code point is not tried again.
	if (fFace != NULL)
		_Render(codepoint, *glyph);
	Glyph* result = glyph.get();
	fGlyphs.emplace(codepoint, std::move(glyph));
	if (codepoint < 128)
		fAscii[codepoint] = result;
	return result;
}

int32
FontInstance::Advance(uint32 codepoint)
{
	return GlyphFor(codepoint)->advance;
}

void
FontInstance::_Render(uint32 codepoint, Glyph& glyph)
{
	// Control characters (line breaks, tabs) take no room and show nothing.
	if (codepoint < 0x20 || codepoint == 0x7f)
		return;
	FT_Face face = (FT_Face)fFace;
	// A character the font lacks gives index 0, which loads the font's missing-glyph shape.
	FT_UInt index = FT_Get_Char_Index(face, codepoint);
	if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0)
		return;
	FT_GlyphSlot slot = face->glyph;
	// Rounds 64ths to whole pixels: 480, or 7.5 pixels, gives 512 >> 6 = 8. It is set before the
	// bitmap checks so that a space keeps its width although it has no image.
	glyph.advance = (int32)((slot->advance.x + 32) >> 6);
	if (slot->format != FT_GLYPH_FORMAT_BITMAP
		&& FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
		return;
	const FT_Bitmap& bitmap = slot->bitmap;
	if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
		return;

	int32 width = (int32)bitmap.width;
	int32 height = (int32)bitmap.rows;
	// Pixman wants rows in multiples of four bytes, so a width of 5 takes 8. FreeType's pitch may
	// differ, hence the copy row by row.
	int32 stride = (width + 3) & ~3;
	glyph.coverageBits.reset(new uint8[(size_t)stride * height]());
	glyph.inkBits.reset(new uint8[(size_t)stride * height]());
	for (int32 y = 0; y < height; y++) {
		const uint8* source = bitmap.buffer + (ptrdiff_t)y * bitmap.pitch;
		uint8* coverage = glyph.coverageBits.get() + (size_t)y * stride;
		uint8* ink = glyph.inkBits.get() + (size_t)y * stride;
		memcpy(coverage, source, (size_t)width);
		for (int32 x = 0; x < width; x++)
			ink[x] = source[x] != 0 ? 0xff : 0;
	}
	glyph.coverage = pixman_image_create_bits(PIXMAN_a8, width, height,
		(uint32_t*)glyph.coverageBits.get(), stride);
	glyph.ink = pixman_image_create_bits(PIXMAN_a8, width, height,
		(uint32_t*)glyph.inkBits.get(), stride);
	glyph.left = slot->bitmap_left;
	// FreeType measures the top upward from the baseline, while this offset grows downward: 9
	// becomes -9.
	glyph.top = -slot->bitmap_top;
	glyph.width = width;
	glyph.height = height;
}


FontCache&
FontCache::Default()
{
	// Never destroyed: window threads may still draw while the process
	// exits.
	static FontCache* sCache = new FontCache;
	return *sCache;
}

FontCache::FontCache()
	:
	fLibrary(NULL)
{
	FT_Library library;
	if (FT_Init_FreeType(&library) == 0)
		fLibrary = library;
}

FontInstance*
FontCache::InstanceFor(const BFont& font)
{
	if (fLibrary == NULL)
		return NULL;
	uint32 code = font.FamilyAndStyle();
	const FontStyleEntry* style = FontCatalog::Default().StyleAt(code >> 16, code & 0xffff);
	if (style == NULL)
		return NULL;
	float size = font.Size();
	// Written as a negation so that a NaN size also becomes 1.
	if (!(size >= 1.0f))
		size = 1.0f;
	if (size > kMaxSize)
		size = kMaxSize;
	uint32 pixels = (uint32)lroundf(size);
	// The code fills the high half and the pixel size the low. Sizes 11.6 and 12.4 share the
	// 12-pixel instance; shear, rotation and the other settings play no part.
	uint64 key = ((uint64)code << 32) | pixels;
	auto found = fInstances.find(key);
	if (found != fInstances.end())
		return found->second->IsValid() ? found->second.get() : NULL;
	std::unique_ptr<FontInstance> instance(new FontInstance(style->file, style->index,
		(float)pixels));
	FontInstance* result = instance->IsValid() ? instance.get() : NULL;
	// Instances that failed to load are stored as well, so their file is not opened again on the
	// next request.
	fInstances.emplace(key, std::move(instance));
	return result;
}

}	// namespace kit
