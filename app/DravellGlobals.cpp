/*
 * Defines the state shared between the windows and stores the option as one byte on the program
 * folder, so DravellPath must be set before either function runs.
 */
#include "DravellGlobals.h"

#include <Node.h>
#include <TypeConstants.h>

BPath DravellPath;
bool AutoSaved = false;
bool Saved = false;

bool
ReadAutoSaveOption()
{
	BNode folder(DravellPath.Path());
	uint8 value = 0;
	if (folder.ReadAttr(kSavedAttribute, B_RAW_TYPE, 0, &value, sizeof(value)) != sizeof(value))
		return false;
	return value != 0;
}

void
WriteAutoSaveOption(bool on)
{
	BNode folder(DravellPath.Path());
	uint8 value = on ? 1 : 0;
	folder.WriteAttr(kSavedAttribute, B_RAW_TYPE, 0, &value, sizeof(value));
}
