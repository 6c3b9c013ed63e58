#ifndef DESKTOPCTL_REQUESTS_H
#define DESKTOPCTL_REQUESTS_H

#include <Message.h>

// What desktopctl's commands share: exit codes, argument parsing and
// requests to the server.
enum {
	kExitOK = 0,
	kExitFailed = 1,
	kExitUsage = 2
};

bool ParseInteger(const char* text, long low, long high, long* value);

// Sends a request; on failure says why and gives the exit status.
int Ask(const BMessage& request, BMessage* reply, bigtime_t timeout = 5000000);

#endif
