#ifndef _TRANSLATION_UTILS_H
#define _TRANSLATION_UTILS_H

#include <DataIO.h>

class BBitmap;
class BTranslatorRoster;

// Pictures read through the translation kit. Each returns a new bitmap
// (B_RGB32 for JPEG, B_RGBA32 for the others) that the caller deletes, or
// NULL when the data is no picture the kit reads, is damaged or truncated,
// or would be absurdly large.
class BTranslationUtils {
public:
	// The picture in the file at `name` (a path; "/boot" paths lie in the
	// boot root), whatever its name says about its format.
	static BBitmap* GetBitmap(const char* name, BTranslatorRoster* roster = NULL);
	static BBitmap* GetBitmapFile(const char* name, BTranslatorRoster* roster = NULL);
	// The picture in the stream from its position on.
	static BBitmap* GetBitmap(BPositionIO* stream, BTranslatorRoster* roster = NULL);

private:
	BTranslationUtils();
};

#endif
