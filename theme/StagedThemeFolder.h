#ifndef STAGED_THEME_FOLDER_H
#define STAGED_THEME_FOLDER_H

#include <String.h>
#include <SupportDefs.h>

// The folder in which a capture builds the theme `name`, beside the theme
// folder it is to replace, and the swap that puts it in that folder's
// place. Both helper folders have hidden names that stand for the theme
// name (".DravellCapture-" or ".DravellReplaced-" and 16 hexadecimal
// digits), so that what a crash left behind is found again by the next
// capture of the same name.
//
// Install() renames the old theme folder to its ".DravellReplaced-" name,
// the new one to the theme's name, and then removes the old one. A process
// that ends between the two renames leaves the old folder under its helper
// name; the next Create() for that name puts it back first.
class StagedThemeFolder {
public:
	StagedThemeFolder(const char* themesFolder, const char* name);
	// Removes the new folder unless it was installed.
	~StagedThemeFolder();

	// Restores or removes what an earlier capture of this name left, and
	// creates the new, empty folder.
	status_t Create();
	// The new folder, and the name the old one takes during the swap.
	const BString& Path() const { return fStaging; }
	const BString& ReplacedPath() const { return fReplaced; }
	// Puts the new folder in place of the theme folder (which need not
	// exist). On failure the theme folder is as it was.
	status_t Install();

	// Whether an entry of the folder of themes is one of these helper
	// folders, not a theme.
	static bool IsHelperName(const char* name);

private:
	StagedThemeFolder(const StagedThemeFolder&) = delete;
	StagedThemeFolder& operator=(const StagedThemeFolder&) = delete;

	BString fThemesFolder;
	BString fTheme;
	BString fStaging;
	BString fReplaced;
	bool fCreated;
	bool fInstalled;
};

#endif
