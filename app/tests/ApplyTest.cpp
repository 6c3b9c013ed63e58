// Applying themes from the main window: the automatic capture of the
// current look before the first one of a run, and Revert.

#include "DravellDesktop.h"
#include "TestPictures.h"

#include <filesystem>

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

}	// namespace
