/*
 * Reads a settings file whole, up to a size limit, into a BString.
 */
#include "SettingsFile.h"

#include <string>

#include "WholeFile.h"

status_t
ReadSettingsFile(const char* path, BString* text)
{
	text->SetTo("");
	std::string bytes;
	status_t status = ReadWholeFile(path, &bytes, kMaxSettingsFileSize);
	if (status == B_OK)
		text->SetTo(bytes.c_str());
	return status;
}
