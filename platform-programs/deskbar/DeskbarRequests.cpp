/*
 * Turns each forwarded request into a read or a change of the bar and sends one reply. fItems
 * records the tray's replicants with their ids, names and sources, while fLocation and fExpanded
 * hold the place last given to the window. Changes go to the window and to these fields together,
 * and _Save writes the fields out as a whole.
 */
#include "DeskbarRequests.h"

#include <View.h>

#include <DeskbarProtocol.h>
#include <Status.h>

#include "BarLayout.h"
#include "BarWindow.h"
#include "DeskbarSettings.h"
#include "ReplicantLoader.h"

#include <stdio.h>

using namespace deskbar;

DeskbarRequests::DeskbarRequests(BarWindow* window, const DeskbarSettings& settings)
	:
	BHandler("requests"),
	fWindow(window),
	fLocation(settings.location),
	fExpanded(settings.expanded),
	fNextID(1)
{
	// If an item fails, the settings are written again without it, so it is not tried at the next
	// start. Saving waits until after the loop, because a save inside it would lose the items not
	// yet made.
	bool dropped = false;
	for (const BMessage& source : settings.items) {
		if (_AddItem(source, NULL) != B_OK)
			dropped = true;
	}
	if (dropped)
		_Save();
}

void
DeskbarRequests::MessageReceived(BMessage* message)
{
	BMessage* request;
	if (message->what != kForwardedRequest
		|| message->FindPointer("request", (void**)&request) != B_OK) {
		BHandler::MessageReceived(message);
		return;
	}
	_Answer(request);
	delete request;
}

void
DeskbarRequests::_Answer(BMessage* request)
{
	BMessage reply(kReply);
	status_t status = B_OK;
	switch (request->what) {
		case kGetLocation:
			reply.AddInt32(kFieldLocation, fLocation);
			reply.AddBool(kFieldExpanded, fExpanded);
			break;
		case kSetLocation:
		{
			// A missing field reads as -1, which IsLocation refuses just like a value out of
			// range.
			int32 location = request->GetInt32(kFieldLocation, -1);
			if (!IsLocation(location)) {
				status = B_BAD_VALUE;
				break;
			}
			_SetPlace((deskbar_location)location, request->GetBool(kFieldExpanded, false));
			break;
		}
		case kIsExpanded:
			reply.AddBool(kFieldExpanded, fExpanded);
			break;
		case kExpand:
			// Without the field this request expands the bar, whereas kSetLocation without it
			// collapses the bar.
			_SetPlace(fLocation, request->GetBool(kFieldExpanded, true));
			break;
		case kGetFrame:
			reply.AddRect(kFieldFrame, fWindow->Frame());
			break;
		case kCountItems:
			reply.AddInt32(kFieldCount, (int32)fItems.size());
			for (const Item& item : fItems) {
				// Adding to the same field again builds an array, so index i of the ids and index
				// i of the names belong to the same item.
				reply.AddInt32(kFieldID, item.id);
				reply.AddString(kFieldName, item.name.c_str());
			}
			break;
		case kGetItemInfo:
		{
			auto item = _Find(request);
			if (item == fItems.end()) {
				status = B_NAME_NOT_FOUND;
				break;
			}
			reply.AddInt32(kFieldID, item->id);
			reply.AddString(kFieldName, item->name.c_str());
			break;
		}
		case kRemoveItem:
			status = _RemoveItem(request);
			break;
		case kAddItem:
		{
			// Only the field that is used is copied, so the settings keep nothing else from the
			// request. An archive wins over a path when both are sent.
			BMessage source;
			BMessage archive;
			const char* path;
			if (request->FindMessage(kFieldArchive, &archive) == B_OK)
				source.AddMessage(kFieldArchive, &archive);
			else if (request->FindString(kFieldAddOn, &path) == B_OK)
				source.AddString(kFieldAddOn, path);
			else {
				status = B_BAD_VALUE;
				break;
			}
			int32 id;
			status = _AddItem(source, &id);
			if (status == B_OK) {
				reply.AddInt32(kFieldID, id);
				_Save();
			}
			break;
		}
		default:
			status = B_BAD_VALUE;
	}
	// The status is added here for all the cases, so a case that fails only has to set it and
	// break.
	reply.AddInt32(kFieldStatus, status);
	request->SendReply(&reply);
}

status_t
DeskbarRequests::_AddItem(const BMessage& source, int32* id)
{
	BView* view;
	// The view is made before anything else changes: a failure uses up no id and leaves the tray
	// and fItems as they were.
	status_t status = ReplicantLoader::FromItem(source, &view);
	if (status != B_OK) {
		fprintf(stderr, "Deskbar: dropped the replicant %s: %s\n", _Describe(source).c_str(),
			ReplicantLoader::Describe(status));
		return status;
	}
	// The counter only goes up. After items 1 and 2, removing 2 and adding another gives 3. A view
	// without a name is stored under an empty one, as a std::string cannot be made from NULL.
	Item item = { fNextID++, view->Name() != NULL ? view->Name() : "", source, view };
	fWindow->AddReplicant(view);
	fItems.push_back(item);
	if (id != NULL)
		*id = item.id;
	return B_OK;
}

status_t
DeskbarRequests::_RemoveItem(const BMessage* request)
{
	auto item = _Find(request);
	if (item == fItems.end())
		return B_NAME_NOT_FOUND;
	// RemoveReplicant deletes the view, so the entry that holds its pointer is erased right after,
	// before _Save goes through fItems.
	fWindow->RemoveReplicant(item->view);
	fItems.erase(item);
	_Save();
	return B_OK;
}

std::vector<DeskbarRequests::Item>::iterator
DeskbarRequests::_Find(const BMessage* request)
{
	const char* name;
	int32 id;
	// A name takes precedence over an id when both are sent. The id is compared only if there is
	// no name, and then it has been filled in.
	bool byName = request->FindString(kFieldName, &name) == B_OK;
	if (!byName && request->FindInt32(kFieldID, &id) != B_OK)
		return fItems.end();
	for (auto item = fItems.begin(); item != fItems.end(); item++) {
		if (byName ? item->name == name : item->id == id)
			return item;
	}
	return fItems.end();
}

void
DeskbarRequests::_SetPlace(deskbar_location location, bool expanded)
{
	fLocation = location;
	fExpanded = expanded;
	fWindow->SetPlace(location, expanded);
	_Save();
}

void
DeskbarRequests::_Save()
{
	DeskbarSettings settings;
	settings.location = fLocation;
	settings.expanded = fExpanded;
	for (const Item& item : fItems)
		settings.items.push_back(item.source);
	// A failed write is only logged: the change stays in force and the request still reports
	// success.
	status_t status = settings.Save();
	if (status != B_OK) {
		fprintf(stderr, "Deskbar: the settings could not be written: %s\n",
			kit::StatusText(status));
	}
}

// The class or add-on of an item, for the log: quoted, and kept to one
// line whatever the archive holds.
std::string
DeskbarRequests::_Describe(const BMessage& source)
{
	auto quoted = [](const char* text) {
		std::string result = "\"";
		// Control characters become question marks, so a line break inside a class name cannot
		// start a new log line. The cast matters where char is signed: bytes of UTF-8 text from
		// 0x80 up would otherwise count as negative, fall below 0x20 and be replaced too.
		for (const char* c = text != NULL ? text : ""; *c != '\0'; c++)
			result += (unsigned char)*c < 0x20 || *c == 0x7f ? '?' : *c;
		return result + "\"";
	};
	BMessage archive;
	if (source.FindMessage(kFieldArchive, &archive) == B_OK) {
		std::string text = "of class " + quoted(archive.GetString("class", NULL));
		const char* signature = archive.GetString("add_on", NULL);
		if (signature != NULL)
			text += " from " + quoted(signature);
		return text;
	}
	return "from the add-on " + quoted(source.GetString(kFieldAddOn, NULL));
}
