/*
 * Keeps a node's type, icons, preferred application and application hint in attributes of a BNode
 * that the caller owns. SetTo borrows the node pointer, so the node has to outlive its use here.
 * The accessors test the stored status before they touch the pointer, which stays NULL unless
 * SetTo succeeded. GetTrackerIcon builds on GetIcon and GetType and falls back to the MIME
 * database when the node has no usable icon itself.
 */
#include <NodeInfo.h>

#include <cstring>

#include <Bitmap.h>
#include <Entry.h>
#include <MimeType.h>
#include <Node.h>
#include <Path.h>
#include <String.h>
#include <SymLink.h>
#include <TypeConstants.h>

#include <IconAttribute.h>
#include <StringAttribute.h>

namespace {

const char kTypeAttribute[] = "BEOS:TYPE";
const char kPreferredAppAttribute[] = "BEOS:PREF_APP";
const char kAppHintAttribute[] = "BEOS:PPATH";

// A type's icon, else its supertype's.
status_t
TypeIcon(const char* type, BBitmap* icon, icon_size which)
{
	// Only one step up is taken: for "text/html" the lookup tries that type, then "text", and then
	// reports the failure. A type without a supertype ends in B_ENTRY_NOT_FOUND.
	BMimeType mime(type);
	if (mime.InitCheck() != B_OK)
		return B_BAD_VALUE;
	if (mime.GetIcon(icon, which) == B_OK)
		return B_OK;
	BMimeType supertype;
	if (mime.GetSupertype(&supertype) != B_OK)
		return B_ENTRY_NOT_FOUND;
	return supertype.GetIcon(icon, which);
}

}	// namespace


BNodeInfo::BNodeInfo()
	:
	fNode(NULL),
	fStatus(B_NO_INIT)
{
}

BNodeInfo::BNodeInfo(BNode* node)
	:
	fNode(NULL),
	fStatus(B_NO_INIT)
{
	SetTo(node);
}

BNodeInfo::~BNodeInfo()
{
}

status_t
BNodeInfo::SetTo(BNode* node)
{
	// The old node is dropped first, so a failed call leaves no pointer to it behind.
	fNode = NULL;
	if (node == NULL)
		return fStatus = B_BAD_VALUE;
	fStatus = node->InitCheck();
	if (fStatus == B_OK)
		fNode = node;
	return fStatus;
}

status_t
BNodeInfo::InitCheck() const
{
	return fStatus;
}

// No buffer length is passed, so the caller must provide the room; GetTrackerIcon uses
// B_MIME_TYPE_LENGTH bytes.
status_t
BNodeInfo::GetType(char* type) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	return kit::ReadShortString(fNode, kTypeAttribute, B_MIME_STRING_TYPE, type);
}

status_t
BNodeInfo::SetType(const char* type)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	return kit::WriteShortString(fNode, kTypeAttribute, B_MIME_STRING_TYPE, type);
}

status_t
BNodeInfo::GetIcon(BBitmap* icon, icon_size which) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	return kit::ReadIcon(fNode, kit::IconAttribute(which), icon, which);
}

status_t
BNodeInfo::SetIcon(const BBitmap* icon, icon_size which)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	return kit::WriteIcon(fNode, kit::IconAttribute(which), icon, which);
}

status_t
BNodeInfo::GetPreferredApp(char* signature, app_verb verb) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	// One application is kept per node, for B_OPEN; another verb is refused before the attribute
	// is touched.
	if (verb != B_OPEN)
		return B_BAD_VALUE;
	return kit::ReadShortString(fNode, kPreferredAppAttribute, B_MIME_STRING_TYPE, signature);
}

status_t
BNodeInfo::SetPreferredApp(const char* signature, app_verb verb)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (verb != B_OPEN)
		return B_BAD_VALUE;
	return kit::WriteShortString(fNode, kPreferredAppAttribute, B_MIME_STRING_TYPE,
		signature);
}

status_t
BNodeInfo::GetAppHint(entry_ref* ref) const
{
	if (ref == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	BString path;
	status_t status = fNode->ReadAttrString(kAppHintAttribute, &path);
	if (status != B_OK)
		return status;
	return get_ref_for_path(path.String(), ref);
}

status_t
BNodeInfo::SetAppHint(const entry_ref* ref)
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (ref == NULL)
		return kit::RemoveIfPresent(fNode, kAppHintAttribute);
	// The hint is stored as path text, which GetAppHint turns back into a ref.
	BPath path(ref);
	if (path.InitCheck() != B_OK)
		return B_BAD_VALUE;
	BString text(path.Path());
	return fNode->WriteAttrString(kAppHintAttribute, &text);
}

status_t
BNodeInfo::GetTrackerIcon(BBitmap* icon, icon_size which) const
{
	if (fStatus != B_OK)
		return B_NO_INIT;
	// Tested first, so that an unsupported size returns its own status instead of passing through
	// the fallbacks below.
	status_t status = kit::CheckIconSize(which);
	if (status != B_OK)
		return status;
	// Whatever the reason for a failure here, the search goes on with the next source.
	if (GetIcon(icon, which) == B_OK)
		return B_OK;
	char type[B_MIME_TYPE_LENGTH];
	if (GetType(type) == B_OK && TypeIcon(type, icon, which) == B_OK)
		return B_OK;

	const char* generic = B_FILE_MIME_TYPE;
	if (fNode->IsSymLink())
		generic = B_SYMLINK_MIME_TYPE;
	else if (fNode->IsDirectory())
		generic = B_DIRECTORY_MIME_TYPE;
	return TypeIcon(generic, icon, which);
}

status_t
BNodeInfo::GetTrackerIcon(const entry_ref* ref, BBitmap* icon, icon_size which)
{
	BEntry entry(ref);
	if (entry.InitCheck() != B_OK)
		return entry.InitCheck();
	// A link is opened as a BSymLink, so the icon is chosen for the link and not for what it
	// points to.
	if (entry.IsSymLink()) {
		BSymLink link(&entry);
		return BNodeInfo(&link).GetTrackerIcon(icon, which);
	}
	BNode node(&entry);
	BNodeInfo info(&node);
	if (info.InitCheck() != B_OK)
		return info.InitCheck();
	return info.GetTrackerIcon(icon, which);
}
