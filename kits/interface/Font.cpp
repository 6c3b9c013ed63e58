/*
 * Implements BFont and the functions that list the installed fonts. A BFont holds only ids and
 * settings: names and faces come from FontCatalog, widths and heights from a FontInstance of the
 * shared FontCache, used while the cache's lock is held. A default font carries a role instead of
 * real ids. Const methods resolve the role through _Identify and leave the object as it is, while
 * setters that work from the current family call _Settle first, which replaces the role with the
 * catalogue's ids.
 */
#include <Font.h>

#include <FontCache.h>
#include <FontCatalog.h>
#include <Utf8.h>

#include <cstdio>
#include <cstring>

using kit::FontCatalog;

namespace kit {

// Makes the default fonts for the kit.
class FontAccess {
public:
	// _Identify gets the role back by subtracting kDefaultStyle from the style id, so both
	// numberings have to agree.
	static_assert(BFont::kPlainRole == FontCatalog::kPlain
		&& BFont::kRoleCount == FontCatalog::kFixed + 1, "BFont's roles are the catalogue's");

	static constexpr BFont DefaultFont(FontCatalog::Role role) { return BFont((uint16)role); }
};

}	// namespace kit

namespace {

// Constant, so they are whole before any static initializer runs, and they
// read no fonts: a program that never measures or draws text does not pay
// for fontconfig.
constinit const BFont sPlainFont = kit::FontAccess::DefaultFont(FontCatalog::kPlain);
constinit const BFont sBoldFont = kit::FontAccess::DefaultFont(FontCatalog::kBold);
constinit const BFont sFixedFont = kit::FontAccess::DefaultFont(FontCatalog::kFixed);

void
CopyName(char* target, const std::string& name, size_t capacity)
{
	// The capacity includes the terminating zero and must be at least 1, or the unsigned
	// subtraction wraps. Longer names are cut by bytes: 70 bytes into a 64-byte buffer leave 63.
	size_t length = name.size() < capacity - 1 ? name.size() : capacity - 1;
	memcpy(target, name.data(), length);
	target[length] = '\0';
}

}	// namespace

const BFont* be_plain_font = &sPlainFont;
const BFont* be_bold_font = &sBoldFont;
const BFont* be_fixed_font = &sFixedFont;


BFont::BFont(const BFont* font)
	:
	BFont()
{
	// NULL leaves the plain font that the delegated constructor made.
	if (font != NULL)
		*this = *font;
}

status_t
BFont::SetFamilyAndStyle(const font_family family, const font_style style)
{
	// Real ids are needed from here on: a NULL family means the current one, and a NULL style is
	// chosen by the current face. The font stays settled even if the call then fails.
	_Settle();
	const FontCatalog& catalog = FontCatalog::Default();
	int32 familyID = family != NULL ? catalog.FindFamily(family) : (int32)fFamilyID;
	// The second test catches a NULL family when no fonts are installed, since _Settle then leaves
	// 0xffff as the family id.
	if (familyID < 0 || catalog.FamilyAt(familyID) == NULL)
		return B_NAME_NOT_FOUND;
	int32 styleID = style != NULL ? catalog.FindStyle(familyID, style)
		: catalog.StyleForFace(familyID, fFace);
	if (styleID < 0)
		return B_NAME_NOT_FOUND;
	// The family goes in the high 16 bits and the style in the low: family 3 with style 2 is
	// 0x00030002.
	SetFamilyAndStyle(((uint32)familyID << 16) | (uint32)styleID);
	return B_OK;
}

void
BFont::SetFamilyAndStyle(uint32 code)
{
	// A code that names no installed style changes nothing. One such code is the 0xffffffff that
	// FamilyAndStyle gives for a default font when there are no fonts.
	const kit::FontStyleEntry* style = FontCatalog::Default().StyleAt(code >> 16, code & 0xffff);
	if (style == NULL)
		return;
	fFamilyID = (uint16)(code >> 16);
	fStyleID = (uint16)(code & 0xffff);
	fFace = style->face;
}

status_t
BFont::SetFamilyAndFace(const font_family family, uint16 face)
{
	_Settle();
	const FontCatalog& catalog = FontCatalog::Default();
	int32 familyID = family != NULL ? catalog.FindFamily(family) : (int32)fFamilyID;
	if (familyID < 0 || catalog.FamilyAt(familyID) == NULL)
		return B_NAME_NOT_FOUND;
	int32 styleID = catalog.StyleForFace(familyID, face);
	if (styleID < 0)
		return B_NAME_NOT_FOUND;
	fFamilyID = (uint16)familyID;
	fStyleID = (uint16)styleID;
	// Keeps the face that was asked for, not the style's own. Bits such as underscore, which no
	// catalogue style carries, would otherwise be lost.
	fFace = face;
	return B_OK;
}

void
BFont::GetFamilyAndStyle(font_family* family, font_style* style) const
{
	uint16 familyID, styleID, face;
	// Resolves a default font into locals. If the catalogue has no such entry, the names come out
	// as empty strings.
	_Identify(&familyID, &styleID, &face);
	const FontCatalog& catalog = FontCatalog::Default();
	const kit::FontFamilyEntry* familyEntry = catalog.FamilyAt(familyID);
	const kit::FontStyleEntry* styleEntry = catalog.StyleAt(familyID, styleID);
	if (family != NULL)
		CopyName(*family, familyEntry != NULL ? familyEntry->name : std::string(),
			sizeof(font_family));
	if (style != NULL)
		CopyName(*style, styleEntry != NULL ? styleEntry->name : std::string(),
			sizeof(font_style));
}

uint32
BFont::FamilyAndStyle() const
{
	uint16 family, style, face;
	_Identify(&family, &style, &face);
	return ((uint32)family << 16) | style;
}

uint16
BFont::Face() const
{
	uint16 family, style, face;
	_Identify(&family, &style, &face);
	return face;
}

void
BFont::SetSize(float size)
{
	fSize = size;
}

void
BFont::SetShear(float shear)
{
	// Limits the angle to 45 degrees either side of the default 90: 30 becomes 45 and 150 becomes
	// 135.
	fShear = shear < 45.0f ? 45.0f : shear > 135.0f ? 135.0f : shear;
}

void
BFont::SetRotation(float rotation)
{
	fRotation = rotation;
}

void
BFont::SetSpacing(uint8 spacing)
{
	fSpacing = spacing;
}

void
BFont::SetEncoding(uint8 encoding)
{
	fEncoding = encoding;
}

void
BFont::SetFace(uint16 face)
{
	_Settle();
	// This finds the nearest style, which need not have the wanted bits. It is negative only for
	// an unknown or empty family; then the style stays and just the face changes.
	int32 style = FontCatalog::Default().StyleForFace(fFamilyID, face);
	if (style >= 0)
		fStyleID = (uint16)style;
	fFace = face;
}

void
BFont::SetFlags(uint32 flags)
{
	fFlags = flags;
}

bool
BFont::IsFixed() const
{
	uint16 family, style, face;
	_Identify(&family, &style, &face);
	const kit::FontStyleEntry* entry = FontCatalog::Default().StyleAt(family, style);
	return entry != NULL && entry->fixed;
}

float
BFont::StringWidth(const char* string) const
{
	if (string == NULL)
		return 0;
	return StringWidth(string, (int32)strlen(string));
}

float
BFont::StringWidth(const char* string, int32 length) const
{
	if (string == NULL || length <= 0)
		return 0;
	kit::FontCache& cache = kit::FontCache::Default();
	// The lock has to last through the loop, not just the lookup: Advance may render a new glyph
	// and store it in the shared instance.
	std::lock_guard<std::mutex> lock(cache.Lock());
	kit::FontInstance* instance = cache.InstanceFor(*this);
	if (instance == NULL)
		return 0;
	int32 width = 0;
	const char* end = string + length;
	// Ends at a zero byte even if length reaches further. The loop has no step of its own, as
	// NextCodepoint moves p past each character.
	for (const char* p = string; p < end && *p != '\0';)
		width += instance->Advance(kit::NextCodepoint(p, end));
	return (float)width;
}

void
BFont::GetStringWidths(const char* stringArray[], const int32 lengthArray[], int32 numStrings,
	float widthArray[]) const
{
	// StringWidth takes the cache's lock for each string, so the caller must not already hold it.
	for (int32 i = 0; i < numStrings; i++)
		widthArray[i] = StringWidth(stringArray[i], lengthArray[i]);
}

void
BFont::GetHeight(font_height* height) const
{
	if (height == NULL)
		return;
	// Cleared first, so a font without an instance reports zeros and not leftover values.
	height->ascent = height->descent = height->leading = 0;
	kit::FontCache& cache = kit::FontCache::Default();
	std::lock_guard<std::mutex> lock(cache.Lock());
	kit::FontInstance* instance = cache.InstanceFor(*this);
	if (instance == NULL)
		return;
	height->ascent = instance->Ascent();
	height->descent = instance->Descent();
	height->leading = instance->Leading();
}

void
BFont::GetEscapements(const char charArray[], int32 numChars, float escapementArray[]) const
{
	if (charArray == NULL || escapementArray == NULL || numChars <= 0)
		return;
	kit::FontCache& cache = kit::FontCache::Default();
	std::lock_guard<std::mutex> lock(cache.Lock());
	kit::FontInstance* instance = cache.InstanceFor(*this);
	const char* p = charArray;
	const char* end = charArray + strlen(charArray);
	// numChars counts characters, not bytes. Entries beyond the end of the string, and all of them
	// if there is no instance, are set to 0. The size test also guards the division below.
	for (int32 i = 0; i < numChars; i++) {
		if (p >= end || instance == NULL || fSize <= 0) {
			escapementArray[i] = 0;
			continue;
		}
		// An advance of 6 pixels at size 12 gives 0.5.
		escapementArray[i] = instance->Advance(kit::NextCodepoint(p, end)) / fSize;
	}
}

bool
BFont::operator==(const BFont& font) const
{
	if (fSize != font.fSize || fShear != font.fShear || fRotation != font.fRotation
		|| fSpacing != font.fSpacing || fEncoding != font.fEncoding || fFlags != font.fFlags)
		return false;
	// Equal ids decide it without the catalogue, so comparing two default fonts of the same role
	// reads no fonts.
	if (fFamilyID == font.fFamilyID && fStyleID == font.fStyleID && fFace == font.fFace)
		return true;
	// A default font equals the catalogue's font for its role.
	if (!_IsDefault() && !font._IsDefault())
		return false;
	uint16 family, style, face, otherFamily, otherStyle, otherFace;
	_Identify(&family, &style, &face);
	font._Identify(&otherFamily, &otherStyle, &otherFace);
	return family == otherFamily && style == otherStyle && face == otherFace;
}

bool
BFont::operator!=(const BFont& font) const
{
	return !(*this == font);
}

void
BFont::PrintToStream() const
{
	font_family family;
	font_style style;
	GetFamilyAndStyle(&family, &style);
	printf("BFont(family:\"%s\", style:\"%s\", size:%.1f, face:0x%x)\n", family, style, fSize,
		(unsigned)Face());
}

void
BFont::_Identify(uint16* family, uint16* style, uint16* face) const
{
	if (!_IsDefault()) {
		*family = fFamilyID;
		*style = fStyleID;
		*face = fFace;
		return;
	}
	const FontCatalog& catalog = FontCatalog::Default();
	int32 familyID, styleID;
	// The style id minus kDefaultStyle is the role: 0xfff2 - 0xfff0 = 2, which is kFixed. Without
	// fonts both ids come back as -1, for which StyleAt returns NULL.
	catalog.DefaultFont((FontCatalog::Role)(fStyleID - kDefaultStyle), &familyID, &styleID);
	const kit::FontStyleEntry* entry = catalog.StyleAt(familyID, styleID);
	// With no fonts installed a default font has no family or style.
	*family = entry != NULL ? (uint16)familyID : 0xffff;
	*style = entry != NULL ? (uint16)styleID : 0xffff;
	*face = entry != NULL ? entry->face : (uint16)B_REGULAR_FACE;
}

void
BFont::_Settle()
{
	// The members can be their own output: _Identify reads the role from fStyleID before it writes
	// anything. Without fonts the style id becomes 0xffff, outside the role range, so the font no
	// longer counts as a default one.
	_Identify(&fFamilyID, &fStyleID, &fFace);
}


int32
count_font_families()
{
	return FontCatalog::Default().CountFamilies();
}

status_t
get_font_family(int32 index, font_family* family, uint32* flags)
{
	const kit::FontFamilyEntry* entry = FontCatalog::Default().FamilyAt(index);
	if (entry == NULL || family == NULL)
		return B_BAD_VALUE;
	CopyName(*family, entry->name, sizeof(font_family));
	if (flags != NULL)
		*flags = entry->fixed ? B_IS_FIXED : 0;
	return B_OK;
}

int32
count_font_styles(font_family family)
{
	const FontCatalog& catalog = FontCatalog::Default();
	// An unknown name passes through as -1, for which FamilyAt returns NULL, so it counts as
	// having no styles.
	const kit::FontFamilyEntry* entry = catalog.FamilyAt(catalog.FindFamily(family));
	return entry != NULL ? (int32)entry->styles.size() : 0;
}

status_t
get_font_style(font_family family, int32 index, font_style* style, uint16* face,
	uint32* flags)
{
	const FontCatalog& catalog = FontCatalog::Default();
	const kit::FontStyleEntry* entry = catalog.StyleAt(catalog.FindFamily(family), index);
	if (entry == NULL || style == NULL)
		return B_BAD_VALUE;
	CopyName(*style, entry->name, sizeof(font_style));
	if (face != NULL)
		*face = entry->face;
	if (flags != NULL)
		*flags = entry->fixed ? B_IS_FIXED : 0;
	return B_OK;
}

status_t
get_font_style(font_family family, int32 index, font_style* style, uint32* flags)
{
	// The fifth argument selects the longer overload; its NULL means no face is wanted.
	return get_font_style(family, index, style, NULL, flags);
}

bool
update_font_families(bool)
{
	// The catalogue is read once per process.
	return false;
}
