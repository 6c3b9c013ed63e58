/*
 * Gives each test a started server and drops the client link when the test is over.
 */
#include "DesktopServerFixture.h"

#include <ServerLink.h>

#include <stdio.h>

void
DesktopServerFixture::SetUp()
{
	ASSERT_TRUE(fServer.Start()) << fServer.Log();
}

void
DesktopServerFixture::TearDown()
{
	kit::ServerLink::Default().Disconnect();
	// Read while fRoot, and the log inside it, still exists.
	if (HasFailure())
		printf("server log:\n%s\n", fServer.Log().c_str());
}
