/*
 * Holds the number parser and the server round trip that the commands build on; both leave the
 * caller just a result to test.
 */
#include "Requests.h"

#include <BootRoot.h>
#include <ServerLink.h>
#include <Status.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

bool
ParseInteger(const char* text, long low, long high, long* value)
{
	char* end;
	// strtol signals overflow through errno but does not clear it on success, so an old value
	// would reject good numbers.
	errno = 0;
	long parsed = strtol(text, &end, 10);
	if (text[0] == '\0' || *end != '\0' || errno != 0 || parsed < low || parsed > high)
		return false;
	*value = parsed;
	return true;
}

int
Ask(const BMessage& request, BMessage* reply, bigtime_t timeout)
{
	status_t status = kit::ServerLink::Default().Request(request, reply, timeout);
	if (status == B_OK)
		return kExitOK;
	if (status == B_NO_INIT) {
		fprintf(stderr, "desktopctl: no desktop server serves the boot root %s\n",
			kit::BootRoot().c_str());
	} else
		fprintf(stderr, "desktopctl: the desktop server refused: %s\n", kit::StatusText(status));
	return kExitFailed;
}
