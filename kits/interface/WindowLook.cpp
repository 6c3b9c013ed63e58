/*
 * Reads and changes the window colours and decor through server requests; each colour travels as a
 * field named by its kWindowColors entry, whose index is also its place in the caller's array.
 */
#include <WindowLook.h>

#include <InterfaceDefs.h>
#include <Message.h>

#include <ServerLink.h>

using namespace kit::protocol;

namespace kit {

status_t
GetWindowLook(WindowLook* look)
{
	BMessage reply;
	status_t status = ServerLink::Default().Request(BMessage(kGetScreen), &reply);
	if (status != B_OK)
		return status;
	for (int32 i = 0; i < kWindowColorCount; i++) {
		// Colours go straight into the caller's struct, so a failure at index 2 leaves 0 and 1
		// already overwritten.
		status = reply.FindColor(kWindowColors[i].name, &look->colors[i]);
		if (status != B_OK)
			return B_BAD_REPLY;
	}
	// Unlike a colour, a missing decor is no error and reads as 0.
	look->decor = reply.GetInt32(kFieldDecor, 0);
	return B_OK;
}

status_t
SetWindowColors(const rgb_color colors[kWindowColorCount], bool refresh)
{
	BMessage request(kSetWindowColors);
	for (int32 i = 0; i < kWindowColorCount; i++)
		request.AddColor(kWindowColors[i].name, colors[i]);
	request.AddBool(kFieldRefresh, refresh);
	return ServerLink::Default().Request(request, NULL);
}

status_t
SetWindowDecor(int32 decor)
{
	BMessage request(kSetDecor);
	request.AddInt32(kFieldDecor, decor);
	return ServerLink::Default().Request(request, NULL);
}

}	// namespace kit

void
__set_window_decor(int32 decor)
{
	kit::SetWindowDecor(decor);
}
