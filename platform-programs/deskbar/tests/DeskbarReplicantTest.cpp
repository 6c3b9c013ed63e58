// Replicants in the real Deskbar: made inside its process from their
// archives (or add-on files), drawn in the tray, clicked, kept across
// restarts, removed by name and id; items that cannot be made are refused
// or dropped while the Deskbar goes on.

#include <Deskbar.h>
#include <Entry.h>
#include <Message.h>
#include <Messenger.h>

#include <DeskbarProtocol.h>

#include "BarLayout.h"
#include "DeskbarSession.h"
#include "DeskbarSettings.h"
#include "TestReplicant.h"

#include <stdlib.h>

#include <filesystem>

using namespace deskbar;

namespace {

// The three colours differ from each other, so a pixel tells which item was drawn at a place.
const rgb_color kRed = { 200, 30, 40, 255 };
const rgb_color kBlue = { 30, 40, 200, 255 };
const rgb_color kAddOnGreen = { 20, 200, 60, 255 };
const char* const kDropped = "Deskbar: dropped the replicant";

class DeskbarReplicantTest : public DeskbarSession {
protected:
	// The tray's item `index` of `count` 16 by 16 items, on the screen, for
	// a bar in a corner: its tray is at the edge nearest the screen's.
	static BRect ItemFrame(int32 index, int32 count)
	{
		// Asks the running Deskbar for its frame and place at each call, so the result stays right
		// after a move or a restart.
		BDeskbar deskbar;
		BRect bar = deskbar.Frame();
		deskbar_location location = deskbar.Location();
		// The layout is relative to the tray and uses a clock width of 0. With 16 by 16 items, the
		// first starts 3 pixels in and the second at 3 + 16 + 3 = 22.
		TrayGeometry tray = LayOutTray(std::vector<ItemSize>(count, ItemSize{ 16, 16 }), 0,
			bar::kSideWidth);
		// At the bottom the tray is the last part of the bar, below the application list, so its
		// top is counted back from the bar's lower edge.
		bool atBottom = location == B_DESKBAR_LEFT_BOTTOM || location == B_DESKBAR_RIGHT_BOTTOM;
		return tray.items[index].OffsetByCopy(bar.left,
			atBottom ? bar.bottom + 1 - tray.height : bar.top);
	}

	// Every pixel of the item's square has the colour.
	void ExpectItemColor(const BBitmap& picture, BRect item, rgb_color color)
	{
		// ASSERT leaves this helper at the first wrong pixel; a misplaced item would otherwise
		// report up to 256 failures. The calling test goes on after it.
		for (float y = item.top; y <= item.bottom; y++) {
			for (float x = item.left; x <= item.right; x++) {
				ASSERT_EQ(Rgb(color), PixelAt(picture, BPoint(x, y)))
					<< "at " << x << ", " << y;
			}
		}
	}

	// Sends the add request by hand, so that malformed items get to the Deskbar without passing
	// through BDeskbar. A failed delivery or a timeout returns its own status, a reply without a
	// status field gives B_BAD_REPLY, and otherwise the Deskbar's answer is returned. Delivery and
	// reply may each take 5 seconds.
	static status_t AddRaw(const BMessage& item)
	{
		BMessage request(item);
		request.what = kAddItem;
		BMessage reply;
		status_t status = BMessenger(kSignature).SendMessage(&request, &reply, 5000000, 5000000);
		return status == B_OK ? reply.GetInt32(kFieldStatus, B_BAD_REPLY) : status;
	}

	// The reply to the count request also lists the names, read here by index until one is
	// missing. An unreachable Deskbar gives an empty list, just like an empty tray.
	static std::vector<std::string> ItemNames()
	{
		BMessage request(kCountItems);
		BMessage reply;
		std::vector<std::string> names;
		if (BMessenger(kSignature).SendMessage(&request, &reply, 5000000, 5000000) != B_OK)
			return names;
		const char* name;
		for (int32 i = 0; reply.FindString(kFieldName, i, &name) == B_OK; i++)
			names.push_back(name);
		return names;
	}

	// The view is local and destroyed on return, so whatever shows in the tray afterwards was made
	// from its archive.
	static status_t Add(const char* name, rgb_color color, int32* id = NULL)
	{
		TestReplicant view(name, color);
		return BDeskbar().AddItem(&view, id);
	}
};

}	// namespace

TEST_F(DeskbarReplicantTest, AReplicantIsMadeInTheDeskbarDrawsThereAndTakesItsClicks)
{
	const char* clicks = "/boot/clicks";
	TestReplicant view("Square", kRed, clicks);
	BDeskbar deskbar;
	// The -1 makes sure that the positive id checked below was really written by AddItem.
	int32 id = -1;
	ASSERT_EQ(B_OK, deskbar.AddItem(&view, &id));
	EXPECT_GT(id, 0);
	EXPECT_TRUE(deskbar.HasItem("Square"));
	EXPECT_TRUE(deskbar.HasItem(id));
	EXPECT_EQ(1u, deskbar.CountItems());
	const char* name = NULL;
	ASSERT_EQ(B_OK, deskbar.GetItemInfo(id, &name));
	EXPECT_STREQ("Square", name);
	// The name is a copy that belongs to the caller.
	free((void*)name);
	int32 found = -1;
	ASSERT_EQ(B_OK, deskbar.GetItemInfo("Square", &found));
	EXPECT_EQ(id, found);

	BRect item = ItemFrame(0, 1);
	std::unique_ptr<BBitmap> picture = Screenshot();
	ExpectItemColor(*picture, item, kRed);
	// One pixel right of the item the padding begins; the replicant must not paint over it.
	EXPECT_EQ(Rgb(bar::kBarColor), PixelAt(*picture, item.RightTop() + BPoint(1, 0)));

	BPoint middle((item.left + item.right) / 2, (item.top + item.bottom) / 2);
	Click(middle);
	// The view's answer to the click is a message to itself.
	bigtime_t deadline = system_time() + 5000000;
	// Waits for the file to have content, for at most 5 seconds; after that the comparison below
	// fails instead of the test hanging.
	while (fRoot.ReadFile(clicks).empty() && system_time() < deadline)
		snooze(2000);
	// It reached the view in the Deskbar's process, on its window's thread.
	EXPECT_EQ(std::to_string(DeskbarTeam()) + " Deskbar 1\n", fRoot.ReadFile(clicks));
	picture = Screenshot();
	ExpectItemColor(*picture, item, TestReplicant::kClickedColor);
}

TEST_F(DeskbarReplicantTest, ItemsAndThePlaceOutliveARestart)
{
	ASSERT_EQ(B_OK, Add("First", kRed));
	ASSERT_EQ(B_OK, Add("Second", kBlue));
	// The defaults are the right top and expanded, so finding this place again cannot be the
	// result of settings that failed to load.
	ASSERT_EQ(B_OK, BDeskbar().SetLocation(B_DESKBAR_LEFT_BOTTOM, false));
	team_id before = DeskbarTeam();

	StopDeskbar();
	StartDeskbar();
	// A new team id proves that the state below was read back and not merely kept in memory.
	EXPECT_NE(before, DeskbarTeam());
	// A handle reaches the Deskbar that ran when it was made.
	BDeskbar deskbar;
	bool expanded = true;
	EXPECT_EQ(B_DESKBAR_LEFT_BOTTOM, deskbar.Location(&expanded));
	EXPECT_FALSE(expanded);
	EXPECT_EQ((std::vector<std::string>{ "First", "Second" }), ItemNames());
	std::unique_ptr<BBitmap> picture = Screenshot();
	ExpectItemColor(*picture, ItemFrame(0, 2), kRed);
	ExpectItemColor(*picture, ItemFrame(1, 2), kBlue);

	// Removal has to reach the settings as well, or the item would return with the second restart
	// below.
	ASSERT_EQ(B_OK, deskbar.RemoveItem("First"));
	EXPECT_FALSE(deskbar.HasItem("First"));
	EXPECT_EQ(std::vector<std::string>{ "Second" }, ItemNames());
	StopDeskbar();
	StartDeskbar();
	EXPECT_EQ(std::vector<std::string>{ "Second" }, ItemNames());
	picture = Screenshot();
	ExpectItemColor(*picture, ItemFrame(0, 1), kBlue);
	// Covers all the starts so far: no stored item was lost on the way.
	EXPECT_EQ(0, CountLogLines(kDropped)) << fServer.Log();
}

TEST_F(DeskbarReplicantTest, RemovingTakesOneItemPerCall)
{
	BDeskbar deskbar;
	int32 first;
	int32 second;
	int32 other;
	ASSERT_EQ(B_OK, Add("Twin", kRed, &first));
	ASSERT_EQ(B_OK, Add("Other", kBlue, &other));
	ASSERT_EQ(B_OK, Add("Twin", kBlue, &second));
	EXPECT_NE(first, second);

	// The tray holds Twin, Other, Twin. Removal by name takes the first match, so the id in first
	// is gone and Other, Twin remain.
	ASSERT_EQ(B_OK, deskbar.RemoveItem("Twin"));
	EXPECT_TRUE(deskbar.HasItem("Twin"));
	EXPECT_FALSE(deskbar.HasItem(first));
	EXPECT_EQ((std::vector<std::string>{ "Other", "Twin" }), ItemNames());
	ASSERT_EQ(B_OK, deskbar.RemoveItem("Twin"));
	EXPECT_FALSE(deskbar.HasItem("Twin"));
	EXPECT_EQ(B_NAME_NOT_FOUND, deskbar.RemoveItem("Twin"));
	// The second call by name took this item, so its id must be unknown now too.
	EXPECT_EQ(B_NAME_NOT_FOUND, deskbar.RemoveItem(second));
	ASSERT_EQ(B_OK, deskbar.RemoveItem(other));
	EXPECT_EQ(0u, deskbar.CountItems());

	// The tray is empty again: the bar's colour where the items were.
	std::unique_ptr<BBitmap> picture = Screenshot();
	// The tray is empty here; a layout for one item is computed just to learn where the first one
	// stood.
	BRect place = ItemFrame(0, 1);
	EXPECT_EQ(Rgb(bar::kBarColor), PixelAt(*picture, place.LeftTop()));

	// Ids are not given twice.
	int32 again;
	ASSERT_EQ(B_OK, Add("Twin", kRed, &again));
	// Stronger than being different: the new id is above the highest one given before, although
	// every item was removed in between.
	EXPECT_GT(again, second);
}

TEST_F(DeskbarReplicantTest, ItemsThatCannotBeMadeAreRefusedAndTheDeskbarGoesOn)
{
	// Two near misses for the cases below: a signature that is known but has no class library, and
	// an add-on path that exists but holds text.
	InstallProgram("/boot/apps/Orphan", "application/x-vnd.Test-Orphan", false);
	fRoot.WriteFile("/boot/addons/notes", "not a library\n");

	// A NULL argument leaves its field out altogether. Leaving out the colour yields an archive
	// whose class is found but refuses it.
	auto archive = [](const char* className, const char* signature, bool withColor) {
		BMessage view;
		if (className != NULL)
			view.AddString("class", className);
		if (signature != NULL)
			view.AddString("add_on", signature);
		if (withColor)
			view.AddColor("color", kRed);
		BMessage item;
		item.AddMessage(kFieldArchive, &view);
		return item;
	};
	auto addOn = [](const char* path) {
		BMessage item;
		item.AddString(kFieldAddOn, path);
		return item;
	};
	const char* host = TestReplicant::kSignature;
	// The rows fail at different steps: choosing the form, naming the class, finding its program,
	// loading the library, finding the symbol, the class's own refusal and the check that the
	// object is a view. The differing codes show which step it was.
	const struct {
		const char* what;
		BMessage item;
		status_t status;
	} cases[] = {
		{ "no class", archive(NULL, host, true), B_BAD_VALUE },
		{ "a class name that is no name", archive("Test Replicant\n", host, true),
			B_BAD_VALUE },
		{ "a class its library lacks", archive("MissingReplicant", host, true),
			B_MISSING_SYMBOL },
		{ "an archive the class refuses", archive("TestReplicant", host, false), B_ERROR },
		{ "a program nobody installed",
			archive("TestReplicant", "application/x-vnd.Test-Nobody", true),
			B_LAUNCH_FAILED_APP_NOT_FOUND },
		{ "a program without its library",
			archive("TestReplicant", "application/x-vnd.Test-Orphan", true),
			B_MISSING_LIBRARY },
		{ "an object that is no view", archive("BHandler", NULL, false), B_BAD_TYPE },
		{ "a missing add-on", addOn("/boot/addons/missing.so"), B_ENTRY_NOT_FOUND },
		{ "an add-on that is no library", addOn("/boot/addons/notes"), B_NOT_AN_EXECUTABLE },
		{ "neither form", BMessage(), B_BAD_VALUE },
	};
	team_id team = DeskbarTeam();
	int refused = 0;
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.status, AddRaw(c.item));
		EXPECT_EQ(0u, BDeskbar().CountItems());
		// An unchanged team id means that the bad item did not bring the Deskbar down.
		EXPECT_EQ(team, DeskbarTeam());
		// Refusals of what could not be made are logged, one line each.
		if (c.item.HasMessage(kFieldArchive) || c.item.HasString(kFieldAddOn))
			refused++;
		// The empty message in the last row has neither field and adds no line, so the ten cases
		// end with a count of 9.
		EXPECT_EQ(refused, CountLogLines(kDropped)) << fServer.Log();
	}

	ASSERT_EQ(B_OK, Add("Good", kRed));
	EXPECT_EQ(std::vector<std::string>{ "Good" }, ItemNames());
	StopDeskbar();
	StartDeskbar();
	// Only the good item comes back, so no refused one had been written to the settings.
	EXPECT_EQ(std::vector<std::string>{ "Good" }, ItemNames());
}

TEST_F(DeskbarReplicantTest, StoredItemsThatCannotBeMadeAnyMoreAreDropped)
{
	// An add-on file: a library that exports the Deskbar's function.
	std::filesystem::create_directories(fRoot.HostPath("/boot/addons"));
	// The add-on is a copy of the host's class library under another path, so the original can be
	// deleted later without touching it.
	std::filesystem::copy_file(fRoot.HostPath(kHostLibrary),
		fRoot.HostPath("/boot/addons/libReplicantHost.so"));
	entry_ref ref;
	ASSERT_EQ(B_OK, get_ref_for_path("/boot/addons/libReplicantHost.so", &ref));
	BDeskbar deskbar;
	ASSERT_EQ(B_OK, Add("Archived", kRed));
	ASSERT_EQ(B_OK, deskbar.AddItem(&ref));
	// The add-on item is listed by a name of its own, not by its file name.
	EXPECT_EQ((std::vector<std::string>{ "Archived", "AddOnReplicant" }), ItemNames());

	StopDeskbar();
	// Deleted while the Deskbar is stopped, because a running one would still have the library
	// loaded. The archived item loses its class, and the add-on file is still there.
	std::filesystem::remove(fRoot.HostPath(kHostLibrary));
	StartDeskbar();
	EXPECT_EQ(std::vector<std::string>{ "AddOnReplicant" }, ItemNames());
	EXPECT_EQ(1, CountLogLines(std::string(kDropped) + " of class \"TestReplicant\""))
		<< fServer.Log();
	std::unique_ptr<BBitmap> picture = Screenshot();
	// The remaining item moves up to the first position and is drawn in the add-on's colour.
	ExpectItemColor(*picture, ItemFrame(0, 1), kAddOnGreen);

	// Dropped for good: the next start does not try again.
	StopDeskbar();
	StartDeskbar();
	EXPECT_EQ(std::vector<std::string>{ "AddOnReplicant" }, ItemNames());
	// Still the one line from the start before: a second attempt would have added another.
	EXPECT_EQ(1, CountLogLines(kDropped));

	// Settings that cannot be read: a fresh start, said once.
	StopDeskbar();
	// This does not unflatten as a message, so Load returns B_BAD_DATA and leaves the defaults,
	// which are checked below.
	fRoot.WriteFile(DeskbarSettings::kPath, "garbage");
	StartDeskbar();
	BDeskbar restarted;
	// Starts as false because the expected default is true.
	bool expanded = false;
	EXPECT_EQ(B_DESKBAR_RIGHT_TOP, restarted.Location(&expanded));
	EXPECT_TRUE(expanded);
	// The add-on item is gone too, although its file still exists: the items were known from the
	// settings alone.
	EXPECT_EQ(0u, restarted.CountItems());
	EXPECT_EQ(1, CountLogLines("Deskbar: unreadable settings"));
}
