/*
 * Applies hand-made theme folders to a headless desktop and compares the workspaces, icons,
 * Tracker, Deskbar and boot script with what the theme asked for. A test writes its theme with
 * Theme(), runs it through Apply(), which returns once the loading thread is done and Tracker is
 * registered again, and then reads the state back through the EngineSession helpers. What one
 * theme changes is still there for the next, so the loops that apply several themes call
 * Baseline() before each. Values a theme leaves alone are compared with that baseline.
 */
#include "EngineSession.h"

#include <Deskbar.h>
#include <InterfaceDefs.h>
#include <Roster.h>

#include <WindowLook.h>

#include "BackgroundInfo.h"
#include "FakePrograms.h"
#include "LoadTheme.h"
#include "ThemeApplication.h"
#include "TrackerProgram.h"

#include <filesystem>
#include <optional>
#include <set>

namespace {

class ThemeApplicationTest : public EngineSession {
protected:
	// Follows the formula of Baseline() and has to change with it: workspace 3 gives (203, 103,
	// 53).
	std::vector<rgb_color> BaselineColors() const
	{
		std::vector<rgb_color> colors;
		for (int32 i = 0; i < kWorkspaces; i++)
			colors.push_back(make_color(200 + i, 100 + i, 50 + i));
		return colors;
	}

	// A fresh theme folder of that name holding these files.
	std::string Theme(const std::string& name,
		const std::vector<std::pair<std::string, std::string>>& files)
	{
		std::string folder = std::string(kThemes) + "/" + name;
		// WriteTheme gets only this case's files, so leftovers of an earlier case under the same
		// name would mix in: a Background1.jpg left behind could be claimed by a record that
		// expects no picture.
		std::filesystem::remove_all(fRoot.HostPath(folder));
		WriteTheme(folder, files);
		return folder;
	}
};

const char* const kPlainRecord = "R:1 G:1 B:1 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:1\n";

}	// namespace

TEST_F(ThemeApplicationTest, RecordsColourTheirWorkspacesAndClaimThePicturesInTurn)
{
	struct Entry {
		// The number in the name of the picture file: 2 stands for Settings/Background2.jpg.
		int32 picture;
		uint32 workspaces;
		int32 mode;
		BPoint offset;
		bool eraseText;
	};
	// WORKSPACE is a hexadecimal mask with bit i for workspace i, so 8 means workspace 3, and 3
	// means workspaces 0 and 1. Components keep their low eight bits: 300 - 256 = 44 and 511 - 256
	// = 255. With pictures 0 and 2 alone, the second record looks for Background1.jpg in vain and
	// the third gets none either, though Background2.jpg exists. The mode 2 record with x:4 y:4
	// still ends at (-7, 8), the offset of the mode 0 record before it.
	const struct {
		const char* what;
		const char* workspaces;
		std::set<int32> pictures;
		// Activated before the theme is applied and expected to be current still afterwards:
		// colouring other workspaces must not leave the user on one of them.
		int32 current;
		std::vector<std::optional<rgb_color>> colors;	// nullopt: unchanged
		// In the order of the records. A record cut off at BGM still makes an entry: it keeps mode
		// 2, the erase flag and mask 2 of the one before, so workspace 1 goes from (1, 2, 3) to
		// (9, 8, 7).
		std::vector<Entry> entries;
	} cases[] = {
		{ "records spread over lines, two on one",
			"R:1 G:2\n B:3 BGM:0 ERASETEXT:0\nx:0 y:0\tWORKSPACE:1\n"
			"R:4 G:5 B:6 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:2 "
			"R:7 G:8 B:9 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:4",
			{}, 0,
			{ make_color(1, 2, 3), make_color(4, 5, 6), make_color(7, 8, 9), std::nullopt },
			{} },
		{ "a component above 255 counts modulo 256",
			"R:300 G:0 B:511 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:8\n", {}, 1,
			{ std::nullopt, std::nullopt, std::nullopt, make_color(44, 0, 255) }, {} },
		{ "the full mask colours every workspace and stays in the entry",
			"R:9 G:9 B:9 BGM:3 ERASETEXT:1 x:5 y:6 WORKSPACE:FFFFFFFF\n", { 0 }, 2,
			{ make_color(9, 9, 9), make_color(9, 9, 9), make_color(9, 9, 9), make_color(9, 9, 9) },
			{ { 0, 0xFFFFFFFF, 3, BPoint(0, 0), true } } },
		{ "a missing picture leaves the later records without one",
			"R:1 G:0 B:0 BGM:1 ERASETEXT:0 x:0 y:0 WORKSPACE:1\n"
			"R:2 G:0 B:0 BGM:1 ERASETEXT:0 x:0 y:0 WORKSPACE:2\n"
			"R:3 G:0 B:0 BGM:1 ERASETEXT:0 x:0 y:0 WORKSPACE:4\n", { 0, 2 }, 3,
			{ make_color(1, 0, 0), make_color(2, 0, 0), make_color(3, 0, 0), std::nullopt },
			{ { 0, 1, 1, BPoint(0, 0), false } } },
		{ "only mode 0 passes its offset on",
			"R:0 G:0 B:0 BGM:0 ERASETEXT:0 x:-7 y:8 WORKSPACE:3\n"
			"R:0 G:0 B:0 BGM:2 ERASETEXT:1 x:4 y:4 WORKSPACE:4\n", { 0, 1 }, 0,
			{ make_color(0, 0, 0), make_color(0, 0, 0), make_color(0, 0, 0), std::nullopt },
			{ { 0, 3, 0, BPoint(-7, 8), false }, { 1, 4, 2, BPoint(-7, 8), true } } },
		{ "a record that stops early keeps the values of the one before",
			"R:1 G:2 B:3 BGM:2 ERASETEXT:1 x:0 y:0 WORKSPACE:2\nR:9 G:8 B:7 BGM:none", { 0, 1 },
			0, { std::nullopt, make_color(9, 8, 7), std::nullopt, std::nullopt },
			{ { 0, 2, 2, BPoint(0, 0), true }, { 1, 2, 2, BPoint(0, 0), true } } },
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		Baseline();
		std::vector<std::pair<std::string, std::string>> files
			= { { "Settings/WorkSpaces", c.workspaces } };
		for (int32 picture : c.pictures)
			files.push_back({ "Settings/Background" + std::to_string(picture) + ".jpg", "jpeg" });
		std::string theme = Theme("Records", files);
		// Has to follow Baseline(), which makes workspace 0 current.
		activate_workspace(c.current);

		Apply(theme);
		EXPECT_EQ(c.current, current_workspace());
		std::vector<rgb_color> colors = Colors();
		std::vector<rgb_color> baseline = BaselineColors();
		// Fatal, because the loop below indexes the colours by workspace number.
		ASSERT_EQ((size_t)kWorkspaces, colors.size());
		for (int32 i = 0; i < kWorkspaces; i++)
			EXPECT_EQ(c.colors[i].value_or(baseline[i]), colors[i]) << "workspace " << i;

		std::vector<BackgroundEntry> entries;
		ASSERT_TRUE(Background(&entries));
		ASSERT_EQ(c.entries.size(), entries.size());
		for (size_t i = 0; i < entries.size(); i++) {
			SCOPED_TRACE(i);
			const Entry& expected = c.entries[i];
			EXPECT_STREQ((theme + "/Settings/Background" + std::to_string(expected.picture)
				+ ".jpg").c_str(), entries[i].path.String());
			EXPECT_EQ(expected.workspaces, entries[i].workspaces);
			EXPECT_EQ(expected.mode, entries[i].mode);
			EXPECT_EQ(expected.offset, entries[i].offset);
			EXPECT_EQ(expected.eraseText, entries[i].eraseText);
		}
	}
}

// A picture alone makes no background entry: Background0.jpg is in the theme both times, yet no
// record claims it. An absent file and an empty one must end alike, with the colours and the
// single entry of Baseline().
TEST_F(ThemeApplicationTest, AMissingOrEmptyWorkSpacesFileLeavesColoursAndBackground)
{
	for (bool empty : { false, true }) {
		SCOPED_TRACE(empty);
		Baseline();
		std::vector<std::pair<std::string, std::string>> files
			= { { "Settings/Background0.jpg", "jpeg" } };
		if (empty)
			files.push_back({ "Settings/WorkSpaces", "" });
		std::vector<BackgroundEntry> before;
		ASSERT_TRUE(Background(&before));

		Apply(Theme("NoRecords", files));
		EXPECT_EQ(BaselineColors(), Colors());
		std::vector<BackgroundEntry> after;
		ASSERT_TRUE(Background(&after));
		ASSERT_EQ(1u, after.size());
		EXPECT_EQ(before[0].path, after[0].path);
	}
}

// A theme file stands for a type, with | in place of /, and both icon sizes are taken from it, a
// missing one included. So image|png, which carries a large icon alone, costs the type its mini
// icon, and the bare text|plain clears both sizes along with the icons the preferred application
// declares for that type.
TEST_F(ThemeApplicationTest, TypeIconFilesSetWhatTheyCarryAndRemoveTheRest)
{
	std::string theme = Theme("Icons", { { "Settings/Deskbar", "POS:0 EXP:0\nDECOR:0" },
		{ "image|png", "" }, { "text|plain", "" }, { "settings", "" } });
	// Theme() deletes and rewrites the folder, so the icons go on after it.
	SetFileIcon(theme + "/image|png", B_LARGE_ICON, IconPixels(20, B_LARGE_ICON));
	SetFileIcon(theme + "/settings", B_MINI_ICON, IconPixels(21, B_MINI_ICON));
	// No file of the theme names this type, so its icon has to survive.
	SetTypeIcon("video/mpeg", B_LARGE_ICON, IconPixels(30, B_LARGE_ICON));
	// Shows that the application has an icon to lose; otherwise the empty result below would prove
	// nothing.
	ASSERT_NE("", IconForType(kEditorSignature, "text/plain", B_LARGE_ICON));

	Apply(theme);
	EXPECT_EQ(IconPixels(20, B_LARGE_ICON), TypeIcon("image/png", B_LARGE_ICON));
	EXPECT_EQ("", TypeIcon("image/png", B_MINI_ICON));
	EXPECT_EQ("", TypeIcon("text/plain", B_LARGE_ICON));
	EXPECT_EQ("", TypeIcon("text/plain", B_MINI_ICON));
	EXPECT_EQ("", IconForType(kEditorSignature, "text/plain", B_LARGE_ICON));
	EXPECT_EQ("", IconForType(kEditorSignature, "text/plain", B_MINI_ICON));
	EXPECT_EQ(IconPixels(21, B_MINI_ICON), TypeIcon("settings", B_MINI_ICON));
	EXPECT_EQ(IconPixels(30, B_LARGE_ICON), TypeIcon("video/mpeg", B_LARGE_ICON));
}

// With neither icon files nor Settings/WindowShade in the theme, the type icon and Tracker's
// executable must stay as they were, while the window colours go to the defaults instead of
// keeping what was set.
TEST_F(ThemeApplicationTest, OnlyASettingsFolderStillRestartsTrackerAndSetsDefaultColours)
{
	std::string theme = Theme("SettingsOnly", { { "Settings/WorkSpaces", kPlainRecord },
		{ "Settings/Deskbar", "POS:2 EXP:0\nDECOR:3" } });
	const std::string executable = fRoot.ReadFile(kTrackerExecutable);
	const std::string icon = TypeIcon("image/png", B_LARGE_ICON);
	rgb_color other[6];
	// Differs from the defaults, so that finding those later shows that Apply() set them.
	for (rgb_color& color : other)
		color = make_color(1, 2, 3);
	ASSERT_EQ(B_OK, kit::SetWindowColors(other, false));
	team_id before = TrackerTeam();

	Apply(theme);
	EXPECT_EQ(executable, fRoot.ReadFile(kTrackerExecutable));
	EXPECT_EQ(icon, TypeIcon("image/png", B_LARGE_ICON));
	// A new team id means that Tracker was launched again; -1 would mean that none is running.
	EXPECT_NE(before, TrackerTeam());
	EXPECT_NE(-1, TrackerTeam());
	kit::WindowLook look;
	ASSERT_EQ(B_OK, kit::GetWindowLook(&look));
	const rgb_color defaults[] = { make_color(0xff, 0xcb, 0x00), make_color(0x00, 0x00, 0x00),
		make_color(0x80, 0x80, 0x80), make_color(0xd8, 0xd8, 0xd8),
		make_color(0xeb, 0xeb, 0xeb), make_color(0x98, 0x98, 0x98) };
	for (int i = 0; i < 6; i++) {
		EXPECT_EQ(defaults[i].red, look.colors[i].red) << i;
		EXPECT_EQ(defaults[i].green, look.colors[i].green) << i;
		EXPECT_EQ(defaults[i].blue, look.colors[i].blue) << i;
	}
	EXPECT_EQ(3, look.decor);
	bool expanded = true;
	EXPECT_EQ(B_DESKBAR_TOP, BDeskbar().Location(&expanded));
	EXPECT_FALSE(expanded);
	std::string script = fRoot.ReadFile(kBootScript);
	EXPECT_EQ(0u, script.find("echo booting\n\n#The next 2 lines were added by Dravell"));
	// The script repeats the six colours in the order of the array above, 0xff, 0xcb, 0x00
	// becoming ffcb00.
	EXPECT_NE(std::string::npos, script.find("/WindowShade  -activetab ffcb00 -activetitle "
		"000000 -inactivetitle 808080 -activeborder d8d8d8 -inactiveborder ebebeb -frame "
		"989898 -refresh \n"));
	// The text is 14 characters long, so this holds when it ends the script with no line break
	// after it.
	EXPECT_EQ(script.size() - 14, script.rfind("/WindowDecor 3"));
}

TEST_F(ThemeApplicationTest, TheDeskbarFileMovesTheDeskbarAndSetsTheDecorOnlyWhenWhole)
{
	// POS:0 moves nothing, even with EXP:1, but its decor still counts. EXP:2 expands the Deskbar
	// as a plain 1. DECOR:9 adds no decor line although the Deskbar moves, and a file that stops
	// before DECOR neither moves the Deskbar nor sets a decor.
	const struct {
		const char* deskbar;	// NULL: no file
		std::vector<std::string> calls;
		const char* decorLine;	// NULL: none
	} cases[] = {
		{ "POS:0 EXP:1\nDECOR:2", {}, "WindowDecor 2" },
		{ "POS:2 EXP:2\nDECOR:0", { "SetLocation 0 0", "Expand 1" }, "WindowDecor 0" },
		{ "POS:3 EXP:0\nDECOR:9", { "SetLocation 2 0" }, NULL },
		{ "POS:6 EXP:0", {}, NULL },
		{ NULL, {}, NULL },
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.deskbar != NULL ? c.deskbar : "no file");
		Baseline();
		std::vector<std::pair<std::string, std::string>> files = { { "Settings/WorkSpaces",
			kPlainRecord } };
		if (c.deskbar != NULL)
			files.push_back({ "Settings/Deskbar", c.deskbar });
		std::string theme = Theme("Deskbar", files);
		// Baseline() places the Deskbar too, so the list is emptied after it and just before
		// Apply().
		ClearFakeDeskbarCalls();

		Apply(theme);
		EXPECT_EQ(c.calls, FakeDeskbarCalls());
		std::string script = fRoot.ReadFile(kBootScript);
		if (c.decorLine != NULL)
			EXPECT_NE(std::string::npos, script.find(c.decorLine)) << script;
		else
			EXPECT_EQ(std::string::npos, script.find("WindowDecor")) << script;
	}
}

TEST_F(ThemeApplicationTest, NamesWithBlanksAndQuotesApplyLikeAnyOther)
{
	// A shell would split the second name at its blanks and run the touch in the third, leaving a
	// file x. The path also goes into the background entry, where it has to come back letter for
	// letter.
	for (const char* name : { "It's a 'blue' day", "two  blanks", "$(touch x); `y`" }) {
		SCOPED_TRACE(name);
		Baseline();
		std::string theme = Theme(name, { { "Settings/WorkSpaces",
			"R:5 G:6 B:7 BGM:1 ERASETEXT:0 x:0 y:0 WORKSPACE:1\n" },
			{ "Settings/Background0.jpg", "jpeg" }, { "Settings/Deskbar", "POS:5 EXP:0\nDECOR:1" } });
		Apply(theme);
		EXPECT_EQ(make_color(5, 6, 7), Colors()[0]);
		std::vector<BackgroundEntry> entries;
		ASSERT_TRUE(Background(&entries));
		ASSERT_EQ(1u, entries.size());
		EXPECT_STREQ((theme + "/Settings/Background0.jpg").c_str(), entries[0].path.String());
		EXPECT_EQ(B_DESKBAR_BOTTOM, BDeskbar().Location());
		EXPECT_FALSE(fRoot.Exists("x"));
	}
}

TEST_F(ThemeApplicationTest, APathThatNamesNoThemeChangesNothing)
{
	// Would recolour workspace 0, move the Deskbar and add to the boot script if one of the paths
	// below were followed to it.
	std::string theme = Theme("Fine", { { "Settings/WorkSpaces", kPlainRecord },
		{ "Settings/Deskbar", "POS:2 EXP:1\nDECOR:1" } });
	team_id tracker = TrackerTeam();
	// The last component decides: it is "..", "." or empty here. The second path does lead to a
	// real theme folder and is refused all the same.
	for (std::string path : { theme + "/..", theme + "/.", std::string(kThemes) + "/",
		std::string() }) {
		SCOPED_TRACE(path);
		testing::internal::CaptureStdout();
		Apply(path);
		std::string output = testing::internal::GetCapturedStdout();
		EXPECT_EQ("Load Theme: \"" + path + "\" does not name a theme folder\n", output);
	}
	EXPECT_EQ(tracker, TrackerTeam());
	EXPECT_EQ(BaselineColors(), Colors());
	EXPECT_EQ("echo booting\n", fRoot.ReadFile(kBootScript));
}

TEST_F(ThemeApplicationTest, ATrackerThatDoesNotQuitIsLaunchedAfterTheWait)
{
	// Ends the Tracker that the session started, so that the stubborn one is the only team with
	// the signature.
	EndApps(kTrackerSignature);
	entry_ref ref;
	ASSERT_EQ(B_OK, get_ref_for_path(kTrackerExecutable, &ref));
	const char* arguments[] = { "--stubborn" };
	ASSERT_EQ(B_OK, be_roster->Launch(&ref, 1, arguments));
	ASSERT_TRUE(WaitForApp(kTrackerSignature, true));
	team_id stubborn = TrackerTeam();

	std::string theme = Theme("Quick", { { "Settings/WorkSpaces", kPlainRecord } });
	testing::internal::CaptureStdout();
	bigtime_t start = system_time();
	Apply(theme);
	bigtime_t waited = system_time() - start;
	std::string output = testing::internal::GetCapturedStdout();
	EXPECT_EQ("Tracker did not quit within 10 seconds; launching it anyway\n", output);
	// A lower bound only, since the rest of the work adds to the wait.
	EXPECT_GE(waited, kTrackerQuitWait);
	// The stubborn one still runs, and the launch found it there.
	EXPECT_EQ(std::vector<team_id>{ stubborn }, TeamsOf(kTrackerSignature));
	EXPECT_EQ(make_color(1, 1, 1), Colors()[0]);
}
