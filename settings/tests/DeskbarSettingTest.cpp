/*
 * Checks which calls a DeskbarSetting makes, using a fake Deskbar that records them as text, and
 * what the Deskbar reports afterwards. The desktop server has to run before the fake is installed
 * and launched, and each test ends the fake before the link to the server is dropped.
 */
#include <gtest/gtest.h>

#include <Deskbar.h>

#include <DeskbarProtocol.h>
#include <ServerLink.h>

#include "DeskbarSetting.h"
#include "DesktopServerProcess.h"
#include "FakePrograms.h"
#include "TempBootRoot.h"

#include <string>
#include <vector>

namespace {

class DeskbarSettingTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fServer.Start()) << fServer.Log();
		ASSERT_TRUE(InstallFakeDeskbar());
		ASSERT_TRUE(LaunchAndWait(deskbar::kSignature));
	}

	void TearDown() override
	{
		EndApps(deskbar::kSignature);
		kit::ServerLink::Default().Disconnect();
	}

	TempBootRoot fRoot;
	DesktopServerProcess fServer;
};

}	// namespace

TEST_F(DeskbarSettingTest, PlacesFirstUnexpandedThenExpandsOnlyWhenAsked)
{
	// A call text holds the location's number and the expanded flag: place 5, the bottom, gives
	// "SetLocation 1 0". Codes 0, 7 and -1 expect no calls, even with the flag set.
	const struct {
		int position;
		bool expanded;
		std::vector<std::string> calls;
	} cases[] = {
		{ 2, false, { "SetLocation 0 0" } },
		{ 1, true, { "SetLocation 3 0", "Expand 1" } },
		{ 3, true, { "SetLocation 2 0", "Expand 1" } },
		{ 4, false, { "SetLocation 4 0" } },
		{ 5, true, { "SetLocation 1 0", "Expand 1" } },
		{ 6, false, { "SetLocation 5 0" } },
		{ 0, true, {} },
		{ 7, true, {} },
		{ -1, false, {} },
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(testing::Message() << c.position << " " << c.expanded);
		ClearFakeDeskbarCalls();
		{
			DeskbarSetting setting(c.position, c.expanded);
			// The flag and the code are stored even when the code places nothing.
			EXPECT_EQ(c.expanded, setting.isExpanded());
			EXPECT_EQ(c.position, setting.position);
		}
		EXPECT_EQ(c.calls, FakeDeskbarCalls());
	}
}

TEST_F(DeskbarSettingTest, ThePlacementOutlivesTheSetting)
{
	{
		DeskbarSetting setting(5, true);
	}
	BDeskbar deskbar;
	bool expanded = false;
	EXPECT_EQ(B_DESKBAR_BOTTOM, deskbar.Location(&expanded));
	EXPECT_TRUE(expanded);

	DeskbarSetting setting(6, false);
	ClearFakeDeskbarCalls();
	setting.Expand();
	EXPECT_TRUE(setting.isExpanded());
	EXPECT_EQ(std::vector<std::string>{ "Expand 1" }, FakeDeskbarCalls());
	// Expanding must leave the place set by the constructor unchanged.
	EXPECT_EQ(B_DESKBAR_RIGHT_BOTTOM, deskbar.Location(&expanded));
	EXPECT_TRUE(expanded);
}
