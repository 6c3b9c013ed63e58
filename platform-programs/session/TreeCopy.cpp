/*
 * Copies files and folders with their attributes and permissions, so that a half-made copy does
 * not appear under the final name. ReplaceFile() and CopyTree() both build the copy at a
 * StagingPath() name, rename it into place when complete and remove it on failure. CopyInto()
 * walks the tree and hands files to CopyFile() and links to CopyLink().
 */
#include "TreeCopy.h"

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Node.h>
#include <SymLink.h>

#include <algorithm>
#include <vector>

namespace session {

namespace {

const size_t kChunkSize = 256 * 1024;

std::string
Join(const std::string& folder, const char* leaf)
{
	return folder + "/" + leaf;
}

status_t
CopyContent(BFile& from, BFile& to)
{
	std::vector<char> buffer(kChunkSize);
	while (true) {
		ssize_t read = from.Read(buffer.data(), buffer.size());
		if (read < 0)
			return (status_t)read;
		if (read == 0)
			return B_OK;
		ssize_t written = to.Write(buffer.data(), (size_t)read);
		if (written < 0)
			return (status_t)written;
		if (written != read)
			return B_IO_ERROR;
	}
}

status_t
CopyPermissions(const BStatable& from, BStatable& to)
{
	mode_t permissions;
	status_t status = from.GetPermissions(&permissions);
	return status == B_OK ? to.SetPermissions(permissions) : status;
}

// The link's text is copied as it stands, so a relative link is read from the copy's new place.
status_t
CopyLink(const char* from, const char* to)
{
	BSymLink link(from);
	char text[B_PATH_NAME_LENGTH];
	ssize_t length = link.ReadLink(text, sizeof(text));
	if (length < 0)
		return (status_t)length;
	// A length equal to the buffer leaves no room for the closing zero byte, so it is refused too.
	if ((size_t)length >= sizeof(text))
		return B_NAME_TOO_LONG;
	BDirectory folder;
	return folder.CreateSymLink(to, text, NULL);
}

status_t
CopyInto(const std::string& from, const std::string& to)
{
	BEntry entry(from.c_str());
	if (entry.IsSymLink())
		return CopyLink(from.c_str(), to.c_str());
	if (!entry.IsDirectory())
		return CopyFile(from.c_str(), to.c_str());

	status_t status = create_directory(to.c_str(), 0755);
	if (status != B_OK)
		return status;
	BDirectory source(from.c_str());
	BDirectory target(to.c_str());
	status = source.InitCheck() != B_OK ? source.InitCheck() : target.InitCheck();
	if (status != B_OK)
		return status;
	BEntry child;
	char name[B_FILE_NAME_LENGTH];
	while (status == B_OK && source.GetNextEntry(&child) == B_OK) {
		status = child.GetName(name);
		if (status == B_OK)
			status = CopyInto(Join(from, name), Join(to, name));
	}
	if (status == B_OK)
		status = CopyAttributes(source, target);
	// Permissions come after the children, since a folder already set to 0555 would refuse the
	// entries still to be made in it.
	if (status == B_OK)
		status = CopyPermissions(source, target);
	return status;
}

}	// namespace

status_t
CopyAttributes(const BNode& from, BNode& to)
{
	// Walking the attributes moves a position inside the node, which the const `from` does not
	// allow, so a copy is walked.
	BNode source(from);
	status_t status = source.RewindAttrs();
	if (status != B_OK)
		return status;
	char name[B_ATTR_NAME_LENGTH];
	std::vector<char> value;
	while (source.GetNextAttrName(name) == B_OK) {
		attr_info info;
		status = source.GetAttrInfo(name, &info);
		if (status != B_OK)
			return status;
		// An empty value still has an address to read into.
		value.resize(std::max<size_t>((size_t)info.size, 1));
		ssize_t read = source.ReadAttr(name, info.type, 0, value.data(), (size_t)info.size);
		if (read < 0)
			return (status_t)read;
		ssize_t written = to.WriteAttr(name, info.type, 0, value.data(), (size_t)read);
		if (written < 0)
			return (status_t)written;
	}
	return B_OK;
}

status_t
CopyFile(const char* from, const char* to)
{
	BFile source(from, B_READ_ONLY);
	status_t status = source.InitCheck();
	if (status != B_OK)
		return status;
	// An existing target is an error, so callers pass a fresh name. A failure midway leaves the
	// partial file for the caller to remove.
	BFile target(to, B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS);
	status = target.InitCheck();
	if (status == B_OK)
		status = CopyContent(source, target);
	if (status == B_OK)
		status = CopyAttributes(source, target);
	if (status == B_OK)
		status = CopyPermissions(source, target);
	if (status == B_OK)
		status = target.Sync();
	return status;
}

void
RemoveTree(const std::string& path)
{
	BEntry entry(path.c_str());
	if (!entry.Exists())
		return;
	if (entry.IsDirectory() && !entry.IsSymLink()) {
		BDirectory folder(path.c_str());
		// Names are gathered before anything is removed, so that the folder does not change while
		// it is being read.
		std::vector<std::string> names;
		BEntry child;
		char name[B_FILE_NAME_LENGTH];
		while (folder.GetNextEntry(&child) == B_OK) {
			if (child.GetName(name) == B_OK)
				names.push_back(name);
		}
		for (const std::string& leaf : names)
			RemoveTree(Join(path, leaf.c_str()));
	}
	entry.Remove();
}

// The name lies in the target's own folder, which keeps the rename within one volume:
// /boot/apps/Dravell gives /boot/apps/.installing-Dravell, and a bare x gives ./.installing-x.
// Whatever an interrupted run left there is removed, so two copies to the same target must not run
// at once.
std::string
StagingPath(const std::string& path)
{
	size_t slash = path.rfind('/');
	std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
	std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
	std::string staging = folder + "/.installing-" + leaf;
	RemoveTree(staging);
	return staging;
}

status_t
ReplaceFile(const char* from, const char* to)
{
	std::string staging = StagingPath(to);
	status_t status = CopyFile(from, staging.c_str());
	if (status == B_OK)
		status = BEntry(staging.c_str()).Rename(to, true);
	if (status != B_OK)
		RemoveTree(staging);
	return status;
}

status_t
CopyTree(const char* from, const char* to)
{
	if (BEntry(to).Exists())
		return B_FILE_EXISTS;
	std::string staging = StagingPath(to);
	status_t status = CopyInto(from, staging);
	// The rename does not overwrite, so a target that appeared since the check above makes the
	// copy fail.
	if (status == B_OK)
		status = BEntry(staging.c_str()).Rename(to, false);
	if (status != B_OK)
		RemoveTree(staging);
	return status;
}

}	// namespace session
