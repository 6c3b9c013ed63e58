#ifndef TEST_DESKTOP_SERVER_FIXTURE_H
#define TEST_DESKTOP_SERVER_FIXTURE_H

#include "DesktopServerProcess.h"
#include "TempBootRoot.h"

#include <gtest/gtest.h>

// A fixture with a headless desktop server on a boot root of its own for
// each test. The client link is closed after the test, and the server's log
// is printed when the test failed.
class DesktopServerFixture : public ::testing::Test {
protected:
	void SetUp() override;
	void TearDown() override;

	TempBootRoot fRoot;
	DesktopServerProcess fServer;
};

#endif
