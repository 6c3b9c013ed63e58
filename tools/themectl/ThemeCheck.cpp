/*
 * Looks through a theme folder without changing it and gathers one text line per problem found.
 * CheckThemeFolder() builds a Checker for the folder, and Run() takes it through the checks, which
 * share only the folder path and the growing list of problems. A check that finds a fault reports
 * it and returns or moves on to the next item, so one bad file doesn't hide faults in the others.
 * Decoding and parsing are left to the settings readers, the Translation Kit and the storage
 * classes.
 */
#include "ThemeCheck.h"

#include <Bitmap.h>
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Node.h>
#include <NodeInfo.h>
#include <Path.h>
#include <Resources.h>
#include <String.h>
#include <TranslationUtils.h>

#include <Status.h>

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <set>

#include "DeskbarFile.h"
#include "SettingsFile.h"
#include "ThemeFolder.h"
#include "WindowShadeFile.h"
#include "WorkSpacesReader.h"

namespace {

// In the order in which a record is read, because the count of fields read serves as the index of
// the first one that failed.
const char* const kRecordFields[] = { "R", "G", "B", "BGM", "ERASETEXT", "x", "y", "WORKSPACE" };
const int32 kRecordFieldCount = 8;

class Checker {
public:
	explicit Checker(const char* folder) : fFolder(folder) {}

	// The order of the calls is the order of the lines. The list isn't cleared here, so a second
	// Run() on the same object would add every problem again.
	std::vector<std::string> Run()
	{
		_CheckTrackerTheme();
		_CheckWorkSpaces();
		_CheckDeskbar();
		_CheckWindowShade();
		_CheckDescription();
		_CheckPictures();
		_CheckTypeIcons();
		return fProblems;
	}

private:
	// Pieces begin with a slash: they are appended to the folder as they stand, and _Name() drops
	// that first character.
	std::string _Path(const char* piece) const { return fFolder + piece; }

	// The path inside the theme folder, for the lines.
	static std::string _Name(const char* piece) { return piece + 1; }

	void _Report(const std::string& name, const std::string& problem)
	{
		fProblems.push_back(name + ": " + problem);
	}

	// Reads a settings file that a captured theme holds; false, after
	// reporting, when it is missing or unreadable.
	bool _ReadRequired(const char* piece, BString* text)
	{
		if (!BEntry(_Path(piece).c_str()).Exists()) {
			_Report(_Name(piece), "missing");
			return false;
		}
		status_t status = ReadSettingsFile(_Path(piece).c_str(), text);
		if (status != B_OK) {
			_Report(_Name(piece), std::string("cannot be read: ") + kit::StatusText(status));
			return false;
		}
		return true;
	}

	void _CheckTrackerTheme()
	{
		std::string path = _Path(kTrackerThemePath);
		if (!BEntry(path.c_str()).Exists()) {
			_Report(_Name(kTrackerThemePath), "missing");
			return;
		}
		BFile file(path.c_str(), B_READ_ONLY);
		BResources resources;
		status_t status = file.InitCheck();
		if (status != B_OK) {
			_Report(_Name(kTrackerThemePath), std::string("cannot be read: ")
				+ kit::StatusText(status));
			return;
		}
		// The false keeps the existing content: true would ask for the file to be overwritten with
		// an empty resource file.
		status = resources.SetTo(&file, false);
		if (status != B_OK) {
			_Report(_Name(kTrackerThemePath), std::string("is not a resource file: ")
				+ kit::StatusText(status));
		}
	}

	void _CheckWorkSpaces()
	{
		BString text;
		if (!_ReadRequired(kWorkSpacesPath, &text))
			return;
		if (text.IsEmpty()) {
			_Report(_Name(kWorkSpacesPath), "holds no record");
			return;
		}
		WorkSpacesReader reader(text.String());
		WorkSpacesRecord record;
		for (int32 number = 1; reader.Next(&record); number++) {
			// With 3 fields read, kRecordFields[3] names "BGM" as the place where parsing stopped.
			// A full count of 8 must not reach that index, as it lies past the end.
			int32 fields = reader.FieldsRead();
			if (fields < kRecordFieldCount) {
				_Report(_Name(kWorkSpacesPath), "record " + std::to_string(number)
					+ " does not parse from its field " + kRecordFields[fields] + " on");
			}
		}
	}

	void _CheckDeskbar()
	{
		BString text;
		DeskbarFileValues values;
		// The && skips parsing after a failed read, so a missing file yields one line and not two.
		if (_ReadRequired(kDeskbarPath, &text) && !ParseDeskbarFile(text.String(), &values))
			_Report(_Name(kDeskbarPath), "does not hold all of POS, EXP and DECOR");
	}

	void _CheckWindowShade()
	{
		std::string path = _Path(kWindowShadePath);
		// This file is optional, so its absence is passed over in silence, which _ReadRequired()
		// would not do.
		if (!BEntry(path.c_str()).Exists())
			return;
		BString text;
		status_t status = ReadSettingsFile(path.c_str(), &text);
		if (status != B_OK) {
			_Report(_Name(kWindowShadePath), std::string("cannot be read: ")
				+ kit::StatusText(status));
			return;
		}
		WindowShadeColors colors;
		WindowShadeParseResult result = ParseWindowShadeFile(text.String(), &colors);
		if (result.problem != kWindowShadeOK) {
			_Report(_Name(kWindowShadePath), DescribeWindowShadeProblem(result).String());
			return;
		}
		for (int32 color = 0; color < kWindowShadeColorCount; color++) {
			for (const char* word : colors.words[color]) {
				// strspn() counts the leading hexadecimal digits: for "12G4" it gives 2 against a
				// length of 4, so the word is reported.
				if (strspn(word, "0123456789abcdefABCDEF") != strlen(word)) {
					_Report(_Name(kWindowShadePath), std::string(kWindowShadeKeywords[color])
						+ ": \"" + word + "\" is not hexadecimal");
				}
			}
		}
	}

	void _CheckDescription()
	{
		BString text;
		_ReadRequired(kDescriptionPath, &text);
	}

	void _CheckPicture(const std::string& path, const std::string& name)
	{
		// The caller owns the bitmap that GetBitmap() returns, hence the unique_ptr.
		std::unique_ptr<BBitmap> picture(BTranslationUtils::GetBitmap(path.c_str()));
		if (picture == nullptr)
			_Report(name, "does not decode as a picture");
	}

	void _CheckPictures()
	{
		std::string preview = _Path(kPreviewPath);
		if (!BEntry(preview.c_str()).Exists())
			_Report(_Name(kPreviewPath), "missing");
		else
			_CheckPicture(preview, _Name(kPreviewPath));

		// Background pictures: "Background" + a number without leading
		// zeros + ".jpg".
		std::set<long> numbers;
		BDirectory settings(_Path(kSettingsPath).c_str());
		BEntry entry;
		// Skips the settings path and the slash after it, leaving the bare file name prefix to
		// compare with entry names.
		const char* prefix = kBackgroundPathPrefix + strlen(kSettingsPath) + 1;
		while (settings.GetNextEntry(&entry, false) == B_OK) {
			char name[B_FILE_NAME_LENGTH];
			if (entry.GetName(name) != B_OK || strncmp(name, prefix, strlen(prefix)) != 0)
				continue;
			const char* digits = name + strlen(prefix);
			// strtol() would also accept leading spaces or a sign, so the first character must be
			// a digit.
			if (!isdigit((unsigned char)digits[0]))
				continue;
			char* end;
			long number = strtol(digits, &end, 10);
			// "Background0.jpg" passes, as its zero is the only digit, while "Background07.jpg" is
			// ignored.
			if (strcmp(end, kBackgroundPathSuffix) != 0 || (digits[0] == '0' && end - digits > 1))
				continue;
			numbers.insert(number);
		}
		long expected = 0;
		for (long number : numbers) {
			BString path = BackgroundPicturePath(fFolder.c_str(), (int32)number);
			std::string name = path.String() + fFolder.size() + 1;
			_CheckPicture(path.String(), name);
			// After a gap, expected stays put, so each later picture is reported against the same
			// missing one: with 0, 1, 3 and 4 present, both 3 and 4 name number 2.
			if (number != expected) {
				_Report(name, "is never used: " + _Name(kBackgroundPathPrefix)
					+ std::to_string(expected) + kBackgroundPathSuffix + " is missing");
			} else
				expected++;
		}
	}

	void _CheckTypeIcons()
	{
		BDirectory folder(fFolder.c_str());
		BEntry entry;
		while (folder.GetNextEntry(&entry, false) == B_OK) {
			BPath path;
			if (entry.GetPath(&path) != B_OK || !IsTypeIconEntry(path.Leaf()))
				continue;
			BNode node(path.Path());
			if (node.InitCheck() != B_OK) {
				_Report(path.Leaf(), std::string("cannot be read: ")
					+ kit::StatusText(node.InitCheck()));
				continue;
			}
			BNodeInfo info(&node);
			// BRect includes its right and bottom edges, hence the - 1 to get exactly the icon
			// size.
			BBitmap large(BRect(0, 0, B_LARGE_ICON - 1, B_LARGE_ICON - 1), B_CMAP8);
			BBitmap mini(BRect(0, 0, B_MINI_ICON - 1, B_MINI_ICON - 1), B_CMAP8);
			// One icon of either size is enough; only when both reads fail is the file reported.
			if (info.GetIcon(&large, B_LARGE_ICON) != B_OK
				&& info.GetIcon(&mini, B_MINI_ICON) != B_OK)
				_Report(path.Leaf(), "a type icon file without icons");
		}
	}

	std::string fFolder;
	std::vector<std::string> fProblems;
};

}	// namespace

std::vector<std::string>
CheckThemeFolder(const char* folder)
{
	return Checker(folder).Run();
}
