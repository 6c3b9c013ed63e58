// Applying themes from the main window: the automatic capture of the
// current look before the first one of a run, and Revert.

#include "DravellDesktop.h"
#include "TestPictures.h"

#include <filesystem>

#include <signal.h>

namespace {

const BRect kRevertFrame(310, 465, 440, 495);
const rgb_color kGreen = make_color(20, 160, 40);
const rgb_color kPurple = make_color(120, 40, 140);

class ApplyTest : public DravellDesktop {
protected:
	void SetUp() override
	{
		DravellDesktop::SetUp();
		if (HasFatalFailure())
			return;
		WriteColorTheme("Green", kGreen);
		WriteColorTheme("Purple", kPurple);
		for (int32 i = 0; i < 4; i++)
			fLook.push_back(DesktopColor(i));
	}

	// Selects a theme and presses "Activate the Theme"; waits until the
	// theme has been applied.
	void Activate(const std::string& name)
	{
		SelectFromFirstAfter(name);
		team_id tracker = TrackerTeam();
		Click(ActivateButton());
		ASSERT_TRUE(WaitForApplication(tracker));
	}

	// The list keeps its selection: the keys move from the current one.
	void SelectFromFirstAfter(const std::string& name)
	{
		for (size_t i = 0; i < FolderOrder().size(); i++)
			Key("Up");
		SelectFromFirst(name);
	}

	void ExpectLook(const std::vector<rgb_color>& look)
	{
		for (int32 i = 0; i < (int32)look.size(); i++)
			EXPECT_EQ(DesktopColor(i), look[i]) << "workspace " << i;
	}

	static std::vector<rgb_color> All(rgb_color color)
	{
		return std::vector<rgb_color>(4, color);
	}

	Pixels RevertButtonLook()
	{
		std::unique_ptr<BBitmap> shot = Shot();
		return Cut(shot.get(), InMain(kRevertFrame));
	}

	bool ReservedExists() const
	{
		return fRoot.Exists(ThemePath("DravellReservedTheme"));
	}

	std::vector<rgb_color> fLook;
};

// With the option on, the first Activate of a run captures the look into
// "DravellReservedTheme" and enables Revert, then applies; later ones
// capture nothing; Revert brings the captured look back.
TEST_F(ApplyTest, TheOptionCapturesTheLookOnceAndRevertBringsItBack)
{
	SetStoredOption(1);
	std::unique_ptr<DravellProcess> dravell = Launch();
	Pixels disabledRevert = RevertButtonLook();

	Activate("Green");
	ExpectLook(All(kGreen));
	ASSERT_TRUE(ReservedExists());
	EXPECT_EQ(fRoot.ReadFile(ThemePath("DravellReservedTheme") + "/Settings/Description"),
		"This is a saved Theme");
	EXPECT_NE(Differences(RevertButtonLook(), disabledRevert), 0) << "Revert stays disabled";

	std::string marker = ThemePath("DravellReservedTheme") + "/marker";
	fRoot.WriteFile(marker, "left alone");
	Activate("Purple");
	ExpectLook(All(kPurple));
	EXPECT_TRUE(fRoot.Exists(marker)) << "the look was captured a second time";

	team_id tracker = TrackerTeam();
	Click(RevertButton());
	ASSERT_TRUE(WaitForApplication(tracker));
	ExpectLook(fLook);
}

// With the option off (no attribute, or 0), Activate never captures, and
// Revert stays disabled; a double click on an item activates it as the
// button does.
TEST_F(ApplyTest, WithoutTheOptionNothingIsCaptured)
{
	for (int stored : { -1, 0 }) {
		SCOPED_TRACE(stored);
		SetStoredOption(stored);
		std::unique_ptr<DravellProcess> dravell = Launch();
		Pixels disabledRevert = RevertButtonLook();

		std::string first = FolderOrder()[0];
		team_id tracker = TrackerTeam();
		BRect frame = MainFrame();
		Click(BPoint(frame.left + 40, frame.top + 185), false, true);
		ASSERT_TRUE(WaitForApplication(tracker));
		ExpectLook(All(first == "Green" ? kGreen : kPurple));
		Activate(first == "Green" ? "Purple" : "Green");
		ExpectLook(All(first == "Green" ? kPurple : kGreen));

		EXPECT_FALSE(ReservedExists());
		EXPECT_EQ(Differences(RevertButtonLook(), disabledRevert), 0);
		tracker = TrackerTeam();
		Click(RevertButton());
		EXPECT_FALSE(ApplicationStarts(tracker));
		Quit(*dravell);
	}
}

// Closing the window while a theme is being applied ends the program only
// once the application has finished: Tracker runs again afterwards. (The
// application is held up by a Tracker that is stopped and cannot quit.)
TEST_F(ApplyTest, QuittingWaitsForTheRunningApplication)
{
	std::unique_ptr<DravellProcess> dravell = Launch();
	team_id tracker = TrackerTeam();
	ASSERT_GT(tracker, 0);
	ASSERT_EQ(kill(tracker, SIGSTOP), 0);
	Click(ActivateButton(), false, false, false);
	for (int attempt = 0; attempt < 400 && find_thread("Load Theme") < 0; attempt++)
		snooze(5000);
	EXPECT_GE(find_thread("Load Theme"), 0);
	Close("Dravell", false);
	for (int attempt = 0; attempt < 400 && !DravellWindows("normal").empty(); attempt++)
		snooze(5000);
	EXPECT_TRUE(DravellWindows("normal").empty());
	snooze(300000);
	EXPECT_TRUE(dravell->Running()) << "the program ended in the middle of the application";

	kill(tracker, SIGCONT);
	EXPECT_EQ(dravell->Wait(), 0);
	EXPECT_EQ(find_thread("Load Theme"), B_NAME_NOT_FOUND);
	EXPECT_GT(TrackerTeam(), 0);
	EXPECT_NE(TrackerTeam(), tracker);
	ExpectLook(All(FolderOrder()[0] == "Green" ? kGreen : kPurple));
}

}	// namespace
