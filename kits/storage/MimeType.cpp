/*
 * Keeps the properties of one MIME type as attributes on its node in the database. SetTo()
 * validates the name and keeps it as given; the methods that read or change properties need it
 * valid and answer B_NO_INIT otherwise. Getters open the node through OpenType() and fail with
 * B_ENTRY_NOT_FOUND when the type is not installed, while setters let OpenType() install it.
 * Nothing from the database is cached in the object, so these calls look at the file system anew.
 */
#include <MimeType.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Bitmap.h>
#include <Directory.h>
#include <Entry.h>
#include <Node.h>
#include <Path.h>
#include <String.h>
#include <TypeConstants.h>

#include <BootRoot.h>
#include <IconAttribute.h>
#include <MimeDatabase.h>
#include <Status.h>
#include <StringAttribute.h>

namespace {

const char kPreferredAppAttribute[] = "META:PREF_APP";
const char kAppHintAttribute[] = "META:PPATH";
const char kShortDescriptionAttribute[] = "META:S:DESC";
const char kLongDescriptionAttribute[] = "META:L:DESC";
// Followed by the other type, in lower case.
const char kLargeIconForTypePrefix[] = "BEOS:L:";
const char kMiniIconForTypePrefix[] = "BEOS:M:";

bool
IsSupertype(const std::string& type)
{
	return type.find('/') == std::string::npos;
}

// The kind of node has to fit too: a plain file at the path of a supertype does not count as
// installed.
bool
IsInstalledType(const std::string& type)
{
	struct stat st;
	if (stat(kit::HostPath(kit::MimeTypePath(type)).c_str(), &st) != 0)
		return false;
	return IsSupertype(type) ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

// Installing "text/plain" first installs "text" through the recursion, because the file needs its
// folder; it ends there, as a supertype has no slash.
status_t
InstallType(const std::string& type)
{
	std::string path = kit::MimeTypePath(type);
	if (IsSupertype(type)) {
		status_t status = create_directory(path.c_str(), 0777);
		if (status != B_OK)
			return status;
	} else {
		status_t status = InstallType(type.substr(0, type.find('/')));
		if (status != B_OK)
			return status;
		// Without O_EXCL or O_TRUNC, a file that is already there is opened as it is.
		int fd = open(kit::HostPath(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
		if (fd < 0)
			return kit::StatusFromErrno(errno);
		close(fd);
	}

	BNode node(path.c_str());
	if (node.InitCheck() != B_OK)
		return node.InitCheck();
	attr_info info;
	// A node that already has its type name keeps it, so installing "Text/html" does not change
	// the spelling stored for "text".
	if (node.GetAttrInfo(kit::kMimeTypeAttribute, &info) == B_OK)
		return B_OK;
	return kit::WriteShortString(&node, kit::kMimeTypeAttribute, B_MIME_STRING_TYPE,
		type.c_str());
}

// The node that carries the type's properties; with `install` the type is
// installed first when it is not.
status_t
OpenType(const std::string& type, bool install, BNode* node)
{
	if (!IsInstalledType(type)) {
		if (!install)
			return B_ENTRY_NOT_FOUND;
		status_t status = InstallType(type);
		if (status != B_OK)
			return status;
	}
	return node->SetTo(kit::MimeTypePath(type).c_str());
}

// A short string attribute of an installed type.
status_t
ReadTypeString(const std::string& type, const char* attribute, type_code kind, char* value)
{
	BNode node;
	status_t status = OpenType(type, false, &node);
	if (status != B_OK)
		return status;
	return kit::ReadShortString(&node, attribute, kind, value);
}

// Sets a short string attribute, installing the type; NULL removes it, which
// changes nothing for a type that is not installed.
status_t
WriteTypeString(const std::string& type, const char* attribute, type_code kind,
	const char* value)
{
	if (value == NULL && !IsInstalledType(type))
		return B_OK;
	BNode node;
	status_t status = OpenType(type, true, &node);
	if (status != B_OK)
		return status;
	return kit::WriteShortString(&node, attribute, kind, value);
}

// "Text/Plain" as a mini icon gives "BEOS:M:text/plain"; lower case makes the spellings of one
// type share an attribute.
std::string
IconForTypeAttribute(const char* type, icon_size which)
{
	return std::string(which == B_LARGE_ICON ? kLargeIconForTypePrefix : kMiniIconForTypePrefix)
		+ kit::LowerCase(type);
}

}	// namespace


BMimeType::BMimeType()
	:
	fStatus(B_NO_INIT)
{
}

// A constructor cannot return the status, so callers ask InitCheck().
BMimeType::BMimeType(const char* mimeType)
	:
	fStatus(B_NO_INIT)
{
	SetTo(mimeType);
}

BMimeType::~BMimeType()
{
}

// The old type is gone even when the new name is refused.
status_t
BMimeType::SetTo(const char* mimeType)
{
	Unset();
	if (!kit::IsValidMimeType(mimeType))
		return fStatus = B_BAD_VALUE;
	fType = mimeType;
	return fStatus = B_OK;
}

void
BMimeType::Unset()
{
	fType.clear();
	fStatus = B_NO_INIT;
}

status_t
BMimeType::InitCheck() const
{
	return fStatus;
}

const char*
BMimeType::Type() const
{
	return fStatus == B_OK ? fType.c_str() : NULL;
}

bool
BMimeType::IsValid() const
{
	return fStatus == B_OK;
}

bool
BMimeType::IsValid(const char* mimeType)
{
	return kit::IsValidMimeType(mimeType);
}

bool
BMimeType::IsSupertypeOnly() const
{
	return fStatus == B_OK && IsSupertype(fType);
}

status_t
BMimeType::GetSupertype(BMimeType* supertype) const
{
	if (supertype == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (IsSupertype(fType))
		return B_BAD_VALUE;
	// The substring is a copy, so supertype may be this very object.
	return supertype->SetTo(fType.substr(0, fType.find('/')).c_str());
}

bool
BMimeType::IsInstalled() const
{
	return fStatus == B_OK && IsInstalledType(fType);
}

// Unlike the setters, which accept a type that is already there, this reports B_FILE_EXISTS.
status_t
BMimeType::Install()
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (IsInstalledType(fType))
		return B_FILE_EXISTS;
	return InstallType(fType);
}

status_t
BMimeType::Delete()
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (!IsInstalledType(fType))
		return B_ENTRY_NOT_FOUND;
	std::string host = kit::HostPath(kit::MimeTypePath(fType));
	if (!IsSupertype(fType)) {
		if (unlink(host.c_str()) != 0)
			return kit::StatusFromErrno(errno);
		return B_OK;
	}
	// A supertype goes with all of its subtypes.
	std::error_code error;
	// The overload with an error_code reports failures there instead of throwing filesystem_error.
	std::filesystem::remove_all(host, error);
	return error ? kit::StatusFromErrno(error.value()) : B_OK;
}

status_t
BMimeType::GetIcon(BBitmap* icon, icon_size size) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	BNode node;
	status_t status = OpenType(fType, false, &node);
	if (status != B_OK)
		return status;
	// IconAttribute() yields a name for a bad size too; ReadIcon() then refuses the size.
	return kit::ReadIcon(&node, kit::IconAttribute(size), icon, size);
}

// A NULL type selects the type's own icon; the checks are made in SetIconForType().
status_t
BMimeType::SetIcon(const BBitmap* icon, icon_size size)
{
	return SetIconForType(NULL, icon, size);
}

status_t
BMimeType::GetPreferredApp(char* signature, app_verb verb) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (verb != B_OPEN || signature == NULL)
		return B_BAD_VALUE;
	return ReadTypeString(fType, kPreferredAppAttribute, B_MIME_STRING_TYPE, signature);
}

// A signature has the form of a MIME type and is checked before WriteTypeString(), which may
// install the type.
status_t
BMimeType::SetPreferredApp(const char* signature, app_verb verb)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (verb != B_OPEN || (signature != NULL && !kit::IsValidMimeType(signature)))
		return B_BAD_VALUE;
	return WriteTypeString(fType, kPreferredAppAttribute, B_MIME_STRING_TYPE, signature);
}

// The attribute holds a path, not a ref; get_ref_for_path() turns it back and its result is
// returned unchanged.
status_t
BMimeType::GetAppHint(entry_ref* ref) const
{
	if (ref == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	BNode node;
	status_t status = OpenType(fType, false, &node);
	if (status != B_OK)
		return status;
	BString path;
	status = node.ReadAttrString(kAppHintAttribute, &path);
	if (status != B_OK)
		return status;
	return get_ref_for_path(path.String(), ref);
}

status_t
BMimeType::SetAppHint(const entry_ref* ref)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (ref == NULL && !IsInstalledType(fType))
		return B_OK;
	// The path is worked out before OpenType(), so a ref that gives none does not install the
	// type.
	BPath path;
	if (ref != NULL && path.SetTo(ref) != B_OK)
		return B_BAD_VALUE;
	BNode node;
	status_t status = OpenType(fType, true, &node);
	if (status != B_OK)
		return status;
	if (ref == NULL)
		return kit::RemoveIfPresent(&node, kAppHintAttribute);
	BString text(path.Path());
	return node.WriteAttrString(kAppHintAttribute, &text);
}

// The node opened is that of this object's type, the application signature; `type` only picks the
// attribute on it.
status_t
BMimeType::GetIconForType(const char* type, BBitmap* icon, icon_size which) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (type == NULL)
		return GetIcon(icon, which);
	if (!kit::IsValidMimeType(type))
		return B_BAD_VALUE;
	BNode node;
	status_t status = OpenType(fType, false, &node);
	if (status != B_OK)
		return status;
	return kit::ReadIcon(&node, IconForTypeAttribute(type, which).c_str(), icon, which);
}

status_t
BMimeType::SetIconForType(const char* type, const BBitmap* icon, icon_size which)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (type != NULL && !kit::IsValidMimeType(type))
		return B_BAD_VALUE;
	// Checked here although WriteIcon() checks again: by then OpenType() would have installed the
	// type.
	status_t status = kit::CheckIcon(icon, which);
	if (status != B_OK)
		return status;
	// Removing what a type that is not installed does not have changes nothing.
	if (icon == NULL && !IsInstalledType(fType))
		return B_OK;
	BNode node;
	status = OpenType(fType, true, &node);
	if (status != B_OK)
		return status;
	std::string attribute = type == NULL ? kit::IconAttribute(which)
		: IconForTypeAttribute(type, which);
	return kit::WriteIcon(&node, attribute.c_str(), icon, which);
}

status_t
BMimeType::GetShortDescription(char* description) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	return ReadTypeString(fType, kShortDescriptionAttribute, B_STRING_TYPE, description);
}

// Goes through WriteTypeString(), so a NULL description does not install a type just to remove
// something from it.
status_t
BMimeType::SetShortDescription(const char* description)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	return WriteTypeString(fType, kShortDescriptionAttribute, B_STRING_TYPE, description);
}

status_t
BMimeType::GetLongDescription(char* description) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	return ReadTypeString(fType, kLongDescriptionAttribute, B_STRING_TYPE, description);
}

status_t
BMimeType::SetLongDescription(const char* description)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	return WriteTypeString(fType, kLongDescriptionAttribute, B_STRING_TYPE, description);
}

// Two objects without a valid type are equal; one with and one without are not.
bool
BMimeType::operator==(const BMimeType& type) const
{
	if (fStatus != B_OK || type.fStatus != B_OK)
		return fStatus != B_OK && type.fStatus != B_OK;
	return strcasecmp(fType.c_str(), type.fType.c_str()) == 0;
}

// An object without a valid type equals no string, NULL included.
bool
BMimeType::operator==(const char* type) const
{
	if (fStatus != B_OK || type == NULL)
		return false;
	return strcasecmp(fType.c_str(), type) == 0;
}
