#ifndef _TRANSLATION_DEFS_H
#define _TRANSLATION_DEFS_H

#include <SupportDefs.h>

typedef uint32 translator_id;

#define B_MIME_STRING_LENGTH 251

// What a translator can read or write.
struct translation_format {
	uint32 type;
	uint32 group;
	float quality;
	float capability;
	char MIME[B_MIME_STRING_LENGTH];
	char name[B_MIME_STRING_LENGTH];
};

// What a translator found in a stream.
struct translator_info {
	uint32 type;
	translator_id translator;
	uint32 group;
	float quality;
	float capability;
	char name[B_MIME_STRING_LENGTH];
	char MIME[B_MIME_STRING_LENGTH];
};

#endif
