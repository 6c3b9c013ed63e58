/*
 * Registers the theme table's file types, each with two icons, and gives web pages an application
 * to open them. Missing types are first collected, then installed one by one, as the database
 * changes with each installation. Failures become lines of text and the loop goes on, so one bad
 * type does not hold back the others.
 */
#include "MimeSetup.h"

#include "SystemLayout.h"

#include <IconPicture.h>
#include <ThemeFolder.h>

#include <Bitmap.h>
#include <MimeType.h>

#include <set>

namespace session {

std::vector<std::string>
InstallThemeTypes(const std::string& iconFolder)
{
	std::vector<std::string> problems;
	// All are looked at before any is installed: installing a subtype
	// installs its supertype too.
	std::set<std::string> seen;
	std::vector<std::string> missing;
	for (int32 i = 0; ThemeDestMime[i][0] != '@'; i++) {
		if (seen.insert(ThemeDestMime[i]).second && !BMimeType(ThemeDestMime[i]).IsInstalled())
			missing.push_back(ThemeDestMime[i]);
	}
	for (const std::string& name : missing) {
		const char* type = name.c_str();
		BMimeType mime(type);
		// A subtype installed earlier in this loop may have brought this type in, so a failed
		// Install() counts only when the type is still absent.
		if (mime.Install() != B_OK && !mime.IsInstalled()) {
			problems.push_back(std::string("cannot install the type ") + type);
			continue;
		}
		std::string base = iconFolder + "/" + MimeTypeToFileName(type).String();
		const struct {
			const char* suffix;
			icon_size size;
		} icons[] = { { "-32.png", B_LARGE_ICON }, { "-16.png", B_MINI_ICON } };
		for (const auto& icon : icons) {
			std::string error;
			std::unique_ptr<BBitmap> bitmap = ReadIcon(base + icon.suffix, icon.size, &error);
			if (!bitmap || mime.SetIcon(bitmap.get(), icon.size) != B_OK)
				problems.push_back(std::string("no icon for ") + type + ": " + error);
		}
	}
	return problems;
}

std::vector<std::string>
InstallWebPageApp()
{
	BMimeType page(kWebPageType);
	char signature[B_MIME_TYPE_LENGTH];
	if (page.GetPreferredApp(signature) == B_OK)
		return {};
	if (page.SetPreferredApp(kLinkLogSignature) != B_OK)
		return { std::string("cannot give ") + kWebPageType + " a preferred application" };
	return {};
}

}	// namespace session
