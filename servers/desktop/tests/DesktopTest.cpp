/*
 * Implements the requests the tests share: they go over the process's default ServerLink, and
 * Screen() also fails the test on a bad status.
 */
#include "DesktopTest.h"

#include <OS.h>

#include <ServerLink.h>
#include <ServerProtocol.h>

using namespace kit::protocol;

BMessage
DesktopTest::Ask(const BMessage& request, status_t* status)
{
	BMessage reply;
	status_t result = kit::ServerLink::Default().Request(request, &reply);
	if (status != NULL)
		*status = result;
	return reply;
}

BMessage
DesktopTest::Screen()
{
	status_t status;
	BMessage reply = Ask(BMessage(kGetScreen), &status);
	EXPECT_EQ(B_OK, status);
	return reply;
}

std::vector<std::pair<int32, std::string>>
DesktopTest::Apps()
{
	BMessage reply = Ask(BMessage(kGetAppList));
	std::vector<std::pair<int32, std::string>> apps;
	int32 team;
	// Signature and team with the same index belong to one application; the first missing team
	// ends the list.
	for (int32 i = 0; reply.FindInt32(kFieldTeam, i, &team) == B_OK; i++)
		apps.emplace_back(team, reply.GetString(kFieldSignature, i, ""));
	return apps;
}

bool
DesktopTest::WaitFor(const std::function<bool()>& condition)
{
	// 5000 sleeps of 1000 microseconds make at least five seconds, with one last check after the
	// final sleep.
	for (int attempt = 0; attempt < 5000; attempt++) {
		if (condition())
			return true;
		snooze(1000);
	}
	return condition();
}

std::string
DesktopTest::Program(const char* name)
{
	return BuildDir() + "/" + name;
}
