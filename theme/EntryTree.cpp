/*
 * Removes a file, link or whole folder tree depth first, since a folder must be empty before it
 * can go. A failure is remembered while the rest is still removed.
 */
#include "EntryTree.h"

#include <Directory.h>
#include <Entry.h>
#include <Path.h>

#include <string>
#include <vector>

namespace {

status_t
RemoveTree(BEntry& entry)
{
	status_t result = B_OK;
	if (entry.IsDirectory()) {
		// The children are listed first: a folder is not changed while it
		// is being read.
		std::vector<std::string> children;
		BDirectory folder(&entry);
		BEntry child;
		while (folder.GetNextEntry(&child, false) == B_OK) {
			BPath path;
			if (child.GetPath(&path) == B_OK)
				children.push_back(path.Path());
		}
		// Closed before descending, so that a deep tree does not keep one open folder per level.
		folder.Unset();
		for (const std::string& path : children) {
			BEntry childEntry(path.c_str(), false);
			status_t status = RemoveTree(childEntry);
			if (result == B_OK)
				result = status;
		}
	}
	status_t status = entry.Remove();
	return result != B_OK ? result : status;
}

}	// namespace

status_t
RemoveEntryTree(const char* path)
{
	BEntry entry(path, false);
	status_t status = entry.InitCheck();
	if (status != B_OK)
		return status;
	// An entry can be initialised without existing, as long as its parent folder does.
	if (!entry.Exists())
		return B_ENTRY_NOT_FOUND;
	return RemoveTree(entry);
}
