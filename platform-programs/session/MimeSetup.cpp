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
	std::set<std::string> done;
	for (int32 i = 0; ThemeDestMime[i][0] != '@'; i++) {
		const char* type = ThemeDestMime[i];
		if (!done.insert(type).second)
			continue;
		BMimeType mime(type);
		if (mime.IsInstalled())
			continue;
		if (mime.Install() != B_OK) {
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
