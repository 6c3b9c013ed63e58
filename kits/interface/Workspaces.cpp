/*
 * Reads workspace values from the server's screen reply and sends changes as single-integer
 * requests; nothing is cached, so two reads may see different states.
 */
#include <InterfaceDefs.h>

#include <Message.h>

#include <ServerLink.h>
#include <ServerProtocol.h>

using namespace kit::protocol;

namespace {

int32
ScreenValue(const char* field, int32 fallback)
{
	BMessage reply;
	if (kit::ServerLink::Default().Request(BMessage(kGetScreen), &reply) != B_OK)
		return fallback;
	// An absent field gives the same fallback as a failed request.
	return reply.GetInt32(field, fallback);
}

void
Ask(uint32 what, const char* field, int32 value)
{
	BMessage request(what);
	request.AddInt32(field, value);
	// The status is dropped, so callers cannot learn whether the change succeeded.
	kit::ServerLink::Default().Request(request, NULL);
}

}	// namespace

int32
count_workspaces()
{
	return ScreenValue(kFieldWorkspaces, 1);
}

void
set_workspace_count(int32 count)
{
	Ask(kSetWorkspaceCount, kFieldCount, count);
}

int32
current_workspace()
{
	return ScreenValue(kFieldCurrent, 0);
}

void
activate_workspace(int32 workspace)
{
	Ask(kActivateWorkspace, kFieldWorkspace, workspace);
}
