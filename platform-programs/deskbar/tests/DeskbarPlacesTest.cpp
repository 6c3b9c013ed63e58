// The real Deskbar's place and expansion: where it shows on the screen,
// what BDeskbar and desktopctl report, and the theme's Deskbar setting
// carried out by it.

#include <Deskbar.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Screen.h>

#include <DeskbarProtocol.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

#include "BarLayout.h"
#include "DeskbarSession.h"
#include "DeskbarSetting.h"
#include "FakePrograms.h"
#include "RunProgram.h"
#include "TrackerProgram.h"

#include <nlohmann/json.hpp>

using namespace kit::protocol;

namespace {

class DeskbarPlacesTest : public DeskbarSession {
protected:
	// A running application for the expanded bar to list: this test, there
	// before the Deskbar starts, so that its first layout shows it.
	void BeforeDeskbarStarts() override
	{
		// Sent as a plain registration request, so the test shows up as an application without
		// running a BApplication. The layouts expected below therefore count one team from the
		// start.
		BMessage registration(kRegisterApp);
		registration.AddString(kFieldSignature, "application/x-vnd.Test-Listed");
		registration.AddString(kFieldPath, "/boot/apps/Listed");
		ASSERT_EQ(B_OK, kit::ServerLink::Default().Request(registration, NULL));
	}
};

// Waits until the Deskbar's frame is `frame`; false if it does not come.
bool
WaitForFrame(BRect frame)
{
	// Asks every 10 ms for up to 5 seconds. The application list follows the roster at the view's
	// pulse, so a new frame comes some time after the event that causes it.
	BDeskbar deskbar;
	bigtime_t deadline = system_time() + 5000000;
	while (deskbar.Frame() != frame) {
		if (system_time() > deadline)
			return false;
		snooze(10000);
	}
	return true;
}

// Runs the built desktopctl with the given arguments and hands back its exit code, output and
// errors.
RunResult
Desktopctl(const std::vector<std::string>& arguments)
{
	std::vector<std::string> argv = { BuildDir() + "/bin/desktopctl" };
	argv.insert(argv.end(), arguments.begin(), arguments.end());
	return RunProgram(argv);
}

}	// namespace

TEST_F(DeskbarPlacesTest, EachPlaceShowsAtItsEdgeOrCornerWithAndWithoutExpansion)
{
	BScreen screen;
	BRect frame = screen.Frame();
	uint32 desktop = Rgb(screen.DesktopColor());
	const BPoint corners[] = { frame.LeftTop(), frame.RightTop(), frame.LeftBottom(),
		frame.RightBottom() };
	// A strip along an edge reaches two corners of the screen, a corner box just one. Together the
	// rows tell all six places apart.
	const struct {
		deskbar_location location;
		// The screen's corners the bar covers, in the order above.
		bool covers[4];
	} places[] = {
		{ B_DESKBAR_TOP, { true, true, false, false } },
		{ B_DESKBAR_BOTTOM, { false, false, true, true } },
		{ B_DESKBAR_LEFT_TOP, { true, false, false, false } },
		{ B_DESKBAR_RIGHT_TOP, { false, true, false, false } },
		{ B_DESKBAR_LEFT_BOTTOM, { false, false, true, false } },
		{ B_DESKBAR_RIGHT_BOTTOM, { false, false, false, true } },
	};
	BDeskbar deskbar;
	for (const auto& place : places) {
		for (bool expanded : { false, true }) {
			SCOPED_TRACE(testing::Message() << "location " << place.location << " expanded "
				<< expanded);
			ASSERT_EQ(B_OK, deskbar.SetLocation(place.location, expanded));
			// Starts as the opposite of the expected value, so a call that leaves it untouched
			// fails the next check.
			bool isExpanded = !expanded;
			EXPECT_EQ(place.location, deskbar.Location(&isExpanded));
			EXPECT_EQ(expanded, isExpanded);
			EXPECT_EQ(expanded, deskbar.IsExpanded());

			// An empty tray and the one listed application.
			BarGeometry bar = LayOutBar(frame, place.location, expanded, {}, 0, 1);
			BRect shown = deskbar.Frame();
			EXPECT_EQ(bar.frame.LeftTop(), shown.LeftTop());
			EXPECT_EQ(bar.frame.Width(), shown.Width());
			EXPECT_EQ(bar.frame.Height(), shown.Height());
			bool horizontal = place.location == B_DESKBAR_TOP
				|| place.location == B_DESKBAR_BOTTOM;
			// Checked in both directions: strips span the screen's full width and corner boxes
			// must not.
			EXPECT_EQ(horizontal, shown.Width() == frame.Width());
			// A bar covering much of the screen could still have the right corner; this bounds its
			// height whatever the layout says.
			EXPECT_LT(shown.Height(), frame.Height() / 4);

			std::unique_ptr<BBitmap> picture = Screenshot();
			ASSERT_TRUE(picture != nullptr);
			// The bar's outline at the screen's corners it covers, the
			// desktop at the others.
			for (int i = 0; i < 4; i++) {
				// Corners that are not covered are checked as well, so a bar left behind at its
				// previous place is noticed.
				EXPECT_EQ(place.covers[i] ? Rgb(bar::kBorderColor) : desktop,
					PixelAt(*picture, corners[i])) << "corner " << i;
			}
			// Inside the outline, the bar.
			BPoint inside = shown.LeftTop() + bar.tray.RightBottom() + BPoint(-1, -1);
			// The tray's last pixel belongs to the outline, so the probe steps one pixel up and to
			// the left. Adding the bar's corner turns the tray's relative position into one on the
			// screen.
			EXPECT_EQ(Rgb(bar::kBarColor), PixelAt(*picture, inside));
			// Just beyond it towards the screen's middle, the desktop.
			BPoint beyond = horizontal
				? BPoint(frame.Width() / 2, place.location == B_DESKBAR_TOP
					? shown.bottom + 1 : shown.top - 1)
				: BPoint(shown.left == 0 ? shown.right + 1 : shown.left - 1,
					(shown.top + shown.bottom) / 2);
			// A strip is probed at mid-width just below or above it, a corner box at mid-height on
			// the side away from the screen's edge.
			EXPECT_EQ(desktop, PixelAt(*picture, beyond));

			// The listed application's entry shows only when expanded.
			BarGeometry open = LayOutBar(frame, place.location, true, {}, 0, 1);
			// Taken from the expanded layout in both passes, so one and the same pixel is compared
			// with and without expansion. The offset of 2 steps over the entry's outline and stays
			// left of its name, which starts 6 pixels in.
			BPoint entry = open.frame.LeftTop() + open.teams.LeftTop()
				+ TeamEntryFrame(open, 0).LeftTop() + BPoint(2, 2);
			// A compact strip keeps its size and shows its plain colour there. A compact corner
			// box shrinks to the tray, which uncovers the desktop at that pixel.
			uint32 notListed = horizontal ? Rgb(bar::kBarColor) : desktop;
			EXPECT_EQ(expanded ? Rgb(bar::kTeamColor) : notListed, PixelAt(*picture, entry));
		}
	}
}

TEST_F(DeskbarPlacesTest, OneDeskbarStaysPutOnEveryWorkspace)
{
	BDeskbar deskbar;
	ASSERT_EQ(B_OK, deskbar.SetLocation(B_DESKBAR_LEFT_TOP, true));
	BRect frame = deskbar.Frame();
	// The middle of the bar's width, one pixel below its top outline, where a drag would start.
	BPoint grip = frame.LeftTop() + BPoint(frame.Width() / 2, 1);

	// No tab to move it by: a drag on the bar leaves it where it is.
	for (BPoint where : { grip, grip + BPoint(200, 300) }) {
		// Both events carry a held button: the first goes down on the bar, the second is 200 to
		// the right and 300 below, which together make a drag.
		BMessage press(kInjectMouse);
		press.AddPoint(kFieldWhere, where);
		press.AddInt32(kFieldButtons, 1);
		ASSERT_EQ(B_OK, kit::ServerLink::Default().Request(press, NULL));
	}
	Click(grip + BPoint(200, 300));
	// Ends on workspace 0, after two others were shown.
	for (int32 workspace : { 1, 2, 0 }) {
		SCOPED_TRACE(testing::Message() << "workspace " << workspace);
		activate_workspace(workspace);
		std::unique_ptr<BBitmap> picture = Screenshot();
		EXPECT_EQ(frame, deskbar.Frame());
		EXPECT_EQ(Rgb(bar::kBorderColor), PixelAt(*picture, BPoint(0, 0)));
		// Two pixels below the top edge is still within the tray's padding, so no item or entry
		// can cover the probe.
		EXPECT_EQ(Rgb(bar::kBarColor), PixelAt(*picture, grip + BPoint(0, 1)));
	}

	// A second Deskbar started by hand ends at once and leaves the first.
	team_id team = DeskbarTeam();
	RunProgram({ BuildDir() + "/bin/Deskbar" });
	// The same team id shows that the first Deskbar still runs and was not replaced.
	EXPECT_EQ(team, DeskbarTeam());
	EXPECT_EQ(frame, BDeskbar().Frame());
}

TEST_F(DeskbarPlacesTest, TheListFollowsApplicationsAsTheyComeAndGo)
{
	BRect screen = BScreen().Frame();
	// One box grows downwards and the other upwards when an entry is added, so both the size and
	// the origin of the frame are tested.
	for (deskbar_location location : { B_DESKBAR_RIGHT_TOP, B_DESKBAR_LEFT_BOTTOM }) {
		SCOPED_TRACE(testing::Message() << "location " << location);
		ASSERT_EQ(B_OK, BDeskbar().SetLocation(location, true));
		// The single-entry layout has to be in place first; otherwise a later match could stem
		// from an earlier state.
		ASSERT_TRUE(WaitForFrame(LayOutBar(screen, location, true, {}, 0, 1).frame));

		ASSERT_TRUE(InstallFakeTracker());
		ASSERT_TRUE(LaunchAndWait(kTrackerSignature));
		BarGeometry two = LayOutBar(screen, location, true, {}, 0, 2);
		// Launching returns before the Deskbar has necessarily read the roster again, so the frame
		// is waited for.
		EXPECT_TRUE(WaitForFrame(two.frame)) << BDeskbar().Frame().bottom;
		std::unique_ptr<BBitmap> picture = Screenshot();
		BPoint second = two.frame.LeftTop() + two.teams.LeftTop()
			+ TeamEntryFrame(two, 1).LeftTop() + BPoint(2, 2);
		// Index 1 is the entry that the launch added; its box must be drawn too, not just the
		// space for it.
		EXPECT_EQ(Rgb(bar::kTeamColor), PixelAt(*picture, second));

		EndApps(kTrackerSignature);
		// Ending the application must shrink the bar again, which also restores the start for the
		// next place.
		EXPECT_TRUE(WaitForFrame(LayOutBar(screen, location, true, {}, 0, 1).frame))
			<< BDeskbar().Frame().bottom;
	}
}

TEST_F(DeskbarPlacesTest, TheDeskbarSettingPlacesTheDeskbar)
{
	BDeskbar deskbar;
	ASSERT_EQ(B_OK, deskbar.SetLocation(B_DESKBAR_LEFT_BOTTOM, true));
	// The rows build on each other. Positions 0 and 7 change nothing, so their expected values
	// repeat the row before: after position 1 with expansion, both 0 and 7 without it still find
	// the expanded bar at the right top. The first row differs in place and expansion from the
	// state set above.
	const struct {
		int position;
		bool expanded;
		deskbar_location location;
		bool isExpanded;
	} cases[] = {
		{ 2, false, B_DESKBAR_TOP, false },
		{ 1, true, B_DESKBAR_RIGHT_TOP, true },
		{ 0, false, B_DESKBAR_RIGHT_TOP, true },
		{ 7, false, B_DESKBAR_RIGHT_TOP, true },
		{ 5, false, B_DESKBAR_BOTTOM, false },
		{ 7, true, B_DESKBAR_BOTTOM, false },
		{ 6, true, B_DESKBAR_RIGHT_BOTTOM, true },
	};
	BRect screen = BScreen().Frame();
	for (const auto& c : cases) {
		SCOPED_TRACE(testing::Message() << "position " << c.position << " expanded "
			<< c.expanded);
		{
			// The block ends the object's life before the checks, so the new place has to outlast
			// it.
			DeskbarSetting setting(c.position, c.expanded);
		}
		bool isExpanded = !c.isExpanded;
		EXPECT_EQ(c.location, deskbar.Location(&isExpanded));
		EXPECT_EQ(c.isExpanded, isExpanded);
		BRect expected = LayOutBar(screen, c.location, c.isExpanded, {}, 0, 1).frame;
		EXPECT_EQ(expected.LeftTop(), deskbar.Frame().LeftTop());
	}
}

TEST_F(DeskbarPlacesTest, DesktopctlReportsWhatIsTrue)
{
	BDeskbar deskbar;
	ASSERT_EQ(B_OK, deskbar.SetLocation(B_DESKBAR_LEFT_BOTTOM, false));
	// Each item comes from a program of its own that has ended by the time the state is read, so
	// the report must come from the Deskbar.
	for (const char* name : { "Left", "Right" }) {
		RunResult added = RunProgram({ fRoot.HostPath(kHostFolder) + "/ReplicantHost", name,
			"10", "20", "30" });
		ASSERT_EQ(0, added.exitCode) << added.output << added.errors;
	}

	RunResult state = Desktopctl({ "deskbar" });
	ASSERT_EQ(0, state.exitCode) << state.errors;
	// The location is reported as a number, 4 for the B_DESKBAR_LEFT_BOTTOM set above.
	nlohmann::json expected = { { "location", 4 }, { "expanded", false },
		{ "items", { "Left", "Right" } } };
	// Compared as parsed JSON: spacing and the order of keys do not matter, but the order of the
	// items does.
	EXPECT_EQ(expected, nlohmann::json::parse(state.output));

	ASSERT_EQ(B_OK, deskbar.RemoveItem("Left"));
	ASSERT_EQ(B_OK, deskbar.Expand(true));
	state = Desktopctl({ "deskbar" });
	expected = { { "location", 4 }, { "expanded", true }, { "items", { "Right" } } };
	EXPECT_EQ(expected, nlohmann::json::parse(state.output));

	StopDeskbar();
	state = Desktopctl({ "deskbar" });
	// Without a Deskbar the command must fail visibly: the output stays empty and the explanation
	// goes to the errors, so a caller reading the output gets no made-up state.
	EXPECT_EQ(1, state.exitCode);
	EXPECT_EQ("", state.output);
	EXPECT_NE(std::string::npos, state.errors.find("no Deskbar")) << state.errors;
}
