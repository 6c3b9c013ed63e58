#ifndef WORK_SPACES_READER_H
#define WORK_SPACES_READER_H

#include "WorkSpacesRecord.h"

// Walks the records of a WorkSpaces file's whole text. The first record
// begins at the first byte; each next one at the next "R:" after the first
// character of the one before, so line breaks play no part. Each record is
// parsed over the values of the record before it (zero before the first).
//
// An empty text has no records at all: a theme whose WorkSpaces file is
// missing or empty leaves the workspace colours and the desktop background
// as they are.
class WorkSpacesReader {
public:
	// `text` must stay valid while the reader is used.
	explicit WorkSpacesReader(const char* text);

	// The next record's values, or false after the last record.
	bool Next(WorkSpacesRecord* record);

	// How many fields the last record read held (see ParseWorkSpacesRecord).
	int32 FieldsRead() const { return fFieldsRead; }

private:
	const char* fNext;
	WorkSpacesRecord fRecord;
	int32 fFieldsRead;
};

#endif
