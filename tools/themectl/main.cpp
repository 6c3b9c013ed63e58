// themectl: Dravell's themes from a terminal.
//
//   themectl list             the themes of Dravell's program folder
//   themectl apply FOLDER     applies the theme folder and waits until done
//   themectl capture FOLDER   captures the desktop as the theme FOLDER (its
//                             parent is the folder of themes, its name the
//                             theme's name)
//   themectl check FOLDER     one line per problem of the theme folder
//
// Exit status: 0 done (check: no problem), 1 check found problems, 2 an
// error (one line on the standard error), 3 refused because a theme is
// being applied somewhere on the desktop.

#include <Directory.h>
#include <Entry.h>
#include <MimeType.h>
#include <OS.h>
#include <Path.h>
#include <String.h>

#include <Status.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "LoadTheme.h"
#include "StagedThemeFolder.h"
#include "ThemeCapture.h"
#include "ThemeCheck.h"
#include "ThemeFolder.h"
#include "ThemeName.h"

namespace {

const char* const kDravellSignature = "application/x-vnd.Tilva-Dravell";

enum {
	kExitProblems = 1,
	kExitError = 2,
	kExitRefused = 3
};

int
Fail(const std::string& message)
{
	fprintf(stderr, "themectl: %s\n", message.c_str());
	return kExitError;
}

int
Usage()
{
	fprintf(stderr, "usage: themectl list | apply FOLDER | capture FOLDER | check FOLDER\n");
	return kExitError;
}

// The folder the argument names, made absolute; its last part is kept as
// given, so that a name that is refused stays visible.
BString
AbsolutePath(const char* argument)
{
	if (argument[0] == '/')
		return argument;
	BPath current(".");
	BString path(current.Path());
	path << "/" << argument;
	return path;
}

bool
IsFolder(const BString& path)
{
	return BEntry(path.String(), true).IsDirectory();
}

int
List()
{
	entry_ref ref;
	if (BMimeType(kDravellSignature).GetAppHint(&ref) != B_OK) {
		return Fail(std::string("Dravell's program folder is not known: the file-type "
			"database has no application hint for ") + kDravellSignature);
	}
	BPath executable;
	BPath themes;
	BEntry entry(&ref, false);
	status_t status = entry.GetPath(&executable);
	if (status == B_OK)
		status = executable.GetParent(&themes);
	if (status == B_OK)
		status = themes.Append(kThemesFolder + 1);
	if (status != B_OK)
		return Fail(std::string("cannot form the themes folder: ") + kit::StatusText(status));

	BDirectory folder(themes.Path());
	if (folder.InitCheck() != B_OK) {
		return Fail(std::string(themes.Path()) + ": cannot read the themes folder: "
			+ kit::StatusText(folder.InitCheck()));
	}
	BEntry theme;
	while (folder.GetNextEntry(&theme, false) == B_OK) {
		char name[B_FILE_NAME_LENGTH];
		if (theme.GetName(name) != B_OK || strcmp(name, kReservedThemeName) == 0
			|| StagedThemeFolder::IsHelperName(name))
			continue;
		printf("%s\n", name);
	}
	return 0;
}

int
Apply(const char* argument)
{
	BString theme = AbsolutePath(argument);
	if (!IsValidThemeFolderPath(theme.String()))
		return Fail(std::string("\"") + argument + "\" does not end with a theme name");
	if (!IsFolder(theme))
		return Fail(std::string(theme.String()) + ": not a theme folder");

	thread_id thread = spawn_unique_thread(LoadTheme, kLoadThemeThreadName, kLoadThemePriority,
		(void*)theme.String());
	if (thread == B_NAME_IN_USE) {
		fprintf(stderr, "themectl: Dravell is already applying a Theme\n");
		return kExitRefused;
	}
	if (thread < 0)
		return Fail(std::string("cannot start the theme application: ") + kit::StatusText(thread));
	status_t result;
	wait_for_thread(thread, &result);
	return 0;
}

int
Capture(const char* argument)
{
	BString folder = AbsolutePath(argument);
	int32 slash = folder.FindLast('/');
	BString name(folder.String() + slash + 1);
	BString themes(folder.String(), slash);
	if (!IsValidThemeName(name.String()))
		return Fail(std::string("\"") + argument + "\" does not end with a theme name");
	if (!IsFolder(themes))
		return Fail(std::string(themes.String()) + ": no such folder of themes");

	status_t status = CaptureTheme(themes.String(), name);
	if (status != B_OK) {
		return Fail(std::string(folder.String()) + ": the capture failed, nothing was "
			"replaced: " + kit::StatusText(status));
	}
	return 0;
}

int
Check(const char* argument)
{
	BString folder = AbsolutePath(argument);
	if (!IsFolder(folder))
		return Fail(std::string(folder.String()) + ": not a theme folder");
	std::vector<std::string> problems = CheckThemeFolder(folder.String());
	for (const std::string& problem : problems)
		printf("%s\n", problem.c_str());
	return problems.empty() ? 0 : kExitProblems;
}

}	// namespace

int
main(int argc, char** argv)
{
	if (argc == 2 && strcmp(argv[1], "list") == 0)
		return List();
	if (argc != 3)
		return Usage();
	if (strcmp(argv[1], "apply") == 0)
		return Apply(argv[2]);
	if (strcmp(argv[1], "capture") == 0)
		return Capture(argv[2]);
	if (strcmp(argv[1], "check") == 0)
		return Check(argv[2]);
	return Usage();
}
