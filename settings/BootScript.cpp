#include "BootScript.h"

#include <limits>
#include <new>
#include <string>
#include <vector>

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Node.h>
#include <OS.h>
#include <Path.h>
#include <String.h>

#include "BootScriptEdit.h"
#include "WholeFile.h"

const char* const kUserBootScriptPath = "/boot/home/config/boot/UserBootscript";

namespace {

// The permission bits of a script made anew, before the creation mask.
const mode_t kNewScriptMode = 0664;

status_t
WriteWholeFile(BFile* file, const std::string& text)
{
	status_t status = file->WriteExactly(text.data(), text.size());
	if (status != B_OK)
		return status;
	// On the disk before the rename makes it the script.
	return file->Sync();
}

status_t
CopyAttributes(BNode* from, BNode* to)
{
	char name[B_ATTR_NAME_LENGTH + 1];
	from->RewindAttrs();
	while (from->GetNextAttrName(name) == B_OK) {
		attr_info info;
		status_t status = from->GetAttrInfo(name, &info);
		if (status != B_OK)
			return status;
		std::vector<char> data((size_t)info.size);
		ssize_t read = from->ReadAttr(name, info.type, 0, data.data(), data.size());
		if (read < 0)
			return (status_t)read;
		ssize_t written = to->WriteAttr(name, info.type, 0, data.data(), (size_t)read);
		if (written < 0)
			return (status_t)written;
	}
	return B_OK;
}

// Gives the new file the old script's permissions and attributes, or, for a
// new script, 0664 less the creation mask. The new file was created with
// the kit's default mode (0666 or less, less the creation mask), so masking
// it with 0664 gives the same bits without asking for the mask.
status_t
TakeOverMetadata(BFile* file, const char* scriptPath, bool existed)
{
	mode_t mode;
	if (!existed) {
		status_t status = file->GetPermissions(&mode);
		if (status != B_OK)
			return status;
		return file->SetPermissions(mode & kNewScriptMode);
	}
	BNode script(scriptPath);
	status_t status = script.InitCheck();
	if (status == B_OK)
		status = script.GetPermissions(&mode);
	if (status == B_OK)
		status = file->SetPermissions(mode);
	if (status == B_OK)
		status = CopyAttributes(&script, file);
	return status;
}

// Writes `text` into a new file in the script's folder and renames it over
// the script.
status_t
ReplaceScript(const BPath& scriptPath, const std::string& text, bool existed)
{
	BPath folderPath;
	status_t status = scriptPath.GetParent(&folderPath);
	if (status != B_OK)
		return status;
	BDirectory folder(folderPath.Path());
	status = folder.InitCheck();
	if (status != B_OK)
		return status;

	// A name of its own, so that a second writer or a leftover of a crash
	// is never written into.
	BString name;
	BFile file;
	for (int32 attempt = 0; attempt < 16; attempt++) {
		name = ".";
		name << scriptPath.Leaf() << ".new-" << (long long)system_time() << "-" << attempt;
		status = file.SetTo(&folder, name.String(),
			B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS);
		if (status != B_FILE_EXISTS)
			break;
	}
	if (status != B_OK)
		return status;

	BEntry entry(&folder, name.String());
	status = TakeOverMetadata(&file, scriptPath.Path(), existed);
	if (status == B_OK)
		status = WriteWholeFile(&file, text);
	file.Unset();
	if (status == B_OK)
		status = entry.Rename(scriptPath.Path(), true);
	if (status != B_OK)
		entry.Remove();
	return status;
}

void
EditScript(const char* key, const char* header, const char* toolPath, const char* arguments)
{
	// The script may be a link; the file it leads to is the one to edit.
	BEntry entry(kUserBootScriptPath, true);
	BPath path;
	if (entry.GetPath(&path) != B_OK)
		return;

	bool existed = entry.Exists();
	std::string script;
	// A script of any size is edited; one too large for memory ends in the
	// allocation.
	if (existed && ReadWholeFile(path.Path(), &script, std::numeric_limits<off_t>::max()) != B_OK)
		return;
	// A script its owner keeps from being written stays as it is, although
	// the rename below could replace it.
	if (existed && BFile(path.Path(), B_WRITE_ONLY).InitCheck() != B_OK)
		return;

	std::string edited = EditBootScriptText(script, key, header, toolPath, arguments);
	if (existed && edited == script)
		return;
	ReplaceScript(path, edited, existed);
}

}	// namespace

void
editBootScript(const char* key, const char* header, const char* toolPath, const char* arguments)
{
	if (key == NULL || *key == '\0')
		return;
	try {
		EditScript(key, header, toolPath, arguments);
	} catch (const std::bad_alloc&) {
		// A script too large for memory is left as it is.
	}
}
