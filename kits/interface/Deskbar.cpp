/*
 * Controls the Deskbar by sending it messages and waiting for the answers. Each call packs its
 * arguments into a request, and _Request() sends it and folds every kind of failure into one
 * status. Calls that return a status pass it on; the others fall back to an empty frame, a default
 * location, false or zero. No answers are cached, so each query asks again.
 */
#include <Deskbar.h>

#include <Entry.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>
#include <View.h>

#include <DeskbarProtocol.h>

#include <string.h>

using namespace deskbar;

namespace {

// Where the Deskbar stands when it cannot be asked.
const deskbar_location kDefaultLocation = B_DESKBAR_RIGHT_TOP;

// Relies on the locations being numbered without gaps, from B_DESKBAR_TOP at 0 to
// B_DESKBAR_RIGHT_BOTTOM at 5.
bool
IsLocation(int32 location)
{
	return location >= B_DESKBAR_TOP && location <= B_DESKBAR_RIGHT_BOTTOM;
}

}	// namespace

BDeskbar::BDeskbar()
	:
	fMessenger(new BMessenger(kSignature))
{
}

BDeskbar::~BDeskbar()
{
	delete fMessenger;
}

bool
BDeskbar::IsRunning() const
{
	return fMessenger->IsValid();
}

// Success takes three steps: the message is delivered and answered in time, the answer is of the
// expected kind, and the status inside it is B_OK. An answer without a status counts as
// B_BAD_REPLY. Callers may read other fields of the reply only after B_OK.
status_t
BDeskbar::_Request(BMessage* request, BMessage* reply) const
{
	status_t status = fMessenger->SendMessage(request, reply, kReplyTimeout, kReplyTimeout);
	if (status != B_OK)
		return status;
	if (reply->what != kReply)
		return B_BAD_REPLY;
	return reply->GetInt32(kFieldStatus, B_BAD_REPLY);
}

BRect
BDeskbar::Frame() const
{
	BMessage request(kGetFrame);
	BMessage reply;
	if (_Request(&request, &reply) != B_OK)
		return BRect();
	return reply.GetRect(kFieldFrame, BRect());
}

deskbar_location
BDeskbar::Location(bool* _isExpanded) const
{
	BMessage request(kGetLocation);
	BMessage reply;
	int32 location = kDefaultLocation;
	bool expanded = false;
	if (_Request(&request, &reply) == B_OK) {
		location = reply.GetInt32(kFieldLocation, kDefaultLocation);
		// The number comes from another process, so it is checked before it is cast to the enum.
		if (!IsLocation(location))
			location = kDefaultLocation;
		expanded = reply.GetBool(kFieldExpanded, false);
	}
	if (_isExpanded != NULL)
		*_isExpanded = expanded;
	return (deskbar_location)location;
}

status_t
BDeskbar::SetLocation(deskbar_location location, bool expanded)
{
	if (!IsLocation(location))
		return B_BAD_VALUE;
	BMessage request(kSetLocation);
	request.AddInt32(kFieldLocation, location);
	request.AddBool(kFieldExpanded, expanded);
	BMessage reply;
	return _Request(&request, &reply);
}

bool
BDeskbar::IsExpanded() const
{
	BMessage request(kIsExpanded);
	BMessage reply;
	// False can also mean that the Deskbar did not answer.
	return _Request(&request, &reply) == B_OK && reply.GetBool(kFieldExpanded, false);
}

status_t
BDeskbar::Expand(bool expand)
{
	BMessage request(kExpand);
	request.AddBool(kFieldExpanded, expand);
	BMessage reply;
	return _Request(&request, &reply);
}

status_t
BDeskbar::GetItemInfo(int32 id, const char** _name) const
{
	if (_name == NULL)
		return B_BAD_VALUE;
	*_name = NULL;
	BMessage request(kGetItemInfo);
	request.AddInt32(kFieldID, id);
	BMessage reply;
	status_t status = _Request(&request, &reply);
	if (status != B_OK)
		return status;
	// This string belongs to the reply, which is destroyed on return, so the caller is given a
	// copy.
	const char* name = reply.GetString(kFieldName, NULL);
	if (name == NULL)
		return B_BAD_REPLY;
	*_name = strdup(name);
	return *_name != NULL ? B_OK : B_NO_MEMORY;
}

status_t
BDeskbar::GetItemInfo(const char* name, int32* _id) const
{
	if (name == NULL || _id == NULL)
		return B_BAD_VALUE;
	BMessage request(kGetItemInfo);
	// The same request serves both lookups; the field it carries, name or ID, says which is meant.
	request.AddString(kFieldName, name);
	BMessage reply;
	status_t status = _Request(&request, &reply);
	if (status != B_OK)
		return status;
	return reply.FindInt32(kFieldID, _id) == B_OK ? B_OK : B_BAD_REPLY;
}

bool
BDeskbar::HasItem(int32 id) const
{
	BMessage request(kGetItemInfo);
	request.AddInt32(kFieldID, id);
	BMessage reply;
	// Only the status matters here, so a failed request looks the same as a missing item.
	return _Request(&request, &reply) == B_OK;
}

bool
BDeskbar::HasItem(const char* name) const
{
	if (name == NULL)
		return false;
	BMessage request(kGetItemInfo);
	request.AddString(kFieldName, name);
	BMessage reply;
	return _Request(&request, &reply) == B_OK;
}

uint32
BDeskbar::CountItems() const
{
	BMessage request(kCountItems);
	BMessage reply;
	if (_Request(&request, &reply) != B_OK)
		return 0;
	int32 count = reply.GetInt32(kFieldCount, 0);
	// A negative count must not reach the cast: -1 would become 4294967295.
	return count > 0 ? (uint32)count : 0;
}

status_t
BDeskbar::AddItem(BView* archivableView, int32* _id)
{
	if (archivableView == NULL)
		return B_BAD_VALUE;
	BMessage archive;
	// If archiving fails, the Deskbar is never contacted.
	status_t status = archivableView->Archive(&archive, true);
	if (status != B_OK)
		return status;
	BMessage request(kAddItem);
	request.AddMessage(kFieldArchive, &archive);
	BMessage reply;
	status = _Request(&request, &reply);
	// The ID is written only on success, and is -1 if the Deskbar accepted the item without naming
	// one.
	if (status == B_OK && _id != NULL)
		*_id = reply.GetInt32(kFieldID, -1);
	return status;
}

status_t
BDeskbar::AddItem(entry_ref* addOn, int32* _id)
{
	if (addOn == NULL)
		return B_BAD_VALUE;
	BPath path;
	// True resolves symbolic links, so the path sent is that of the file itself.
	BEntry entry(addOn, true);
	status_t status = entry.GetPath(&path);
	if (status != B_OK)
		return status;
	BMessage request(kAddItem);
	request.AddString(kFieldAddOn, path.Path());
	BMessage reply;
	status = _Request(&request, &reply);
	if (status == B_OK && _id != NULL)
		*_id = reply.GetInt32(kFieldID, -1);
	return status;
}

status_t
BDeskbar::RemoveItem(int32 id)
{
	BMessage request(kRemoveItem);
	request.AddInt32(kFieldID, id);
	BMessage reply;
	return _Request(&request, &reply);
}

status_t
BDeskbar::RemoveItem(const char* name)
{
	// Refused here, before a request without a usable name is built.
	if (name == NULL)
		return B_BAD_VALUE;
	BMessage request(kRemoveItem);
	request.AddString(kFieldName, name);
	BMessage reply;
	return _Request(&request, &reply);
}
