#ifndef WORK_SPACES_RECORD_H
#define WORK_SPACES_RECORD_H

#include <String.h>
#include <SupportDefs.h>

// One record of a theme's WorkSpaces file: a desktop colour for the
// workspaces of a mask, and the background entry that the record makes when
// it finds a picture.
struct WorkSpacesRecord {
	uint8 red = 0;
	uint8 green = 0;
	uint8 blue = 0;
	int32 mode = 0;			// BGM: the background's placement mode
	bool eraseText = false;	// ERASETEXT
	int32 x = 0;			// the picture's offset, used with mode 0
	int32 y = 0;
	uint32 workspaces = 0;	// WORKSPACE: bit i stands for workspace i

	bool operator==(const WorkSpacesRecord& other) const = default;
};

// Parses the record that begins at `text` as the form
// "R:%d G:%d B:%d BGM:%ld ERASETEXT:%d x:%d y:%d WORKSPACE:%X\n" reads it,
// over the values already in `record`: parsing stops at the first field
// that does not match, and that field and all after it keep their values.
// R, G, B and ERASETEXT take the low 8 bits of their number (ERASETEXT is
// true when those are nonzero); numbers beyond 32 bits wrap as FormScanner
// says. Returns the number of fields read, 0 to 8.
int32 ParseWorkSpacesRecord(const char* text, WorkSpacesRecord* record);

// The record in the form a capture writes, one line:
// "R:%d G:%d B:%d BGM:%d ERASETEXT:%d x:%d y:%d WORKSPACE:%X\n".
BString FormatWorkSpacesRecord(const WorkSpacesRecord& record);

#endif
