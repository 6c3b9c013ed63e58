/*
 * Asks the running Deskbar for its location and then for its items, and prints one JSON object
 * once both answers are in. If either request fails, the reason goes to stderr and nothing to
 * stdout, so a script never reads half a state.
 */
#include "DeskbarCommand.h"

#include <Message.h>
#include <Messenger.h>

#include <DeskbarProtocol.h>
#include <Status.h>

#include <stdio.h>

#include "Requests.h"

#include <nlohmann/json.hpp>

using namespace deskbar;
using json = nlohmann::ordered_json;

namespace {

int
AskDeskbar(const BMessenger& deskbar, uint32 what, BMessage* reply)
{
	BMessage request(what);
	status_t status = deskbar.SendMessage(&request, reply, kReplyTimeout, kReplyTimeout);
	// Delivery alone is not success: a reply of another kind or without a status field becomes
	// B_BAD_REPLY, else the status inside the reply decides.
	if (status == B_OK)
		status = reply->what == kReply ? reply->GetInt32(kFieldStatus, B_BAD_REPLY) : B_BAD_REPLY;
	if (status == B_OK)
		return kExitOK;
	fprintf(stderr, "desktopctl: the Deskbar did not answer: %s\n", kit::StatusText(status));
	return kExitFailed;
}

}	// namespace

int
DeskbarState(char** arguments)
{
	BMessenger deskbar(kSignature);
	if (!deskbar.IsValid()) {
		fprintf(stderr, "desktopctl: no Deskbar runs\n");
		return kExitFailed;
	}
	BMessage place;
	BMessage items;
	int result = AskDeskbar(deskbar, kGetLocation, &place);
	if (result == kExitOK)
		result = AskDeskbar(deskbar, kCountItems, &items);
	if (result != kExitOK)
		return result;

	json state;
	state["location"] = place.GetInt32(kFieldLocation, -1);
	state["expanded"] = place.GetBool(kFieldExpanded, false);
	json names = json::array();
	const char* name;
	for (int32 i = 0; items.FindString(kFieldName, i, &name) == B_OK; i++)
		names.push_back(name);
	state["items"] = names;
	printf("%s\n", state.dump(2).c_str());
	return kExitOK;
}
