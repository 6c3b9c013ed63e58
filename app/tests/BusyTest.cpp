// One theme application at a time on the whole desktop: a second one, from
// the window's Activate or Revert, is refused with an alert while any
// application runs, in Dravell's process or another.

#include "DravellDesktop.h"

#include <InterfaceDefs.h>
#include <OS.h>

#include <signal.h>

#include <atomic>

namespace {

const char* const kRefusal = "Thread deja active \n";

std::atomic<bool> sRelease;

// Stands for a theme application that another program runs.
int32
HoldTheName(void*)
{
	while (!sRelease)
		snooze(5000);
	return 0;
}

class BusyTest : public DravellDesktop {
protected:
	static size_t Refusals(const std::string& output)
	{
		size_t count = 0;
		for (size_t at = output.find(kRefusal); at != std::string::npos;
				at = output.find(kRefusal, at + 1))
			count++;
		return count;
	}

	// The refusal shows as an alert over the window; the line comes only
	// once it is closed (Enter: its one button).
	void ExpectRefusal(DravellProcess& dravell, size_t before, bool waitIdle = true)
	{
		ASSERT_TRUE(WaitForWindows("modal", 1, waitIdle)) << "no alert";
		snooze(100000);
		EXPECT_EQ(Refusals(dravell.Output()), before) << "the line came before the alert closed";
		Key("Enter", waitIdle);
		ASSERT_TRUE(WaitForWindows("modal", 0, waitIdle));
		for (int attempt = 0; attempt < 200 && Refusals(dravell.Output()) == before; attempt++)
			snooze(5000);
		EXPECT_EQ(Refusals(dravell.Output()), before + 1);
	}
};

// While another program holds an application, Activate and Revert are
// refused; the running application is not disturbed, and once it ends
// Activate applies.
TEST_F(BusyTest, ActivateAndRevertAreRefusedWhileAThemeIsApplied)
{
	WriteColorTheme("Green", make_color(20, 160, 40));
	SetStoredOption(1);
	std::unique_ptr<DravellProcess> dravell = Launch();
	team_id tracker = TrackerTeam();
	Click(ActivateButton());
	ASSERT_TRUE(WaitForApplication(tracker));
	ASSERT_TRUE(fRoot.Exists(ThemePath("DravellReservedTheme")));

	sRelease = false;
	thread_id holder = spawn_unique_thread(HoldTheName, "Load Theme", 30, NULL);
	ASSERT_GE(holder, 0);
	tracker = TrackerTeam();
	Click(ActivateButton());
	ExpectRefusal(*dravell, 0);
	Click(RevertButton());
	ExpectRefusal(*dravell, 1);
	EXPECT_EQ(TrackerTeam(), tracker);
	EXPECT_EQ(find_thread("Load Theme"), holder) << "the running application was disturbed";

	sRelease = true;
	wait_for_thread(holder, NULL);
	Click(ActivateButton());
	ASSERT_TRUE(WaitForApplication(tracker));
	EXPECT_EQ(Refusals(dravell->Output()), 2u);
}

// The automatic capture never reads a desktop that an application is
// changing: it waits until the application has ended, then the theme is
// applied.
TEST_F(BusyTest, TheAutomaticCaptureWaitsForARunningApplication)
{
	WriteColorTheme("Green", make_color(20, 160, 40));
	SetStoredOption(1);
	std::unique_ptr<DravellProcess> dravell = Launch();
	sRelease = false;
	thread_id holder = spawn_unique_thread(HoldTheName, "Load Theme", 30, NULL);
	ASSERT_GE(holder, 0);

	team_id tracker = TrackerTeam();
	Click(ActivateButton(), false, false, false);
	snooze(300000);
	EXPECT_FALSE(fRoot.Exists(ThemePath("DravellReservedTheme")));
	sRelease = true;
	wait_for_thread(holder, NULL);
	ASSERT_TRUE(WaitForApplication(tracker));
	EXPECT_TRUE(fRoot.Exists(ThemePath("DravellReservedTheme") + "/Settings/Description"));
	EXPECT_EQ(DesktopColor(0), make_color(20, 160, 40));
	EXPECT_EQ(Refusals(dravell->Output()), 0u);
}

// A theme chosen in the launcher is applied inside the Deskbar's process;
// while it runs (held up here by a Tracker that is stopped and cannot
// quit), the window's Activate is refused; afterwards it is admitted.
TEST_F(BusyTest, AnApplicationFromTheLauncherBlocksTheWindow)
{
	WriteColorTheme("Green", make_color(20, 160, 40));
	std::unique_ptr<DravellProcess> dravell = Launch();
	std::unique_ptr<BBitmap> shot = Shot();
	BRect deskbar;
	for (const ShownWindow& window : Windows()) {
		if (window.title == "Deskbar")
			deskbar = window.frame;
	}
	// The launcher is the tray's only item, at its left end.
	BPoint launcher;
	for (int32 x = (int32)deskbar.left; x <= (int32)deskbar.right && launcher.x == 0; x++) {
		for (int32 y = (int32)deskbar.top; y <= (int32)deskbar.bottom; y++) {
			if (PixelAt(shot.get(), x, y) == 0x285050) {
				launcher = BPoint(x + 8, y + 8);
				break;
			}
		}
	}
	ASSERT_NE(launcher.x, 0) << "no launcher";

	team_id tracker = TrackerTeam();
	ASSERT_EQ(kill(tracker, SIGSTOP), 0);
	Click(launcher, false, false, false);
	// The menu is the Deskbar's window, with the one theme. It is chosen
	// and gone before Activate is clicked: a click while it is open would
	// only close it.
	bool menuShown = false;
	for (int attempt = 0; attempt < 400 && !menuShown; attempt++) {
		for (const ShownWindow& window : Windows())
			menuShown |= window.layer == "menu" && !window.hidden;
		if (!menuShown)
			snooze(5000);
	}
	ASSERT_TRUE(menuShown) << "no menu";
	ChooseMenuItem(0, 1, false);
	for (int attempt = 0; attempt < 400 && find_thread("Load Theme") < 0; attempt++)
		snooze(5000);
	ASSERT_GE(find_thread("Load Theme"), 0);
	// The application shows each workspace in turn to colour it, and the
	// window is on the first one only: the click waits until the first is
	// current again after the last has its colour.
	bool toured = false;
	for (int attempt = 0; attempt < 400 && !toured; attempt++) {
		toured = DesktopColor(count_workspaces() - 1) == make_color(20, 160, 40)
			&& current_workspace() == 0;
		if (!toured)
			snooze(5000);
	}
	ASSERT_TRUE(toured) << "the workspaces were not coloured";

	Click(ActivateButton(), false, false, false);
	ExpectRefusal(*dravell, 0, false);

	kill(tracker, SIGCONT);
	ASSERT_TRUE(WaitForApplication(tracker));
	tracker = TrackerTeam();
	Click(ActivateButton());
	ASSERT_TRUE(WaitForApplication(tracker));
	EXPECT_EQ(Refusals(dravell->Output()), 1u);
}

}	// namespace
