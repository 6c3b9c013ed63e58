#ifndef DESKTOP_TEST_H
#define DESKTOP_TEST_H

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <Message.h>

#include "DesktopServerFixture.h"

// A fresh boot root with its own desktop server for each test, and the
// requests the server's tests make.
class DesktopTest : public DesktopServerFixture {
protected:
	// The server's answer to a request, or an empty reply with a failed
	// status.
	static BMessage Ask(const BMessage& request, status_t* status = NULL);
	static BMessage Screen();
	// (team, signature) of each registered application.
	static std::vector<std::pair<int32, std::string>> Apps();

	// Waits until `condition` holds, for what the server does on its own
	// time (a hang-up is seen when the server gets to it); false if it
	// never does within a few seconds.
	static bool WaitFor(const std::function<bool()>& condition);

	static std::string Program(const char* name);
};

#endif
