#ifndef SETTINGS_FILE_H
#define SETTINGS_FILE_H

#include <String.h>
#include <SupportDefs.h>

// The settings files of a theme (WorkSpaces, WindowShade, Deskbar,
// Description) are small texts that are read whole.
enum {
	kMaxSettingsFileSize = 16 * 1024 * 1024
};

// Reads the whole file at `path` into `text`, which then holds the file's
// bytes up to the first NUL, if any. Fails, leaving `text` empty, when the
// file cannot be opened for reading or read, and with B_NO_MEMORY when it is
// larger than kMaxSettingsFileSize. An empty file gives B_OK and an empty
// text.
status_t ReadSettingsFile(const char* path, BString* text);

#endif
