// Saving the current look under a name through the save dialog.

#include "DravellDesktop.h"
#include "MainWindowReference.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class SaveDialogTest : public DravellDesktop {
protected:
	// Presses "Save current Theme" and waits for the dialog; its frame.
	BRect OpenDialog()
	{
		Click(SaveButton());
		EXPECT_TRUE(WaitForWindows("modal", 1));
		std::vector<ShownWindow> dialogs = DravellWindows("modal");
		return dialogs.empty() ? BRect() : dialogs[0].frame;
	}

	// The names in Themes, sorted.
	std::vector<std::string> Installed() const
	{
		std::vector<std::string> names;
		for (const auto& entry : fs::directory_iterator(fRoot.HostPath(kThemes)))
			names.push_back(entry.path().filename());
		std::sort(names.begin(), names.end());
		return names;
	}
};

// A new name: the dialog sits 75 points inside the main window; Enter in
// the field saves the look under the name as typed (blanks and quotes
// included), the dialog closes, the new theme is the last item of the
// list and selected, and a later Activate captures nothing.
TEST_F(SaveDialogTest, ANewNameIsSavedAppendedAndSelected)
{
	SetStoredOption(1);
	WriteColorTheme("Earlier", make_color(10, 20, 30));
	std::unique_ptr<DravellProcess> dravell = Launch();
	BRect main = MainFrame();

	BRect dialog = OpenDialog();
	EXPECT_EQ(dialog, BRect(0, 0, 300, 100).OffsetByCopy(main.left + 75, main.top + 75));
	Type("Dad's own look");
	Key("Enter");
	EXPECT_TRUE(WaitForWindows("modal", 0));

	std::string saved = ThemePath("Dad's own look");
	EXPECT_EQ(fRoot.ReadFile(saved + "/Settings/Description"), "This is a saved Theme");
	EXPECT_TRUE(fRoot.Exists(saved + "/Settings/Preview.jpg"));
	std::unique_ptr<BBitmap> shot = Shot();
	EXPECT_EQ(Differences(Cut(shot.get(), InMain(kListFrame)),
		ListOf({ "Earlier", "Dad's own look" }, 1)), 0);
	EXPECT_EQ(Differences(Cut(shot.get(), InMain(kDescriptionFrame)),
		DescriptionOf("This is a saved Theme")), 0);
	EXPECT_NE(Differences(Cut(shot.get(), InMain(kPreviewFrame)), Placeholder()), 0)
		<< "the new theme's preview does not show";

	team_id tracker = TrackerTeam();
	Click(ActivateButton());
	ASSERT_TRUE(WaitForApplication(tracker));
	EXPECT_FALSE(fRoot.Exists(ThemePath("DravellReservedTheme")));
}

// Cancel closes the dialog and saves nothing.
TEST_F(SaveDialogTest, CancelSavesNothing)
{
	WriteColorTheme("Earlier", make_color(10, 20, 30));
	std::unique_ptr<DravellProcess> dravell = Launch();
	std::vector<std::string> before = Installed();

	BRect dialog = OpenDialog();
	Type("Never");
	Click(BPoint(dialog.left + 60, dialog.top + 65));
	EXPECT_TRUE(WaitForWindows("modal", 0));
	EXPECT_EQ(Installed(), before);
}

// The name of an existing theme (the whole name, in its letter case) asks
// first. "No" (Enter: the alert's last button) keeps everything and gives
// the field the keys again; "Yes" (Escape is bound to it) replaces the
// theme whole and leaves the list alone.
TEST_F(SaveDialogTest, AnExistingNameAsksBeforeItIsOverwritten)
{
	WriteTheme("Alpha", { { "Settings/Description", "Mine" }, { "marker", "kept" } });
	std::unique_ptr<DravellProcess> dravell = Launch();

	OpenDialog();
	Type("Alpha");
	Key("Enter");
	ASSERT_TRUE(WaitForWindows("modal", 2)) << "no question";
	Key("Enter");
	ASSERT_TRUE(WaitForWindows("modal", 1)) << "the dialog closed";
	EXPECT_EQ(fRoot.ReadFile(ThemePath("Alpha") + "/Settings/Description"), "Mine");
	EXPECT_TRUE(fRoot.Exists(ThemePath("Alpha") + "/marker"));
	// The field has the keys: what is typed now goes on the name.
	Type("X");
	Key("Enter");
	EXPECT_TRUE(WaitForWindows("modal", 0));
	EXPECT_TRUE(fRoot.Exists(ThemePath("AlphaX") + "/Settings/Description"));
	EXPECT_TRUE(fRoot.Exists(ThemePath("Alpha") + "/marker"));

	// Another letter case is another name: no question.
	OpenDialog();
	Type("alpha");
	Key("Enter");
	EXPECT_TRUE(WaitForWindows("modal", 0));
	EXPECT_TRUE(fRoot.Exists(ThemePath("alpha") + "/Settings/Description"));

	OpenDialog();
	Type("Alpha");
	Key("Enter");
	ASSERT_TRUE(WaitForWindows("modal", 2)) << "no question";
	Key("Escape");
	EXPECT_TRUE(WaitForWindows("modal", 0));
	EXPECT_EQ(fRoot.ReadFile(ThemePath("Alpha") + "/Settings/Description"),
		"This is a saved Theme");
	EXPECT_FALSE(fRoot.Exists(ThemePath("Alpha") + "/marker"));

	std::unique_ptr<BBitmap> shot = Shot();
	EXPECT_EQ(Differences(Cut(shot.get(), InMain(kListFrame)),
		ListOf({ "Alpha", "AlphaX", "alpha" }, 2)), 0);
}

// An empty name, "." and "..", and names holding "/" are refused with an
// alert; the dialog stays and nothing is written or removed.
TEST_F(SaveDialogTest, EmptyAndPathLikeNamesAreRefused)
{
	std::unique_ptr<DravellProcess> dravell = Launch();
	std::vector<std::string> before = Installed();
	std::string programFolder = fRoot.HostPath(kProgramFolder);
	size_t programEntries = std::distance(fs::directory_iterator(programFolder),
		fs::directory_iterator());

	OpenDialog();
	for (const char* name : { "", "..", ".", "a/b", "/" }) {
		SCOPED_TRACE(name);
		for (int i = 0; i < 4; i++)
			Key("Backspace");
		if (name[0] != '\0')
			Type(name);
		Key("Enter");
		ASSERT_TRUE(WaitForWindows("modal", 2)) << "no refusal";
		Key("Enter");
		ASSERT_TRUE(WaitForWindows("modal", 1)) << "the dialog closed";
		EXPECT_EQ(Installed(), before);
		EXPECT_EQ((size_t)std::distance(fs::directory_iterator(programFolder),
			fs::directory_iterator()), programEntries);
	}
}

}	// namespace
