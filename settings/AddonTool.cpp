/*
 * Builds a tool's path from the application hint stored for a fixed signature: the executable's
 * folder, then "addon/" and the tool's name.
 */
#include "AddonTool.h"

#include <Entry.h>
#include <MimeType.h>
#include <String.h>

namespace {

const char* const kDravellSignature = "application/x-vnd.Tilva-Dravell";

}	// namespace

status_t
findAddonTool(const char* tool, BPath* path)
{
	BMimeType type(kDravellSignature);
	entry_ref ref;
	type.GetAppHint(&ref);
	BEntry entry(&ref, false);
	BPath executable;
	entry.GetPath(&executable);
	executable.GetParent(path);
	BString leaf("addon/");
	leaf << tool;
	return path->Append(leaf.String(), false);
}
