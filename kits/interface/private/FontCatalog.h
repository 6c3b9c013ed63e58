#ifndef KIT_FONT_CATALOG_H
#define KIT_FONT_CATALOG_H

#include <Font.h>

#include <string>
#include <vector>

namespace kit {

struct FontStyleEntry {
	std::string name;
	std::string file;
	int32 index;		// of the face within the file
	uint16 face;		// B_REGULAR_FACE, or bold and italic bits
	int32 weight;		// fontconfig's scale: 80 regular, 200 bold
	int32 width;		// fontconfig's scale: 100 normal
	bool fixed;
};

struct FontFamilyEntry {
	std::string name;
	std::vector<FontStyleEntry> styles;
	bool fixed;
};

// The installed scalable fonts, as fontconfig lists them, in families of
// styles sorted by name. A family's and a style's index are the ids that a
// BFont holds. Built once; read-only afterwards, so it needs no lock.
class FontCatalog {
public:
	static const FontCatalog& Default();

	int32 CountFamilies() const { return (int32)fFamilies.size(); }
	const FontFamilyEntry* FamilyAt(int32 index) const;
	const FontStyleEntry* StyleAt(int32 family, int32 style) const;
	int32 FindFamily(const char* name) const;
	int32 FindStyle(int32 family, const char* name) const;
	// The style of the family that best carries the face bits (bold and
	// italic; the others are drawn, not chosen).
	int32 StyleForFace(int32 family, uint16 face) const;

	enum Role { kPlain, kBold, kFixed };
	// The family and style of be_plain_font, be_bold_font, be_fixed_font:
	// whatever fontconfig gives for DejaVu Sans, DejaVu Sans Bold and
	// DejaVu Sans Mono.
	void DefaultFont(Role role, int32* family, int32* style) const;

private:
	FontCatalog();
	void _Load();
	bool _FindFile(const std::string& file, int32 index, int32* family, int32* style) const;

	std::vector<FontFamilyEntry> fFamilies;
	int32 fDefaults[3][2];
};

}	// namespace kit

#endif
