/*
 * Reads a theme's source folder into a ThemeSource and refuses it at the first problem, leaving
 * one line in `error`. LoadThemeSource reads the four texts, then checks their form, and only then
 * decodes the pictures and icons, so a slip in a text is reported before the slower work.
 * Backgrounds and preview are kept as JPEG bytes, icons as bitmaps. Fields are filled along the
 * way, so after a failure the source may be partly filled.
 */
#include "ThemeSource.h"

#include "DeskbarFile.h"
#include "IconPicture.h"
#include "JpegEncoder.h"
#include "ThemeFolder.h"
#include "WindowShadeFile.h"
#include "WorkSpacesReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const int kJpegQuality = 90;

// A missing optional file counts as success and leaves `text` as it was, so the caller must pass
// in an empty string to recognise the absence.
bool
ReadText(const fs::path& path, bool optional, std::string* text, std::string* error)
{
	std::error_code ignored;
	if (!fs::exists(path, ignored)) {
		if (optional)
			return true;
		*error = path.string() + ": missing";
		return false;
	}
	std::ifstream in(path, std::ios::binary);
	std::ostringstream content;
	content << in.rdbuf();
	if (!in) {
		*error = path.string() + ": cannot read";
		return false;
	}
	*text = content.str();
	return true;
}

bool
CheckDeskbar(const fs::path& path, const std::string& text, std::string* error)
{
	DeskbarFileValues values;
	if (!ParseDeskbarFile(text.c_str(), &values)) {
		*error = path.string() + ": not of the form \"POS:%d EXP:%d\\nDECOR:%d\"";
		return false;
	}
	if (values.position < 1 || values.position > 6 || values.decor < 0 || values.decor > 3) {
		*error = path.string() + ": POS must be 1 to 6 and DECOR 0 to 3";
		return false;
	}
	return true;
}

bool
CheckWindowShade(const fs::path& path, const std::string& text, std::string* error)
{
	WindowShadeColors colors;
	WindowShadeParseResult result = ParseWindowShadeFile(text.c_str(), &colors);
	if (result.problem != kWindowShadeOK) {
		*error = path.string() + ": " + DescribeWindowShadeProblem(result).String();
		return false;
	}
	// The parser's approval is not enough: a word must also be exactly two hex digits, so "1f"
	// passes while "f" and "0x1f" are refused. The length test comes first, so both characters
	// exist when they are looked at.
	for (const auto& color : colors.words) {
		for (const auto& word : color) {
			if (strlen(word) != 2 || !isxdigit((unsigned char)word[0])
				|| !isxdigit((unsigned char)word[1])) {
				*error = path.string() + ": every colour word must be two hexadecimal digits";
				return false;
			}
		}
	}
	return true;
}

bool
CheckWorkSpaces(const fs::path& path, const std::string& text, std::string* error)
{
	// This also refuses an empty text, for which the loop below might find no record and so
	// nothing to object to.
	if (text.compare(0, 2, "R:") != 0) {
		*error = path.string() + ": must begin with a record (\"R:\")";
		return false;
	}
	WorkSpacesReader reader(text.c_str());
	WorkSpacesRecord record;
	for (int number = 1; reader.Next(&record); number++) {
		if (reader.FieldsRead() != 8) {
			*error = path.string() + ": record " + std::to_string(number)
				+ " lacks fields (R G B BGM ERASETEXT x y WORKSPACE)";
			return false;
		}
	}
	return true;
}

bool
ReadPicture(const fs::path& path, std::vector<uint8>* jpeg, std::string* error)
{
	std::error_code ignored;
	if (!fs::exists(path, ignored)) {
		*error = path.string() + ": missing";
		return false;
	}
	RgbaPicture picture;
	if (!ReadPng(path.string(), &picture, error))
		return false;
	if (!EncodeJpeg(picture, kJpegQuality, jpeg)) {
		*error = path.string() + ": cannot encode as JPEG";
		return false;
	}
	return true;
}

bool
ReadBackgrounds(const fs::path& folder, std::vector<std::vector<uint8>>* backgrounds,
	std::string* error)
{
	std::error_code ignored;
	if (!fs::is_directory(folder, ignored))
		return true;
	// The number of entries decides which names must exist. With 0.png, 1.png and notes.txt the
	// count is 3, so 2.png is looked for and reported missing; stray files and gaps are both
	// caught this way. Going by number also fixes the order of the pictures, which a directory
	// listing does not promise.
	size_t count = 0;
	for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
		(void)entry;
		count++;
	}
	for (size_t k = 0; k < count; k++) {
		fs::path path = folder / (std::to_string(k) + ".png");
		if (!fs::exists(path, ignored)) {
			*error = path.string() + ": missing (pictures are numbered 0, 1, 2 ... without gaps"
				" and nothing else lies beside them)";
			return false;
		}
		backgrounds->emplace_back();
		if (!ReadPicture(path, &backgrounds->back(), error))
			return false;
	}
	return true;
}

// Gathers the icon files by name, pairing the 32 and 16 pixel pictures of a type, then checks the
// result against ThemeDestMime. Names in that table need both sizes; other type icon names may
// come with one.
bool
ReadIcons(const fs::path& folder, std::vector<ThemeSource::TypeIcon>* icons, std::string* error)
{
	std::map<std::string, ThemeSource::TypeIcon> byName;
	std::error_code ignored;
	if (fs::is_directory(folder, ignored)) {
		for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
			std::string file = entry.path().filename().string();
			const std::string large = "-32.png";
			const std::string mini = "-16.png";
			bool isLarge = file.size() > large.size()
				&& file.compare(file.size() - large.size(), large.size(), large) == 0;
			bool isMini = file.size() > mini.size()
				&& file.compare(file.size() - mini.size(), mini.size(), mini) == 0;
			// Both suffixes have seven characters, so one length serves for either. For a shorter
			// file name the subtraction wraps round and substr returns the whole name, which the
			// next test refuses.
			std::string name = file.substr(0, file.size() - large.size());
			if ((!isLarge && !isMini) || !IsTypeIconEntry(name.c_str())) {
				*error = entry.path().string()
					+ ": not an icon source (TYPEFILE-32.png or TYPEFILE-16.png)";
				return false;
			}
			ThemeSource::TypeIcon& icon = byName[name];
			icon.fileName = name;
			std::unique_ptr<BBitmap>& slot = isLarge ? icon.large : icon.mini;
			slot = ReadIcon(entry.path().string(), isLarge ? 32 : 16, error);
			if (slot == NULL)
				return false;
		}
	}
	// The table ends at an entry that begins with '@'.
	for (int i = 0; ThemeDestMime[i][0] != '@'; i++) {
		std::string name = MimeTypeToFileName(ThemeDestMime[i]).String();
		auto found = byName.find(name);
		for (const char* size : {"32", "16"}) {
			bool have = found != byName.end()
				&& (size[0] == '3' ? found->second.large : found->second.mini) != NULL;
			if (!have) {
				*error = (folder / (name + "-" + size + ".png")).string() + ": missing icon";
				return false;
			}
		}
	}
	// The map hands the icons out in name order, whatever order the directory listed them in. They
	// are moved because each bitmap has a single owner.
	for (auto& [name, icon] : byName)
		icons->push_back(std::move(icon));
	return true;
}

}	// namespace

bool
LoadThemeSource(const std::string& folderName, ThemeSource* source, std::string* error)
{
	fs::path folder = folderName;
	std::error_code ignored;
	if (!fs::is_directory(folder, ignored)) {
		*error = folderName + ": not a folder";
		return false;
	}
	if (!ReadText(folder / "Description", false, &source->description, error)
		|| !ReadText(folder / "WindowShade", true, &source->windowShade, error)
		|| !ReadText(folder / "Deskbar", false, &source->deskbar, error)
		|| !ReadText(folder / "WorkSpaces", false, &source->workSpaces, error))
		return false;
	if (!CheckDeskbar(folder / "Deskbar", source->deskbar, error)
		|| (!source->windowShade.empty()
			&& !CheckWindowShade(folder / "WindowShade", source->windowShade, error))
		|| !CheckWorkSpaces(folder / "WorkSpaces", source->workSpaces, error))
		return false;

	if (!ReadBackgrounds(folder / "backgrounds", &source->backgrounds, error)
		|| !ReadPicture(folder / "preview.png", &source->preview, error)
		|| !ReadIcons(folder / "icons", &source->icons, error))
		return false;

	fs::path tracker = folder / "tracker" / "TrackerTheme.rdef";
	// The flag, not the number of items, tells the writer to make the file, so a definition
	// without resources still yields one.
	if (fs::exists(tracker, ignored)) {
		source->hasTrackerTheme = true;
		if (!LoadResourceDefinition(tracker.string(), &source->trackerTheme, error))
			return false;
	}
	return true;
}
