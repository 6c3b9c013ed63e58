/*
 * Converts one WorkSpaces record between text and values. Parsing stores each field as soon as it
 * matches, so an early return keeps the fields read so far, and the number returned is their
 * count.
 */
#include "WorkSpacesRecord.h"

#include <stdio.h>

#include "FormScanner.h"

int32
ParseWorkSpacesRecord(const char* text, WorkSpacesRecord* record)
{
	FormScanner scanner(text);
	int32 number;
	uint32 mask;

	if (!scanner.Match("R:") || !scanner.Decimal(&number))
		return 0;
	// Numbers above 255 wrap: 300 is stored as 44.
	record->red = (uint8)number;
	if (!scanner.Match(" G:") || !scanner.Decimal(&number))
		return 1;
	record->green = (uint8)number;
	if (!scanner.Match(" B:") || !scanner.Decimal(&number))
		return 2;
	record->blue = (uint8)number;
	if (!scanner.Match(" BGM:") || !scanner.Decimal(&number))
		return 3;
	record->mode = number;
	if (!scanner.Match(" ERASETEXT:") || !scanner.Decimal(&number))
		return 4;
	// The cast comes before the comparison, so 256 becomes 0 and counts as false.
	record->eraseText = (uint8)number != 0;
	if (!scanner.Match(" x:") || !scanner.Decimal(&number))
		return 5;
	record->x = number;
	if (!scanner.Match(" y:") || !scanner.Decimal(&number))
		return 6;
	record->y = number;
	if (!scanner.Match(" WORKSPACE:") || !scanner.Hexadecimal(&mask))
		return 7;
	record->workspaces = mask;
	return 8;
}

BString
FormatWorkSpacesRecord(const WorkSpacesRecord& record)
{
	// The longest record, every number at its widest, takes 93 characters.
	char line[128];
	// The mask is written in hexadecimal without a prefix, so bits 0 and 31 together appear as
	// 80000001.
	snprintf(line, sizeof(line), "R:%d G:%d B:%d BGM:%d ERASETEXT:%d x:%d y:%d WORKSPACE:%X\n",
		(int)record.red, (int)record.green, (int)record.blue, (int)record.mode,
		record.eraseText ? 1 : 0, (int)record.x, (int)record.y, (unsigned)record.workspaces);
	return BString(line);
}
