/*
 * Reads the scalable fonts known to fontconfig into families with their styles and picks a default
 * font for each role. All of this happens in _Load, when Default() is first called; after that the
 * catalogue is const and lookups only read it. An id is simply an index into the sorted vectors.
 * BFont stores these ids and FontCache builds its keys from them, so the order must not change
 * once loading is done.
 */
#include <FontCatalog.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kit {

namespace {

uint16
FaceFor(int weight, int slant)
{
	uint16 face = 0;
	// Demibold and heavier count as bold, and any slant but roman, so oblique too, as italic.
	// Regular is set only when neither applies.
	if (weight >= FC_WEIGHT_DEMIBOLD)
		face |= B_BOLD_FACE;
	if (slant != FC_SLANT_ROMAN)
		face |= B_ITALIC_FACE;
	return face == 0 ? (uint16)B_REGULAR_FACE : face;
}

std::string
StringOf(FcPattern* pattern, const char* object)
{
	FcChar8* value = NULL;
	if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == NULL)
		return std::string();
	// Copied because the value belongs to the pattern, which is destroyed before the catalogue is
	// used.
	return std::string((const char*)value);
}

int
IntegerOf(FcPattern* pattern, const char* object, int fallback)
{
	int value;
	if (FcPatternGetInteger(pattern, object, 0, &value) != FcResultMatch)
		return fallback;
	return value;
}

}	// namespace


const FontCatalog&
FontCatalog::Default()
{
	// Never destroyed, as the font cache that refers to it.
	static const FontCatalog* sCatalog = new FontCatalog;
	return *sCatalog;
}

FontCatalog::FontCatalog()
{
	// -1 marks a role without a font. It has to be set before _Load, which tests for it.
	for (auto& entry : fDefaults)
		entry[0] = entry[1] = -1;
	_Load();
}

const FontFamilyEntry*
FontCatalog::FamilyAt(int32 index) const
{
	// Rejecting negative values lets callers pass on the result of FindFamily unchecked.
	if (index < 0 || index >= (int32)fFamilies.size())
		return NULL;
	return &fFamilies[index];
}

const FontStyleEntry*
FontCatalog::StyleAt(int32 family, int32 style) const
{
	const FontFamilyEntry* entry = FamilyAt(family);
	if (entry == NULL || style < 0 || style >= (int32)entry->styles.size())
		return NULL;
	return &entry->styles[style];
}

int32
FontCatalog::FindFamily(const char* name) const
{
	if (name == NULL)
		return -1;
	for (size_t i = 0; i < fFamilies.size(); i++) {
		// The match is exact, including upper and lower case.
		if (fFamilies[i].name == name)
			return (int32)i;
	}
	return -1;
}

int32
FontCatalog::FindStyle(int32 family, const char* name) const
{
	const FontFamilyEntry* entry = FamilyAt(family);
	if (entry == NULL || name == NULL)
		return -1;
	for (size_t i = 0; i < entry->styles.size(); i++) {
		if (entry->styles[i].name == name)
			return (int32)i;
	}
	return -1;
}

// Returns the nearest style even if neither bold nor italic matches; -1 means the family is
// unknown or has no styles.
int32
FontCatalog::StyleForFace(int32 family, uint16 face) const
{
	const FontFamilyEntry* entry = FamilyAt(family);
	if (entry == NULL || entry->styles.empty())
		return -1;
	bool bold = (face & B_BOLD_FACE) != 0;
	bool italic = (face & B_ITALIC_FACE) != 0;
	int32 best = 0;
	int bestScore = -1;
	for (size_t i = 0; i < entry->styles.size(); i++) {
		const FontStyleEntry& style = entry->styles[i];
		// Bold and italic must match first; then a normal width and the
		// weight nearest to plain regular or bold.
		int score = 0;
		// The weights keep the order strict: 4000 exceeds everything below it together (3500), and
		// 2000 exceeds width plus weight (1500). For a plain face, a condensed regular (width 75,
		// weight 80) scores 6000 + 900 + 500 = 7400 and loses to a normal-width medium (100, 100)
		// with 6000 + 1000 + 480 = 7480.
		if (((style.face & B_BOLD_FACE) != 0) == bold)
			score += 4000;
		if (((style.face & B_ITALIC_FACE) != 0) == italic)
			score += 2000;
		score += 1000 - std::min(1000, std::abs(style.width - FC_WIDTH_NORMAL) * 4);
		int wanted = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
		score += 500 - std::min(500, std::abs(style.weight - wanted));
		// On a tie the earlier style wins, which is the first by name.
		if (score > bestScore) {
			bestScore = score;
			best = (int32)i;
		}
	}
	return best;
}

void
FontCatalog::DefaultFont(Role role, int32* family, int32* style) const
{
	*family = fDefaults[role][0];
	*style = fDefaults[role][1];
}

bool
FontCatalog::_FindFile(const std::string& file, int32 index, int32* family, int32* style) const
{
	for (size_t f = 0; f < fFamilies.size(); f++) {
		const std::vector<FontStyleEntry>& styles = fFamilies[f].styles;
		for (size_t s = 0; s < styles.size(); s++) {
			// One file can hold several fonts, so the index has to match as well.
			if (styles[s].file == file && styles[s].index == index) {
				*family = (int32)f;
				*style = (int32)s;
				return true;
			}
		}
	}
	// The outputs are left untouched, so _Load still finds its -1 there.
	return false;
}

void
FontCatalog::_Load()
{
	FcConfig* config = FcInitLoadConfigAndFonts();
	// Without a configuration the catalogue stays empty and the defaults stay at -1.
	if (config == NULL)
		return;

	FcPattern* all = FcPatternCreate();
	FcPatternAddBool(all, FC_SCALABLE, FcTrue);
	// Only the properties named here are filled in by FcFontList, so anything read in the loop
	// below must be in this list. The cast makes the end marker a full pointer in a variadic call.
	FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT,
		FC_SLANT, FC_WIDTH, FC_SPACING, (char*)NULL);
	FcFontSet* set = FcFontList(config, all, objects);
	if (set != NULL) {
		for (int i = 0; i < set->nfont; i++) {
			FcPattern* font = set->fonts[i];
			std::string familyName = StringOf(font, FC_FAMILY);
			FontStyleEntry style;
			style.name = StringOf(font, FC_STYLE);
			style.file = StringOf(font, FC_FILE);
			if (familyName.empty() || style.name.empty() || style.file.empty())
				continue;
			// Names longer than the platform's fixed buffers cannot be asked for.
			if (familyName.size() > B_FONT_FAMILY_LENGTH || style.name.size() > B_FONT_STYLE_LENGTH)
				continue;
			style.index = IntegerOf(font, FC_INDEX, 0);
			style.weight = IntegerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
			style.width = IntegerOf(font, FC_WIDTH, FC_WIDTH_NORMAL);
			style.face = FaceFor(style.weight, IntegerOf(font, FC_SLANT, FC_SLANT_ROMAN));
			// Character-cell fonts rank above FC_MONO and count as fixed; dual-width fonts rank
			// below it and do not.
			style.fixed = IntegerOf(font, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;

			auto family = std::find_if(fFamilies.begin(), fFamilies.end(),
				[&](const FontFamilyEntry& entry) { return entry.name == familyName; });
			if (family == fFamilies.end()) {
				fFamilies.push_back(FontFamilyEntry{familyName, {}, true});
				// push_back may move the vector's storage, so the iterator is taken anew.
				family = fFamilies.end() - 1;
			}
			// Style names are unique within a family, as FindStyle looks them up by name. The
			// first font listed under a name is kept.
			bool duplicate = std::any_of(family->styles.begin(), family->styles.end(),
				[&](const FontStyleEntry& entry) { return entry.name == style.name; });
			if (!duplicate)
				family->styles.push_back(style);
		}
		FcFontSetDestroy(set);
	}
	FcObjectSetDestroy(objects);
	FcPatternDestroy(all);

	// Sorting must come before the defaults are chosen below, because they are stored as indices.
	std::sort(fFamilies.begin(), fFamilies.end(),
		[](const FontFamilyEntry& a, const FontFamilyEntry& b) { return a.name < b.name; });
	for (FontFamilyEntry& family : fFamilies) {
		std::sort(family.styles.begin(), family.styles.end(),
			[](const FontStyleEntry& a, const FontStyleEntry& b) { return a.name < b.name; });
		// Replaces the provisional true from above: one proportional style is enough to make the
		// family not fixed.
		family.fixed = std::all_of(family.styles.begin(), family.styles.end(),
			[](const FontStyleEntry& style) { return style.fixed; });
	}

	// Indexed by role, so the order must follow FontCatalog::Role.
	const char* patterns[3] = { "DejaVu Sans", "DejaVu Sans:bold", "DejaVu Sans Mono" };
	for (int role = 0; role < 3; role++) {
		FcPattern* wanted = FcNameParse((const FcChar8*)patterns[role]);
		// Both substitutions have to run before FcFontMatch, which expects a completed pattern. It
		// then returns the closest font if the named one is not installed.
		FcConfigSubstitute(config, wanted, FcMatchPattern);
		FcDefaultSubstitute(wanted);
		FcResult result;
		FcPattern* match = FcFontMatch(config, wanted, &result);
		if (match != NULL) {
			_FindFile(StringOf(match, FC_FILE), IntegerOf(match, FC_INDEX, 0),
				&fDefaults[role][0], &fDefaults[role][1]);
			FcPatternDestroy(match);
		}
		FcPatternDestroy(wanted);
		// The match may be a font the loop above skipped, for example as a duplicate. The first
		// family by name then takes the role, with its style nearest to bold or regular.
		if (fDefaults[role][0] < 0 && !fFamilies.empty()) {
			fDefaults[role][0] = 0;
			fDefaults[role][1] = StyleForFace(0, role == kBold ? B_BOLD_FACE : B_REGULAR_FACE);
		}
	}
	FcConfigDestroy(config);
}

}	// namespace kit
