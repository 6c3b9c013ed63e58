#ifndef STANDARD_FORMS_H
#define STANDARD_FORMS_H

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "WorkSpacesRecord.h"

// The settings files read with the standard formatted input function and
// their forms: the reference for the readers, for texts whose numbers all
// fit in 32 bits (where the function's behaviour is defined).

// A WorkSpaces record over the values already in `record`; gives the
// number of fields read, as ParseWorkSpacesRecord does.
inline int
ScanWorkSpacesRecord(const char* text, WorkSpacesRecord* record)
{
	int red = record->red;
	int green = record->green;
	int blue = record->blue;
	long mode = record->mode;
	int eraseText = record->eraseText ? 1 : 0;
	int x = record->x;
	int y = record->y;
	unsigned workspaces = record->workspaces;
	int fields = sscanf(text, "R:%d G:%d B:%d BGM:%ld ERASETEXT:%d x:%d y:%d WORKSPACE:%X\n",
		&red, &green, &blue, &mode, &eraseText, &x, &y, &workspaces);
	record->red = (uint8)red;
	record->green = (uint8)green;
	record->blue = (uint8)blue;
	record->mode = (int32)mode;
	record->eraseText = (uint8)eraseText != 0;
	record->x = x;
	record->y = y;
	record->workspaces = workspaces;
	return fields < 0 ? 0 : fields;
}

// The eighteen words of a WindowShade file, into buffers as long as the
// whole text so that no word can overflow them; gives the number read.
inline int
ScanWindowShadeWords(const char* text, std::vector<std::string>* words)
{
	std::vector<std::vector<char>> buffers(18, std::vector<char>(strlen(text) + 1));
	char* w[18];
	for (int i = 0; i < 18; i++)
		w[i] = buffers[i].data();
	int fields = sscanf(text,
		"ACTIVETAB: %s %s %s\n\n\t\t\t\t\t   ACTIVETITLE: %s %s %s\n\n\t\t\t\t\t   "
		"INACTIVETITLE: %s %s %s\n\n\t\t\t\t\t   ACTIVEBORDER:%s %s %s\n\n\t\t\t\t\t   "
		"INACTIVEBORDER: %s %s %s\n\n\t\t\t\t\t   FRAME: %s %s %s\n",
		w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11], w[12], w[13],
		w[14], w[15], w[16], w[17]);
	words->assign(w, w + 18);
	return fields;
}

#endif
