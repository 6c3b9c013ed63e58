#ifndef DESKTOPCTL_PNG_FILE_H
#define DESKTOPCTL_PNG_FILE_H

#include <string>

#include <SupportDefs.h>

// Writes B_RGB32 rows (blue, green, red, unused) as an 8-bit RGB PNG file,
// through a temporary file renamed into place. False, with `error` set,
// when it cannot.
bool WritePng(const std::string& path, int32 width, int32 height, int32 bytesPerRow,
	const void* bits, std::string* error);

#endif
