#include "DeskbarApp.h"

#include <View.h>

#include <DeskbarProtocol.h>
#include <Status.h>

#include "BarLayout.h"
#include "BarWindow.h"
#include "DeskbarSettings.h"
#include "ReplicantLoader.h"

#include <stdio.h>

using namespace deskbar;

DeskbarApp::DeskbarApp()
	:
	BApplication(kSignature),
	fWindow(NULL),
	fLocation(B_DESKBAR_RIGHT_TOP),
	fExpanded(true),
	fNextID(1)
{
}

void
DeskbarApp::ReadyToRun()
{
	DeskbarSettings settings;
	status_t status = settings.Load();
	if (status != B_OK && status != B_ENTRY_NOT_FOUND)
		fprintf(stderr, "Deskbar: unreadable settings, starting afresh\n");
	fLocation = settings.location;
	fExpanded = settings.expanded;
	fWindow = new BarWindow(fLocation, fExpanded);

	bool dropped = false;
	for (const BMessage& source : settings.items) {
		if (_AddItem(source, NULL) != B_OK)
			dropped = true;
	}
	if (dropped)
		_Save();
	fWindow->Show();
}

bool
DeskbarApp::QuitRequested()
{
	if (fWindow != NULL && fWindow->Lock()) {
		fWindow->Quit();
		fWindow = NULL;
	}
	return true;
}

void
DeskbarApp::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kGetLocation:
		case kSetLocation:
		case kIsExpanded:
		case kExpand:
		case kGetFrame:
		case kCountItems:
		case kGetItemInfo:
		case kRemoveItem:
		case kAddItem:
			_Answer(message);
			break;
		default:
			BApplication::MessageReceived(message);
	}
}

void
DeskbarApp::_Answer(BMessage* request)
{
	BMessage reply(kReply);
	if (fWindow == NULL) {
		// The Deskbar is ending.
		reply.AddInt32(kFieldStatus, B_NO_INIT);
		request->SendReply(&reply);
		return;
	}
	status_t status = B_OK;
	switch (request->what) {
		case kGetLocation:
			reply.AddInt32(kFieldLocation, fLocation);
			reply.AddBool(kFieldExpanded, fExpanded);
			break;
		case kSetLocation:
		{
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
			_SetPlace(fLocation, request->GetBool(kFieldExpanded, true));
			break;
		case kGetFrame:
			if (fWindow->Lock()) {
				reply.AddRect(kFieldFrame, fWindow->Frame());
				fWindow->Unlock();
			}
			break;
		case kCountItems:
			reply.AddInt32(kFieldCount, (int32)fItems.size());
			for (const Item& item : fItems) {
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
	}
	reply.AddInt32(kFieldStatus, status);
	request->SendReply(&reply);
}

status_t
DeskbarApp::_AddItem(const BMessage& source, int32* id)
{
	BView* view;
	status_t status = ReplicantLoader::FromItem(source, &view);
	if (status != B_OK || !fWindow->Lock()) {
		fprintf(stderr, "Deskbar: dropped the replicant %s: %s\n", _Describe(source).c_str(),
			ReplicantLoader::Describe(status));
		delete view;
		return status != B_OK ? status : B_ERROR;
	}
	Item item = { fNextID++, view->Name() != NULL ? view->Name() : "", source, view };
	fWindow->AddReplicant(view);
	fWindow->Unlock();
	fItems.push_back(item);
	if (id != NULL)
		*id = item.id;
	return B_OK;
}

status_t
DeskbarApp::_RemoveItem(const BMessage* request)
{
	auto item = _Find(request);
	if (item == fItems.end())
		return B_NAME_NOT_FOUND;
	if (!fWindow->Lock())
		return B_ERROR;
	fWindow->RemoveReplicant(item->view);
	fWindow->Unlock();
	fItems.erase(item);
	_Save();
	return B_OK;
}

std::vector<DeskbarApp::Item>::iterator
DeskbarApp::_Find(const BMessage* request)
{
	const char* name;
	int32 id;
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
DeskbarApp::_SetPlace(deskbar_location location, bool expanded)
{
	fLocation = location;
	fExpanded = expanded;
	if (fWindow->Lock()) {
		fWindow->SetPlace(location, expanded);
		fWindow->Unlock();
	}
	_Save();
}

void
DeskbarApp::_Save()
{
	DeskbarSettings settings;
	settings.location = fLocation;
	settings.expanded = fExpanded;
	for (const Item& item : fItems)
		settings.items.push_back(item.source);
	status_t status = settings.Save();
	if (status != B_OK)
		fprintf(stderr, "Deskbar: the settings could not be written: %s\n",
			kit::StatusText(status));
}

// The class or add-on of an item, for the log: quoted, and kept to one
// line whatever the archive holds.
std::string
DeskbarApp::_Describe(const BMessage& source)
{
	auto quoted = [](const char* text) {
		std::string result = "\"";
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
