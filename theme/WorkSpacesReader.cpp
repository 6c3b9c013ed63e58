#include "WorkSpacesReader.h"

#include <string.h>

WorkSpacesReader::WorkSpacesReader(const char* text)
	:
	fNext(text != NULL && *text != '\0' ? text : NULL),
	fFieldsRead(0)
{
}

bool
WorkSpacesReader::Next(WorkSpacesRecord* record)
{
	if (fNext == NULL)
		return false;
	fFieldsRead = ParseWorkSpacesRecord(fNext, &fRecord);
	*record = fRecord;
	// fNext points at a character that is not the NUL, so fNext + 1 is
	// still inside the text.
	fNext = strstr(fNext + 1, "R:");
	return true;
}
