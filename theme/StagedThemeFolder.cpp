/*
 * Builds a theme folder under a helper name and puts it in place by renaming, so an unfinished
 * capture does not touch the existing theme. Create() settles what an earlier run left and makes
 * the staging folder; Install() moves an old theme aside, renames the staging folder and deletes
 * the old one. The helper names come from a hash of the theme's name, so a later capture of that
 * name finds the same leftovers.
 */
#include "StagedThemeFolder.h"

#include <Directory.h>
#include <Entry.h>

#include <stdio.h>
#include <string.h>

#include "EntryTree.h"

namespace {

const char* const kStagingPrefix = ".DravellCapture-";
const char* const kReplacedPrefix = ".DravellReplaced-";
const int32 kHashDigits = 16;

// FNV-1a: a short fixed-length stand-in for a name of any length.
uint64
NameHash(const char* name)
{
	uint64 hash = 0xcbf29ce484222325ULL;
	// Read as unsigned bytes, so that names with bytes above 127 hash alike whether or not char is
	// signed.
	for (const unsigned char* c = (const unsigned char*)name; *c != '\0'; c++) {
		hash ^= *c;
		hash *= 0x100000001b3ULL;
	}
	return hash;
}

BString
HelperPath(const char* themesFolder, const char* prefix, const char* name)
{
	// A 64-bit hash fills exactly 16 padded hexadecimal digits, and HasHelperForm relies on that
	// fixed length and the lower case.
	char digits[kHashDigits + 1];
	snprintf(digits, sizeof(digits), "%016llx", (unsigned long long)NameHash(name));
	BString path(themesFolder);
	path << "/" << prefix << digits;
	return path;
}

bool
Exists(const BString& path)
{
	return BEntry(path.String(), false).Exists();
}

status_t
Rename(const BString& from, const BString& to)
{
	BEntry entry(from.String(), false);
	status_t status = entry.InitCheck();
	return status == B_OK ? entry.Rename(to.String(), false) : status;
}

bool
HasHelperForm(const char* name, const char* prefix)
{
	// The capture prefix has 16 characters, so only a name of 32 characters ending in 16
	// lower-case hexadecimal digits passes.
	size_t length = strlen(prefix);
	if (strncmp(name, prefix, length) != 0 || strlen(name) != length + kHashDigits)
		return false;
	return strspn(name + length, "0123456789abcdef") == (size_t)kHashDigits;
}

}	// namespace

StagedThemeFolder::StagedThemeFolder(const char* themesFolder, const char* name)
	:
	fThemesFolder(themesFolder),
	fTheme(themesFolder),
	fStaging(HelperPath(themesFolder, kStagingPrefix, name)),
	fReplaced(HelperPath(themesFolder, kReplacedPrefix, name)),
	fCreated(false),
	fInstalled(false)
{
	fTheme << "/" << name;
}

StagedThemeFolder::~StagedThemeFolder()
{
	// Also covers a failed Install(), which leaves fInstalled false.
	if (fCreated && !fInstalled)
		RemoveEntryTree(fStaging.String());
}

status_t
StagedThemeFolder::Create()
{
	// A set-aside folder without a theme means that Install() stopped between its two renames, so
	// the old theme is put back. When both exist, the new theme was installed and only the removal
	// is still due.
	if (Exists(fReplaced)) {
		if (!Exists(fTheme))
			Rename(fReplaced, fTheme);
		else
			RemoveEntryTree(fReplaced.String());
	}
	if (Exists(fStaging))
		RemoveEntryTree(fStaging.String());

	// Fails when the folder is still there, having resisted removal.
	BDirectory themes(fThemesFolder.String());
	status_t status = themes.InitCheck();
	if (status == B_OK)
		status = themes.CreateDirectory(fStaging.String(), NULL);
	fCreated = status == B_OK;
	return status;
}

status_t
StagedThemeFolder::Install()
{
	// Needs a successful Create() first and succeeds only once.
	if (!fCreated || fInstalled)
		return B_NO_INIT;
	bool replacing = Exists(fTheme);
	if (replacing) {
		// The old theme must leave its name first, because the renames here do not overwrite an
		// existing entry.
		status_t status = Rename(fTheme, fReplaced);
		if (status != B_OK)
			return status;
	}
	status_t status = Rename(fStaging, fTheme);
	if (status != B_OK) {
		// Puts the old theme back under its name when the new one cannot take it.
		if (replacing)
			Rename(fReplaced, fTheme);
		return status;
	}
	fInstalled = true;
	// The theme is in place; a replaced folder that resists removal is
	// removed by the next capture of this name.
	if (replacing)
		RemoveEntryTree(fReplaced.String());
	return B_OK;
}

bool
StagedThemeFolder::IsHelperName(const char* name)
{
	return name != NULL
		&& (HasHelperForm(name, kStagingPrefix) || HasHelperForm(name, kReplacedPrefix));
}
