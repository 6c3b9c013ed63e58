#ifndef KIT_FONT_CACHE_H
#define KIT_FONT_CACHE_H

#include <Font.h>

#include <pixman.h>

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace kit {

// One rendered glyph: its hinted advance and its coverage (8-bit alpha) with
// the offset of its top-left pixel from the pen on the baseline. `ink` is
// the same shape at full strength wherever coverage is not zero.
struct Glyph {
	int32 advance = 0;
	int32 left = 0;
	int32 top = 0;
	int32 width = 0;
	int32 height = 0;
	pixman_image_t* coverage = NULL;
	pixman_image_t* ink = NULL;
	std::unique_ptr<uint8[]> coverageBits;
	std::unique_ptr<uint8[]> inkBits;

	Glyph() = default;
	Glyph(const Glyph&) = delete;
	~Glyph();
};

// One style of a family at one pixel size, hinted, with the glyphs drawn so
// far. Used only while the cache is locked.
class FontInstance {
public:
	FontInstance(const std::string& file, int32 index, float size);
	~FontInstance();

	bool IsValid() const { return fFace != NULL; }
	const Glyph* GlyphFor(uint32 codepoint);
	int32 Advance(uint32 codepoint);

	float Ascent() const { return fAscent; }
	float Descent() const { return fDescent; }
	float Leading() const { return fLeading; }

private:
	void _Render(uint32 codepoint, Glyph& glyph);

	void* fFace;	// FT_Face
	float fAscent;
	float fDescent;
	float fLeading;
	Glyph* fAscii[128];
	std::unordered_map<uint32, std::unique_ptr<Glyph>> fGlyphs;
};

// The FreeType library and every font instance in use, process-wide. Text
// is cheap because a glyph is rendered once per instance and kept.
class FontCache {
public:
	static FontCache& Default();

	// Hold this while using instances and glyphs.
	std::mutex& Lock() { return fLock; }
	// The instance for a font's family, style and size; NULL when the font
	// file cannot be read. Call with the lock held.
	FontInstance* InstanceFor(const BFont& font);

	void* Library() const { return fLibrary; }

private:
	FontCache();

	std::mutex fLock;
	void* fLibrary;	// FT_Library
	std::map<uint64, std::unique_ptr<FontInstance>> fInstances;
};

}	// namespace kit

#endif
