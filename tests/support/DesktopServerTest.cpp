/*
 * Starts the server before each test, disconnects the client link afterwards and prints the log on
 * failure.
 */
#include "DesktopServerTest.h"

#include <ServerLink.h>

#include <stdio.h>

void
DesktopServerTest::SetUp()
{
	ASSERT_TRUE(fServer.Start()) << fServer.Log();
}

void
DesktopServerTest::TearDown()
{
	kit::ServerLink::Default().Disconnect();
	if (HasFailure())
		printf("server log:\n%s\n", fServer.Log().c_str());
}
