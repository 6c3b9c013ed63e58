// The parts of the file-type database that are handed over in messages:
// file extensions and the lists of installed types.
#include <MimeType.h>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

#include <Message.h>
#include <Node.h>
#include <TypeConstants.h>

#include <BootRoot.h>
#include <MimeDatabase.h>
#include <StringAttribute.h>

namespace {

// The extensions, each followed by a NUL.
const char kExtensionsAttribute[] = "META:EXTENS";
const char kExtensionsField[] = "extensions";
const char kTypesField[] = "types";
const char kSupertypesField[] = "super_types";

// The installed entries of one folder of the database: folders (supertypes)
// or files (subtypes), by their names, sorted.
std::vector<std::string>
ListFolder(const std::string& virtualFolder, bool folders)
{
	std::vector<std::string> names;
	std::string host = kit::HostPath(virtualFolder);
	DIR* dir = opendir(host.c_str());
	// A folder that cannot be opened gives an empty list, so the callers report no types rather
	// than an error.
	if (dir == NULL)
		return names;
	while (struct dirent* item = readdir(dir)) {
		std::string name = item->d_name;
		struct stat st;
		// An entry removed since readdir() returned it fails in stat() and is skipped.
		if (name == "." || name == ".." || stat((host + "/" + name).c_str(), &st) != 0)
			continue;
		if ((folders ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode))
			&& BMimeType::IsValid(name.c_str()))
			names.push_back(name);
	}
	closedir(dir);
	// readdir() promises no order. The names sorted are those of the nodes, before InstalledName()
	// restores their case.
	std::sort(names.begin(), names.end());
	return names;
}

// A type as it was installed (its case kept), else as its node is named.
std::string
InstalledName(const std::string& type)
{
	BNode node(kit::MimeTypePath(type).c_str());
	char name[B_MIME_TYPE_LENGTH];
	// The stored name counts only if it matches the path but for case; a node that carries the
	// name of another type is listed under its path.
	if (node.InitCheck() == B_OK
		&& kit::ReadShortString(&node, kit::kMimeTypeAttribute, B_MIME_STRING_TYPE, name) == B_OK
		&& strcasecmp(name, type.c_str()) == 0)
		return name;
	return type;
}

// Stops at the first failure; names added before it stay in the message.
status_t
AddSubtypes(const std::string& supertype, BMessage* message)
{
	for (const std::string& subtype : ListFolder(kit::MimeTypePath(supertype), false)) {
		status_t status = message->AddString(kTypesField,
			InstalledName(supertype + "/" + subtype).c_str());
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

}	// namespace


// The attribute is read and checked as a whole before the field is touched, so an error up to then
// leaves the message as it was.
status_t
BMimeType::GetFileExtensions(BMessage* extensions) const
{
	if (extensions == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (!IsInstalled())
		return B_ENTRY_NOT_FOUND;
	BNode node(kit::MimeTypePath(fType).c_str());
	attr_info info;
	status_t status = node.GetAttrInfo(kExtensionsAttribute, &info);
	if (status != B_OK)
		return status;
	if (info.type != B_STRING_LIST_TYPE)
		return B_BAD_DATA;
	std::vector<char> data((size_t)info.size);
	ssize_t read = node.ReadAttr(kExtensionsAttribute, B_STRING_LIST_TYPE, 0, data.data(),
		data.size());
	if (read < 0)
		return (status_t)read;
	// The loop below runs strlen() on the data, so the last byte has to be NUL to keep it inside
	// the buffer.
	if ((size_t)read != data.size() || (!data.empty() && data.back() != '\0'))
		return B_BAD_DATA;

	extensions->RemoveName(kExtensionsField);
	// With "txt" and "log" stored, the data is eight bytes: start goes from 0 to 4 and then to 8,
	// which ends the loop.
	for (size_t start = 0; start < data.size(); start += strlen(data.data() + start) + 1) {
		status = extensions->AddString(kExtensionsField, data.data() + start);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

status_t
BMimeType::SetFileExtensions(const BMessage* extensions)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (extensions == NULL && !IsInstalled())
		return B_OK;
	// Collected before the type is installed, so that an empty extension is refused without
	// installing anything.
	std::vector<char> data;
	if (extensions != NULL) {
		const char* extension;
		for (int32 i = 0; extensions->FindString(kExtensionsField, i, &extension) == B_OK; i++) {
			if (extension[0] == '\0')
				return B_BAD_VALUE;
			// The + 1 takes the NUL along, which separates the entries.
			data.insert(data.end(), extension, extension + strlen(extension) + 1);
		}
	}
	if (!IsInstalled()) {
		status_t status = Install();
		if (status != B_OK)
			return status;
	}
	BNode node(kit::MimeTypePath(fType).c_str());
	if (node.InitCheck() != B_OK)
		return node.InitCheck();
	if (extensions == NULL)
		return kit::RemoveIfPresent(&node, kExtensionsAttribute);
	// A message without the field gets here with no data: an empty value is written and the
	// attribute is not removed. WriteAttr() accepts a NULL buffer of size 0.
	ssize_t written = node.WriteAttr(kExtensionsAttribute, B_STRING_LIST_TYPE, 0, data.data(),
		data.size());
	return written < 0 ? (status_t)written : B_OK;
}

// Names are added to what the message already holds; unlike in GetFileExtensions(), nothing is
// removed first.
status_t
BMimeType::GetInstalledSupertypes(BMessage* supertypes)
{
	if (supertypes == NULL)
		return B_BAD_VALUE;
	for (const std::string& supertype : ListFolder(kit::kMimeDatabasePath, true)) {
		status_t status = supertypes->AddString(kSupertypesField,
			InstalledName(supertype).c_str());
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

// Gives an order such as "image", "image/png", "text", "text/plain".
status_t
BMimeType::GetInstalledTypes(BMessage* types)
{
	if (types == NULL)
		return B_BAD_VALUE;
	for (const std::string& supertype : ListFolder(kit::kMimeDatabasePath, true)) {
		status_t status = types->AddString(kTypesField, InstalledName(supertype).c_str());
		if (status == B_OK)
			status = AddSubtypes(supertype, types);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

status_t
BMimeType::GetInstalledTypes(const char* supertype, BMessage* subtypes)
{
	// IsValid() refuses NULL, so strchr() does not get to see it.
	if (subtypes == NULL || !IsValid(supertype) || strchr(supertype, '/') != NULL)
		return B_BAD_VALUE;
	BMimeType type(supertype);
	if (!type.IsInstalled())
		return B_ENTRY_NOT_FOUND;
	return AddSubtypes(kit::LowerCase(supertype), subtypes);
}
