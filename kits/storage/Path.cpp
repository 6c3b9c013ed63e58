/*
 * Holds an absolute path as text together with a status, and gives out the text only while the
 * status is B_OK. The SetTo overloads for refs and folders reduce their argument to text and end
 * in the overload for strings, which anchors, joins and cleans it; Append goes the same way. An
 * entry instead fills the object through its GetPath. Success says nothing about whether the path
 * exists.
 */
#include <Path.h>

#include <Directory.h>
#include <Entry.h>

#include <BootRoot.h>
#include <EntryPaths.h>

namespace {

// The text kept for a path: "//" collapsed, no trailing "/" but for the root.
std::string
Tidy(const std::string& path)
{
	// "//boot///home/" becomes "/boot/home", and "///" becomes "/". Parts such as "." and ".."
	// stay as they are.
	std::string result;
	result.reserve(path.size());
	for (char c : path) {
		if (c == '/' && !result.empty() && result.back() == '/')
			continue;
		result += c;
	}
	while (result.size() > 1 && result.back() == '/')
		result.pop_back();
	return result;
}

}	// namespace


BPath::BPath()
	:
	fStatus(B_NO_INIT)
{
}

BPath::BPath(const BPath& path)
	:
	fPath(path.fPath),
	fStatus(path.fStatus)
{
}

BPath::BPath(const entry_ref* ref)
	:
	fStatus(B_NO_INIT)
{
	SetTo(ref);
}

BPath::BPath(const BEntry* entry)
	:
	fStatus(B_NO_INIT)
{
	SetTo(entry);
}

BPath::BPath(const char* dir, const char* leaf, bool normalize)
	:
	fStatus(B_NO_INIT)
{
	SetTo(dir, leaf, normalize);
}

BPath::BPath(const BDirectory* dir, const char* leaf, bool normalize)
	:
	fStatus(B_NO_INIT)
{
	SetTo(dir, leaf, normalize);
}

BPath::~BPath()
{
}

status_t
BPath::InitCheck() const
{
	return fStatus;
}

status_t
BPath::SetTo(const entry_ref* ref)
{
	Unset();
	if (ref == NULL || ref->name == NULL || ref->directory_path()[0] == '\0')
		return fStatus = B_BAD_VALUE;
	std::string name = ref->name;
	// A ref named "." stands for the directory itself, so no leaf is added.
	if (name == ".")
		return SetTo(ref->directory_path());
	return SetTo(ref->directory_path(), ref->name);
}

status_t
BPath::SetTo(const BEntry* entry)
{
	Unset();
	if (entry == NULL)
		return fStatus = B_BAD_VALUE;
	status_t status = entry->GetPath(this);
	if (status != B_OK) {
		Unset();
		fStatus = status;
	}
	return status;
}

status_t
BPath::SetTo(const char* path, const char* leaf, bool normalize)
{
	// Either argument may point into this object's own text.
	std::string text = path != NULL ? path : "";
	std::string leafText = leaf != NULL ? leaf : "";
	// Append passes fPath.c_str() as `path`; clearing before the copies were made would lose the
	// text.
	Unset();
	if (text.empty() || (!leafText.empty() && leafText[0] == '/'))
		return fStatus = B_BAD_VALUE;

	// With "/boot/home" as the current folder, "docs/" becomes "/boot/home/docs/", and Tidy then
	// drops the last slash.
	if (text[0] != '/')
		text = kit::AbsoluteVirtualPath(".") + "/" + text;
	if (!leafText.empty())
		text += "/" + leafText;
	fPath = normalize ? kit::NormalizePath(text) : Tidy(text);
	return fStatus = B_OK;
}

status_t
BPath::SetTo(const BDirectory* dir, const char* leaf, bool normalize)
{
	Unset();
	if (dir == NULL || dir->InitCheck() != B_OK)
		return fStatus = B_BAD_VALUE;
	BEntry entry;
	status_t status = dir->GetEntry(&entry);
	if (status != B_OK)
		return fStatus = status;
	BPath folder(&entry);
	if (folder.InitCheck() != B_OK)
		return fStatus = folder.InitCheck();
	return SetTo(folder.Path(), leaf, normalize);
}

void
BPath::Unset()
{
	fPath.clear();
	fStatus = B_NO_INIT;
}

status_t
BPath::Append(const char* path, bool normalize)
{
	if (fStatus != B_OK)
		return B_BAD_VALUE;
	// Nothing to add counts as success, and the text is then not normalised even if that was asked
	// for.
	if (path == NULL || path[0] == '\0')
		return B_OK;
	if (path[0] == '/')
		return B_BAD_VALUE;
	return SetTo(fPath.c_str(), path, normalize);
}

const char*
BPath::Path() const
{
	return fStatus == B_OK ? fPath.c_str() : NULL;
}

const char*
BPath::Leaf() const
{
	if (fStatus != B_OK)
		return NULL;
	// In "/boot/home" the last slash is at 5, so the leaf starts at 6. For "/" the result is an
	// empty string, not NULL.
	size_t slash = fPath.rfind('/');
	return fPath.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

status_t
BPath::GetParent(BPath* path) const
{
	if (path == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (fPath == "/")
		return B_ENTRY_NOT_FOUND;
	// The parent is computed into a local string first, so `path` may be this same object.
	std::string parent = kit::ParentPath(fPath);
	return path->SetTo(parent.c_str());
}

bool
BPath::operator==(const BPath& item) const
{
	// Two paths without a valid value are equal; a valid one never equals an invalid one.
	if (fStatus != B_OK || item.fStatus != B_OK)
		return fStatus != B_OK && item.fStatus != B_OK;
	return fPath == item.fPath;
}

bool
BPath::operator==(const char* path) const
{
	if (fStatus != B_OK || path == NULL)
		return fStatus != B_OK && path == NULL;
	return fPath == path;
}

BPath&
BPath::operator=(const BPath& item)
{
	fPath = item.fPath;
	fStatus = item.fStatus;
	return *this;
}

BPath&
BPath::operator=(const char* path)
{
	// NULL leaves B_NO_INIT, whereas SetTo would report B_BAD_VALUE for it.
	if (path == NULL)
		Unset();
	else
		SetTo(path);
	return *this;
}
