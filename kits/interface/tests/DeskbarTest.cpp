/*
 * Checks BDeskbar, the client side of the deskbar, first with no deskbar running and then against
 * a fake one launched on a headless desktop server. Tests that need the fake call StartDeskbar()
 * first; items are added by sending the archive message directly, then looked up and removed
 * through BDeskbar. TearDown() ends the fake, so each test starts without one.
 */
#include <gtest/gtest.h>

#include <Deskbar.h>
#include <Handler.h>
#include <Message.h>
#include <Messenger.h>

#include <DeskbarProtocol.h>

#include "DesktopServerFixture.h"
#include "FakePrograms.h"
#include "TempBootRoot.h"

#include <stdlib.h>

namespace {

class DeskbarTest : public DesktopServerFixture {
protected:
	void TearDown() override
	{
		EndApps(deskbar::kSignature);
		DesktopServerFixture::TearDown();
	}

	void StartDeskbar()
	{
		// A failed ASSERT leaves only this method, not the calling test, which goes on and must
		// notice by its own checks.
		ASSERT_TRUE(InstallFakeDeskbar());
		ASSERT_TRUE(LaunchAndWait(deskbar::kSignature));
	}

	// What BDeskbar::AddItem(BView*) sends: the deep archive of a view,
	// whose name is its "_name".
	static status_t AddArchivedItem(const char* name, int32* id)
	{
		// A plain handler is enough, as its archive carries the name too.
		BHandler handler(name);
		BMessage archive;
		EXPECT_EQ(B_OK, handler.Archive(&archive, true));
		BMessage request(deskbar::kAddItem);
		request.AddMessage(deskbar::kFieldArchive, &archive);
		BMessage reply;
		// This status tells only whether the request was delivered. The deskbar's own verdict is
		// in the reply, and a reply without one counts as B_ERROR.
		status_t status = BMessenger(deskbar::kSignature).SendMessage(&request, &reply);
		if (status != B_OK)
			return status;
		*id = reply.GetInt32(deskbar::kFieldID, -1);
		return reply.GetInt32(deskbar::kFieldStatus, B_ERROR);
	}

};

}	// namespace

TEST_F(DeskbarTest, WithoutADeskbarCallsFailAndQueriesReportNothing)
{
	BDeskbar deskbar;
	EXPECT_FALSE(deskbar.IsRunning());
	// Starts as true so that the false expected below proves Location() wrote it.
	bool expanded = true;
	EXPECT_EQ(B_DESKBAR_RIGHT_TOP, deskbar.Location(&expanded));
	EXPECT_FALSE(expanded);
	EXPECT_FALSE(deskbar.IsExpanded());
	EXPECT_EQ(0u, deskbar.CountItems());
	EXPECT_FALSE(deskbar.HasItem("Launcher"));
	EXPECT_NE(B_OK, deskbar.SetLocation(B_DESKBAR_TOP, false));
	EXPECT_NE(B_OK, deskbar.Expand(true));
	EXPECT_NE(B_OK, deskbar.RemoveItem("Launcher"));
	EXPECT_FALSE(deskbar.Frame().IsValid());
}

TEST_F(DeskbarTest, EveryPlaceAndExpansionReadsBack)
{
	StartDeskbar();
	BDeskbar deskbar;
	ASSERT_TRUE(deskbar.IsRunning());
	const deskbar_location places[] = { B_DESKBAR_TOP, B_DESKBAR_BOTTOM, B_DESKBAR_LEFT_TOP,
		B_DESKBAR_RIGHT_TOP, B_DESKBAR_LEFT_BOTTOM, B_DESKBAR_RIGHT_BOTTOM };
	for (deskbar_location place : places) {
		for (bool expand : { false, true }) {
			SCOPED_TRACE(testing::Message() << place << " " << expand);
			ASSERT_EQ(B_OK, deskbar.SetLocation(place, expand));
			// Starts as the opposite of the expected value, so an untouched variable fails the
			// test.
			bool expanded = !expand;
			EXPECT_EQ(place, deskbar.Location(&expanded));
			EXPECT_EQ(expand, expanded);
			EXPECT_EQ(expand, deskbar.IsExpanded());
			EXPECT_TRUE(deskbar.Frame().IsValid());
			// Expand() alone must flip the expansion and leave the place as it was.
			ASSERT_EQ(B_OK, deskbar.Expand(!expand));
			EXPECT_EQ(!expand, deskbar.IsExpanded());
			EXPECT_EQ(place, deskbar.Location());
		}
	}

	// Both values must be refused without moving the deskbar, which still sits at the last place
	// of the loop above.
	for (int32 outside : { -1, 6 }) {
		EXPECT_EQ(B_BAD_VALUE, deskbar.SetLocation((deskbar_location)outside, false));
		EXPECT_EQ(B_DESKBAR_RIGHT_BOTTOM, deskbar.Location());
	}
}

TEST_F(DeskbarTest, ItemsAreFoundAndRemovedOneAtATime)
{
	StartDeskbar();
	BDeskbar deskbar;
	int32 first = -1;
	int32 second = -1;
	int32 other = -1;
	ASSERT_EQ(B_OK, AddArchivedItem("Launcher", &first));
	ASSERT_EQ(B_OK, AddArchivedItem("Clock", &other));
	ASSERT_EQ(B_OK, AddArchivedItem("Launcher", &second));
	EXPECT_NE(first, second);
	EXPECT_EQ(3u, deskbar.CountItems());

	int32 found = -1;
	ASSERT_EQ(B_OK, deskbar.GetItemInfo("Launcher", &found));
	// Of two items with one name, the lookup gives the one added first.
	EXPECT_EQ(first, found);
	const char* name = NULL;
	ASSERT_EQ(B_OK, deskbar.GetItemInfo(other, &name));
	EXPECT_STREQ("Clock", name);
	// The caller owns the returned name and must free it.
	free((void*)name);
	// With positive ids the sum is larger than each of them, so it names no item. The pointer
	// still holds the old address, so NULL proves the failed call cleared it.
	EXPECT_EQ(B_NAME_NOT_FOUND, deskbar.GetItemInfo(first + second + other, &name));
	EXPECT_EQ(NULL, name);

	// Removing by name takes one item, the first, so the second "Launcher" remains until it is
	// removed by id. Of three items, only "Clock" is left at the end.
	ASSERT_EQ(B_OK, deskbar.RemoveItem("Launcher"));
	EXPECT_FALSE(deskbar.HasItem(first));
	EXPECT_TRUE(deskbar.HasItem("Launcher"));
	ASSERT_EQ(B_OK, deskbar.RemoveItem(second));
	EXPECT_FALSE(deskbar.HasItem("Launcher"));
	EXPECT_EQ(B_NAME_NOT_FOUND, deskbar.RemoveItem("Launcher"));
	EXPECT_TRUE(deskbar.HasItem(other));
	EXPECT_EQ(1u, deskbar.CountItems());
}
