/*
 * Turns the ways of naming a file into a path string; an empty string stands for failure, which
 * BNode::SetTo() answers with B_BAD_VALUE.
 */
#include <NamedPath.h>

#include <Directory.h>
#include <Entry.h>
#include <Path.h>

namespace kit {

std::string
NamedPath(const entry_ref* ref)
{
	BPath path(ref);
	return path.InitCheck() == B_OK ? path.Path() : std::string();
}

std::string
NamedPath(const BEntry* entry)
{
	BPath path;
	if (entry == NULL || entry->GetPath(&path) != B_OK)
		return std::string();
	return path.Path();
}

std::string
NamedPath(const BDirectory* dir, const char* path)
{
	// An absolute path does not need the folder, so dir may be NULL here.
	if (path != NULL && path[0] == '/')
		return path;
	BEntry folder;
	if (dir == NULL || path == NULL || dir->GetEntry(&folder) != B_OK)
		return std::string();
	BPath full(&folder);
	if (full.Append(path) != B_OK)
		return std::string();
	return full.Path();
}

}	// namespace kit
