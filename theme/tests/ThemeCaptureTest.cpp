/*
 * Captures the desktop into theme folders and checks what comes out: icon files, background
 * records and pictures, the Deskbar file and the screen picture. A test puts the desktop into a
 * known state, calls CaptureTheme() with the folder of themes and a name, and reads the result
 * back from the boot root. Comparing the complete set of names in the folder of themes also
 * reveals anything that a capture leaves beside the theme. The failing capture runs in a process
 * of its own, so that the limit which makes it fail does not touch the test.
 */
#include "EngineSession.h"

#include <Bitmap.h>
#include <Deskbar.h>
#include <InterfaceDefs.h>
#include <Screen.h>
#include <TranslationUtils.h>
#include <View.h>
#include <Window.h>

#include "BackgroundInfo.h"
#include "FakePrograms.h"
#include "RunProgram.h"
#include "StagedThemeFolder.h"
#include "TestClientProcess.h"
#include "ThemeCapture.h"
#include "ThemeFolder.h"

#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include <DeskbarProtocol.h>

namespace fs = std::filesystem;

namespace {

class ThemeCaptureTest : public EngineSession {
protected:
	std::string ThemePath(const std::string& name) const
	{
		return std::string(kThemes) + "/" + name;
	}

	// The names in the folder of themes.
	std::set<std::string> ThemeNames() const
	{
		std::set<std::string> names;
		for (const auto& entry : fs::directory_iterator(fRoot.HostPath(kThemes)))
			names.insert(entry.path().filename().string());
		return names;
	}

	// Every file of a folder (relative path -> content).
	std::map<std::string, std::string> Files(const std::string& folder) const
	{
		std::map<std::string, std::string> files;
		std::string host = fRoot.HostPath(folder);
		for (const auto& entry : fs::recursive_directory_iterator(host)) {
			// Folders are left out, so two trees that differ only by an empty folder compare
			// equal.
			if (entry.is_regular_file()) {
				files[fs::relative(entry.path(), host).string()]
					= fRoot.ReadFile(entry.path().string());
			}
		}
		return files;
	}

	// The lines of the captured WorkSpaces file in file order, without their line breaks.
	std::vector<std::string> Records(const std::string& name) const
	{
		std::vector<std::string> lines;
		std::istringstream in(fRoot.ReadFile(ThemePath(name) + "/Settings/WorkSpaces"));
		for (std::string line; std::getline(in, line);)
			lines.push_back(line);
		return lines;
	}
};

// The record a capture writes for the baseline colour of a workspace: 2 gives "R:202 G:102 B:52",
// then the values, then "WORKSPACE:4". The mask is printed in decimal, which equals the
// hexadecimal form of the file only up to workspace 3, whose mask is 8.
std::string
ColorRecord(int32 workspace, const char* values)
{
	return "R:" + std::to_string(200 + workspace) + " G:" + std::to_string(100 + workspace)
		+ " B:" + std::to_string(50 + workspace) + " " + values + " WORKSPACE:"
		+ std::to_string(1 << workspace);
}

}	// namespace

TEST_F(ThemeCaptureTest, AnExistingThemeIsReplacedCompletely)
{
	// Files that a capture of this desktop does not write, and a description longer than the new
	// one, whose tail would remain if the old file were overwritten in place without being cut.
	WriteTheme(ThemePath("Mine"), { { "Settings/WindowShade", "ACTIVETAB: 00 00 00" },
		{ "Settings/Background7.jpg", "stale" }, { "foo|bar", "" },
		{ "Settings/Description", "an old description that is longer" } });

	ASSERT_EQ(B_OK, CaptureTheme(kThemes, "Mine"));
	std::map<std::string, std::string> files = Files(ThemePath("Mine"));
	EXPECT_EQ(0u, files.count("Settings/WindowShade"));
	EXPECT_EQ(0u, files.count("Settings/Background7.jpg"));
	EXPECT_EQ(0u, files.count("foo|bar"));
	EXPECT_EQ("This is a saved Theme", files["Settings/Description"]);
	// The old folder must not live on under another name either.
	EXPECT_EQ(std::set<std::string>{ "Mine" }, ThemeNames());
}

TEST_F(ThemeCaptureTest, TheTypeTableGivesOneIconFileEachWithTheTypesIcons)
{
	ASSERT_EQ(B_OK, CaptureTheme(kThemes, "Icons"));
	std::set<std::string> iconFiles;
	for (const auto& entry : fs::directory_iterator(fRoot.HostPath(ThemePath("Icons")))) {
		std::string name = entry.path().filename().string();
		// These two belong to each theme captured here and stand for no type.
		if (name != "TrackerTheme" && name != "Settings") {
			iconFiles.insert(name);
			// The icons are not part of the file's data, which stays empty; FileIcon() reads them
			// below.
			EXPECT_EQ(0u, entry.file_size()) << name;
		}
	}
	EXPECT_EQ(52u, iconFiles.size());
	// The table ends at an entry that starts with '@'.
	for (int32 i = 0; ThemeDestMime[i][0] != '@'; i++) {
		std::string file = MimeTypeToFileName(ThemeDestMime[i]).String();
		ASSERT_EQ(1u, iconFiles.count(file)) << file;
		std::string path = ThemePath("Icons") + "/" + file;
		// Types without an icon are covered too: both sides are then the empty string.
		for (icon_size size : { B_LARGE_ICON, B_MINI_ICON })
			EXPECT_EQ(TypeIcon(ThemeDestMime[i], size), FileIcon(path, size)) << file;
	}
	// Compares with a fixed icon, since the loop above would also pass if neither side had any.
	EXPECT_EQ(IconPixels(10, B_LARGE_ICON), FileIcon(ThemePath("Icons") + "/image|png",
		B_LARGE_ICON));
	// A type without a slash keeps its name, and a slash becomes |.
	EXPECT_EQ(1u, iconFiles.count("application"));
	EXPECT_EQ(1u, iconFiles.count("image|bmp"));
}

TEST_F(ThemeCaptureTest, BackgroundEntriesBecomeRecordsWithTheirPictures)
{
	fRoot.WriteFile("/boot/home/a.jpg", "picture a");
	fRoot.WriteFile("/boot/home/c.jpg", "picture c");
	// Erase text is set for mode 3 alone, which accounts for each ERASETEXT:1 in the table.
	auto entry = [](const char* path, int32 mode, BPoint offset, uint32 workspaces) {
		BackgroundEntry entry;
		entry.path = path;
		entry.mode = mode;
		entry.offset = offset;
		entry.workspaces = workspaces;
		entry.eraseText = mode == 3;
		return entry;
	};
	// Pictures are numbered by the records written, not by the entries: with missing.jpg left out,
	// c.jpg becomes Background1.jpg. That matters because loading a theme claims pictures in turn
	// and stops at a gap. Offsets lose their fraction towards zero, 1.9 giving 1 and -5.5 giving
	// -5. In the last case the second record already has x:-5 y:6, the offset given with the third
	// entry, and the third record has it as well.
	const struct {
		const char* what;
		std::optional<std::vector<BackgroundEntry>> attribute;	// nullopt: none at all
		std::vector<std::string> records;
		std::map<std::string, std::string> pictures;
	} cases[] = {
		{ "no attribute", std::nullopt, {}, {} },
		{ "no entries", std::vector<BackgroundEntry>{}, {}, {} },
		{ "a picture that cannot be read is left out with its record",
			std::vector<BackgroundEntry>{ entry("/boot/home/a.jpg", 1, BPoint(), 1),
				entry("/boot/home/missing.jpg", 2, BPoint(), 2),
				entry("/boot/home/c.jpg", 3, BPoint(), 4) },
			{ "R:0 G:0 B:0 BGM:1 ERASETEXT:0 x:0 y:0 WORKSPACE:1",
				"R:0 G:0 B:0 BGM:3 ERASETEXT:1 x:0 y:0 WORKSPACE:4" },
			{ { "Background0.jpg", "picture a" }, { "Background1.jpg", "picture c" } } },
		{ "entries after the last offset keep it",
			std::vector<BackgroundEntry>{ entry("/boot/home/a.jpg", 0, BPoint(1.9f, 2), 1),
				entry("/boot/home/a.jpg", 3, BPoint(), 2),
				entry("/boot/home/a.jpg", 0, BPoint(-5.5f, 6), 4) },
			{ "R:0 G:0 B:0 BGM:0 ERASETEXT:0 x:1 y:2 WORKSPACE:1",
				"R:0 G:0 B:0 BGM:3 ERASETEXT:1 x:-5 y:6 WORKSPACE:2",
				"R:0 G:0 B:0 BGM:0 ERASETEXT:0 x:-5 y:6 WORKSPACE:4" },
			{ { "Background0.jpg", "picture a" }, { "Background1.jpg", "picture a" },
				{ "Background2.jpg", "picture a" } } },
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		// Removing the folder takes its attribute along, which differs from an attribute without
		// entries; the folder itself is made again below.
		if (c.attribute.has_value())
			SetBackground(*c.attribute);
		else
			fs::remove(fRoot.HostPath("/boot/home/Desktop"));
		fs::create_directories(fRoot.HostPath("/boot/home/Desktop"));

		ASSERT_EQ(B_OK, CaptureTheme(kThemes, "Background"));
		std::vector<std::string> expected = c.records;
		// The colour records repeat the last background record's values.
		std::string values = "BGM:0 ERASETEXT:0 x:0 y:0";
		// From "R:0 G:0 B:0 BGM:3 ERASETEXT:1 x:0 y:0 WORKSPACE:4" this cuts "BGM:3 ERASETEXT:1
		// x:0 y:0"; the blank before WORKSPACE stays out because ColorRecord() adds its own.
		if (!expected.empty()) {
			const std::string& last = expected.back();
			values = last.substr(last.find("BGM:"), last.find(" WORKSPACE") - last.find("BGM:"));
		}
		// The colour records come last. Background records carry R:0 G:0 B:0, and when a theme is
		// loaded the later record for a workspace decides its colour.
		for (int32 i = 0; i < kWorkspaces; i++)
			expected.push_back(ColorRecord(i, values.c_str()));
		EXPECT_EQ(expected, Records("Background"));

		std::map<std::string, std::string> pictures;
		for (const auto& file : Files(ThemePath("Background") + "/Settings")) {
			// True for names that start with "Background"; the other settings files are not
			// compared here.
			if (file.first.rfind("Background", 0) == 0)
				pictures.insert(file);
		}
		EXPECT_EQ(c.pictures, pictures);
	}
}

TEST_F(ThemeCaptureTest, TheDeskbarFileHoldsThePlaceCodeAndExpansion)
{
	// The numbers in the file are codes of its own from 1 to 6, one for each place.
	const struct {
		deskbar_location location;
		bool expanded;
		const char* text;
	} cases[] = {
		{ B_DESKBAR_TOP, true, "POS:2 EXP:1\nDECOR:0" },
		{ B_DESKBAR_BOTTOM, false, "POS:5 EXP:0\nDECOR:0" },
		{ B_DESKBAR_LEFT_TOP, true, "POS:3 EXP:1\nDECOR:0" },
		{ B_DESKBAR_RIGHT_TOP, false, "POS:1 EXP:0\nDECOR:0" },
		{ B_DESKBAR_LEFT_BOTTOM, false, "POS:4 EXP:0\nDECOR:0" },
		{ B_DESKBAR_RIGHT_BOTTOM, true, "POS:6 EXP:1\nDECOR:0" },
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text);
		ASSERT_EQ(B_OK, BDeskbar().SetLocation(c.location, c.expanded));
		ASSERT_EQ(B_OK, CaptureTheme(kThemes, "Deskbar"));
		EXPECT_EQ(c.text, fRoot.ReadFile(ThemePath("Deskbar") + "/Settings/Deskbar"));
	}

	// Without a running Deskbar the capture still succeeds and writes place 0, which moves nothing
	// when the theme is applied.
	EndApps(deskbar::kSignature);
	ASSERT_EQ(B_OK, CaptureTheme(kThemes, "Deskbar"));
	EXPECT_EQ("POS:0 EXP:0\nDECOR:0", fRoot.ReadFile(ThemePath("Deskbar") + "/Settings/Deskbar"));
}

TEST_F(ThemeCaptureTest, NamesWithBlanksQuotesAndShellCharactersAreReplacedAsOne)
{
	// Each name means something else to a shell or a command: a quote, a substitution, separators,
	// a pattern, an option, a line break.
	const char* names[] = { "It's mine", "two  blanks", "'", "$(touch gotcha)", "a;b&c|d",
		"*", "-rf", "new\nline" };
	for (const char* name : names) {
		SCOPED_TRACE(name);
		WriteTheme(ThemePath(name), { { "extra", "" } });
		// The first capture replaces the folder made by hand, the second one a captured theme.
		ASSERT_EQ(B_OK, CaptureTheme(kThemes, name));
		ASSERT_EQ(B_OK, CaptureTheme(kThemes, name));
		EXPECT_EQ("This is a saved Theme",
			fRoot.ReadFile(ThemePath(name) + "/Settings/Description"));
		EXPECT_FALSE(fRoot.Exists(ThemePath(name) + "/extra"));
	}
	// Equal sets mean one folder for each name, with none split, expanded or added.
	EXPECT_EQ(std::set<std::string>(std::begin(names), std::end(names)), ThemeNames());
	// A substitution that ran would leave its file in the working directory of the test or in the
	// boot root.
	EXPECT_FALSE(fs::exists("gotcha"));
	EXPECT_FALSE(fRoot.Exists("gotcha"));
}

TEST_F(ThemeCaptureTest, NamesThatAreNotOneFolderAreRefused)
{
	// The last name would end up beside the folder of themes, in the program folder, which is
	// checked below.
	for (const char* name : { "", ".", "..", "a/b", "/", "../Outside" }) {
		SCOPED_TRACE(name);
		EXPECT_EQ(B_BAD_VALUE, CaptureTheme(kThemes, name));
	}
	EXPECT_TRUE(ThemeNames().empty());
	EXPECT_FALSE(fRoot.Exists(std::string(kProgramFolder) + "/Outside"));
}

TEST_F(ThemeCaptureTest, TheWindowIsHiddenForTheScreenPicture)
{
	struct Window {
		std::vector<std::string> calls;
		void Hide() { calls.push_back("Hide"); }
		void Show() { calls.push_back("Show"); }
	} window;
	ASSERT_EQ(B_OK, CaptureTheme(kThemes, "Shown", &window));
	EXPECT_EQ(std::vector<std::string>({ "Hide", "Show" }), window.calls);
	EXPECT_TRUE(fRoot.Exists(ThemePath("Shown") + "/Settings/Preview.jpg"));

	// The pointer is typed so that the same kind of call is made, this time without a window to
	// hide.
	Window* none = NULL;
	EXPECT_EQ(B_OK, CaptureTheme(kThemes, "Shown", none));
}

TEST_F(ThemeCaptureTest, TheCallersWindowIsNotInTheScreenPicture)
{
	// The colour of the screen at a point, alpha and the low bits ignored
	// (the preview is a JPEG).
	auto near = [](const BBitmap* picture, int32 x, int32 y, rgb_color color) {
		// Four bytes for each pixel in the order blue, green, red; rows are found through
		// BytesPerRow(), which may exceed four times the width.
		const uint8* pixel = (const uint8*)picture->Bits() + y * picture->BytesPerRow() + x * 4;
		return abs(pixel[2] - color.red) < 24 && abs(pixel[1] - color.green) < 24
			&& abs(pixel[0] - color.blue) < 24;
	};
	const rgb_color red = make_color(255, 0, 0);
	// The colour Baseline() gives workspace 0.
	const rgb_color desktop = make_color(200, 100, 50);
	BWindow* window = new BWindow(BRect(100, 100, 299, 249), "Dravell", B_TITLED_WINDOW,
		B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
	BView* view = new BView(window->Bounds(), "red", B_FOLLOW_ALL, B_WILL_DRAW);
	view->SetViewColor(red);
	window->AddChild(view);
	window->Show();
	bool shown = false;
	// Drawing happens asynchronously, so the screen is polled for up to five seconds. Were the
	// capture to start before the red view is visible, the test would pass without any hiding. The
	// point (200, 175) lies in the middle of the window.
	for (bigtime_t deadline = system_time() + 5000000; !shown && system_time() < deadline;) {
		BBitmap* screen = NULL;
		ASSERT_EQ(B_OK, BScreen().GetBitmap(&screen, false, NULL));
		shown = near(screen, 200, 175, red);
		// GetBitmap() hands over a new bitmap each time.
		delete screen;
		snooze(5000);
	}
	ASSERT_TRUE(shown);

	// As the main window does: on its own thread, which holds its lock.
	ASSERT_TRUE(window->Lock());
	status_t status = CaptureTheme(kThemes, "Hidden", window);
	// Has to be read before Quit(), which needs the lock and destroys the window.
	bool hidden = window->IsHidden();
	window->Quit();
	EXPECT_EQ(B_OK, status);
	EXPECT_FALSE(hidden);
	std::unique_ptr<BBitmap> preview(BTranslationUtils::GetBitmap(
		(ThemePath("Hidden") + "/Settings/Preview.jpg").c_str()));
	ASSERT_NE(nullptr, preview);
	// The first point was under the window, the second one, (50, 50), was outside it from the
	// start.
	EXPECT_TRUE(near(preview.get(), 200, 175, desktop));
	EXPECT_TRUE(near(preview.get(), 50, 50, desktop));
}

TEST_F(ThemeCaptureTest, ACaptureWaitsWhileAThemeIsBeingAppliedAnywhere)
{
	TestClientProcess other;
	// Another process takes the name that Apply() gives its loading thread, so the capture has to
	// notice a load outside its own team.
	ASSERT_GE(std::stoi(other.Ask("hold Load Theme")), 0);

	struct Capture {
		// Starts as an error, so that a thread which never gets to the capture cannot pass for a
		// success.
		status_t status = B_ERROR;
		static int32 Run(void* data)
		{
			((Capture*)data)->status = CaptureTheme(kThemes, "Later");
			return 0;
		}
	} capture;
	thread_id thread = spawn_thread(Capture::Run, "capture", B_NORMAL_PRIORITY, &capture);
	ASSERT_GE(thread, 0);
	resume_thread(thread);
	// Gives a capture that does not wait 0.3 seconds to show itself by creating a folder.
	snooze(300000);
	EXPECT_TRUE(ThemeNames().empty());

	EXPECT_EQ("ok", other.Ask("release Load Theme"));
	status_t result;
	// Must come before the status is read, and before capture, which the thread writes to, goes
	// out of scope.
	wait_for_thread(thread, &result);
	EXPECT_EQ(B_OK, capture.status);
	EXPECT_EQ(std::set<std::string>{ "Later" }, ThemeNames());
}

TEST_F(ThemeCaptureTest, ACaptureThatFailsLeavesTheThemeItWasToReplace)
{
	ASSERT_EQ(B_OK, CaptureTheme(kThemes, "Kept"));
	// A capture of this desktop writes no such file, so it would vanish if the theme were replaced
	// after all.
	fRoot.WriteFile(ThemePath("Kept") + "/Settings/WindowShade", "ACTIVETAB: 01 02 03");
	const std::map<std::string, std::string> before = Files(ThemePath("Kept"));

	// Files of more than 2 KiB cannot be written: the screen picture fails.
	signal(SIGXFSZ, SIG_IGN);
	// The limit applies to themectl alone. An ignored signal stays ignored in the programs started
	// from here, so a write beyond 2048 bytes returns an error there instead of ending the
	// process, and themectl can report the failure.
	RunResult run = RunProgram({ "/usr/bin/prlimit", "--fsize=2048",
		Built("/bin/themectl"), "capture", fRoot.HostPath(ThemePath("Kept")) });
	signal(SIGXFSZ, SIG_DFL);
	EXPECT_EQ(2, run.exitCode) << run.errors;
	EXPECT_NE(std::string::npos, run.errors.find("the capture failed, nothing was replaced"));
	EXPECT_EQ(before, Files(ThemePath("Kept")));
	// Nor may the unfinished capture leave a folder behind.
	EXPECT_EQ(std::set<std::string>{ "Kept" }, ThemeNames());
}
