#ifndef _FONT_H
#define _FONT_H

#include <SupportDefs.h>

namespace kit {
class FontAccess;
}

#define B_FONT_FAMILY_LENGTH 63
#define B_FONT_STYLE_LENGTH 63
typedef char font_family[B_FONT_FAMILY_LENGTH + 1];
typedef char font_style[B_FONT_STYLE_LENGTH + 1];

// Which properties of a font a call copies or changes.
enum {
	B_FONT_FAMILY_AND_STYLE = 0x00000001,
	B_FONT_SIZE = 0x00000002,
	B_FONT_SHEAR = 0x00000004,
	B_FONT_ROTATION = 0x00000008,
	B_FONT_SPACING = 0x00000010,
	B_FONT_ENCODING = 0x00000020,
	B_FONT_FACE = 0x00000040,
	B_FONT_FLAGS = 0x00000080,
	B_FONT_ALL = 0x000000FF
};

// Face bits. Regular stands alone; the others may be combined.
enum {
	B_ITALIC_FACE = 0x0001,
	B_UNDERSCORE_FACE = 0x0002,
	B_NEGATIVE_FACE = 0x0004,
	B_OUTLINED_FACE = 0x0008,
	B_STRIKEOUT_FACE = 0x0010,
	B_BOLD_FACE = 0x0020,
	B_REGULAR_FACE = 0x0040
};

enum {
	B_CHAR_SPACING = 0,
	B_STRING_SPACING = 1,
	B_BITMAP_SPACING = 2,
	B_FIXED_SPACING = 3
};

enum {
	B_UNICODE_UTF8 = 0,
	B_ISO_8859_1 = 1
};

enum {
	B_DISABLE_ANTIALIASING = 0x00000001,
	B_FORCE_ANTIALIASING = 0x00000002
};

// Flags of a family or style in the listing.
enum {
	B_IS_FIXED = 0x00000001,
	B_HAS_TUNED_FONT = 0x00000002
};

enum font_direction {
	B_FONT_LEFT_TO_RIGHT = 0,
	B_FONT_RIGHT_TO_LEFT = 1
};

// Distances from the baseline, in pixels: ascent up, descent down, and the
// space between the descent of one line and the ascent of the next.
struct font_height {
	float ascent;
	float descent;
	float leading;
};

// A font: a family and style of the installed fonts with a size in points
// (one point is one pixel here) and the other settings. Copying is cheap.
// A default-made font is the plain font; like be_plain_font and its
// siblings it reads the installed fonts only when first asked about them.
class BFont {
public:
	constexpr BFont() : BFont(kPlainRole) {}
	BFont(const BFont& font) = default;
	BFont(const BFont* font);

	status_t SetFamilyAndStyle(const font_family family, const font_style style);
	void SetFamilyAndStyle(uint32 code);
	status_t SetFamilyAndFace(const font_family family, uint16 face);
	void GetFamilyAndStyle(font_family* family, font_style* style) const;
	uint32 FamilyAndStyle() const;

	void SetSize(float size);
	void SetShear(float shear);
	void SetRotation(float rotation);
	void SetSpacing(uint8 spacing);
	void SetEncoding(uint8 encoding);
	// Picks the style of the family that carries these face bits, where
	// the family has one.
	void SetFace(uint16 face);
	void SetFlags(uint32 flags);

	float Size() const { return fSize; }
	float Shear() const { return fShear; }
	float Rotation() const { return fRotation; }
	uint8 Spacing() const { return fSpacing; }
	uint8 Encoding() const { return fEncoding; }
	uint16 Face() const;
	uint32 Flags() const { return fFlags; }
	font_direction Direction() const { return B_FONT_LEFT_TO_RIGHT; }
	bool IsFixed() const;

	// Widths and heights in pixels, from the hinted glyph advances.
	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;
	void GetStringWidths(const char* stringArray[], const int32 lengthArray[],
		int32 numStrings, float widthArray[]) const;
	void GetHeight(font_height* height) const;
	// The advance of each character as a fraction of the size.
	void GetEscapements(const char charArray[], int32 numChars, float escapementArray[]) const;

	BFont& operator=(const BFont& font) = default;
	bool operator==(const BFont& font) const;
	bool operator!=(const BFont& font) const;

	void PrintToStream() const;

private:
	friend class kit::FontAccess;

	// Until it is first asked about its family or style, a default font
	// holds this family id with kit::FontCatalog's role for it (plain,
	// bold, fixed) added to this style id; no font of the catalogue has
	// either id.
	static constexpr uint16 kDefaultFamily = 0xffff;
	static constexpr uint16 kDefaultStyle = 0xfff0;
	static constexpr uint16 kPlainRole = 0;
	static constexpr uint16 kRoleCount = 3;

	constexpr explicit BFont(uint16 role)
		:
		fFamilyID(kDefaultFamily),
		fStyleID((uint16)(kDefaultStyle + role)),
		fSize(12.0f),
		fShear(90.0f),
		fRotation(0.0f),
		fSpacing(B_BITMAP_SPACING),
		fEncoding(B_UNICODE_UTF8),
		fFace(B_REGULAR_FACE),
		fFlags(0)
	{
	}

	bool _IsDefault() const
	{
		return fFamilyID == kDefaultFamily && fStyleID >= kDefaultStyle
			&& fStyleID < kDefaultStyle + kRoleCount;
	}
	// The family, style and face this font stands for.
	void _Identify(uint16* family, uint16* style, uint16* face) const;
	// Turns a default font into the catalogue's font for its role.
	void _Settle();

	uint16 fFamilyID;
	uint16 fStyleID;
	float fSize;
	float fShear;
	float fRotation;
	uint8 fSpacing;
	uint8 fEncoding;
	uint16 fFace;
	uint32 fFlags;
};

extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;

int32 count_font_families();
status_t get_font_family(int32 index, font_family* family, uint32* flags = NULL);
int32 count_font_styles(font_family family);
status_t get_font_style(font_family family, int32 index, font_style* style,
	uint32* flags = NULL);
status_t get_font_style(font_family family, int32 index, font_style* style, uint16* face,
	uint32* flags = NULL);
bool update_font_families(bool checkOnly);

#endif
