/*
 * Judges theme names and paths as plain text, without looking at the disk; a path without '/' is
 * checked whole.
 */
#include "ThemeName.h"

#include <string.h>

bool
IsValidThemeName(const char* name)
{
	return name != NULL && name[0] != '\0' && strcmp(name, ".") != 0 && strcmp(name, "..") != 0
		&& strchr(name, '/') == NULL;
}

bool
IsValidThemeFolderPath(const char* path)
{
	if (path == NULL)
		return false;
	const char* slash = strrchr(path, '/');
	return IsValidThemeName(slash != NULL ? slash + 1 : path);
}
