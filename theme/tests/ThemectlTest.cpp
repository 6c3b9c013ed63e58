/*
 * Runs the built themectl as a separate process against the desktop of the EngineSession fixture
 * and checks exit code, output and error text. Each test first writes or captures themes below the
 * fixture's root, then passes their host paths on the command line. Effects on the desktop are
 * read back through the fixture, chiefly as the first entry of Colors().
 */
#include "EngineSession.h"

#include <InterfaceDefs.h>
#include <MimeType.h>

#include "RunProgram.h"
#include "StagedThemeFolder.h"
#include "TestClientProcess.h"
#include "ThemeCapture.h"
#include "ThemeFolder.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Exit codes expected from themectl: 1 when check finds problems, 2 when a command fails or the
// command line is wrong, 3 when another process is already applying a theme. Success is 0.
enum {
	kProblems = 1,
	kError = 2,
	kRefused = 3
};

class ThemectlTest : public EngineSession {
protected:
	// The program's path goes first, and each argument stays an element of its own, so a theme
	// name with a space or an apostrophe needs no quoting here.
	RunResult Themectl(const std::vector<std::string>& arguments) const
	{
		std::vector<std::string> argv = { Built("/bin/themectl") };
		argv.insert(argv.end(), arguments.begin(), arguments.end());
		return RunProgram(argv);
	}

	std::string Host(const std::string& path) const { return fRoot.HostPath(path); }

	// As on a desktop made by the session: the background entry names a
	// real picture, and every type of the table has its icons, so that a
	// captured theme carries icons in every icon file.
	void MakeDesktopWhole()
	{
		fRoot.WriteFile("/boot/home/old.jpg",
			fRoot.ReadFile(Built("/Dravell/Themes/Midnight/Settings/Background0.jpg")));
		for (int32 i = 0; ThemeDestMime[i][0] != '@'; i++) {
			SetTypeIcon(ThemeDestMime[i], B_LARGE_ICON, IconPixels(40, B_LARGE_ICON));
			SetTypeIcon(ThemeDestMime[i], B_MINI_ICON, IconPixels(41, B_MINI_ICON));
		}
	}

	static bool IsOneLine(const std::string& text)
	{
		// The first newline must also be the last character. The test for empty text has to come
		// first: there size() - 1 wraps round to npos, which equals the result of the failed find,
		// and the comparison alone would be true.
		return !text.empty() && text.find('\n') == text.size() - 1;
	}
};

// Red 1, green 2 and blue 3 are what the tests look for as make_color(1, 2, 3) once a theme with
// this record is applied.
const char* const kRecord = "R:1 G:2 B:3 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:1\n";

}	// namespace

TEST_F(ThemectlTest, ListGivesTheThemesInDirectoryOrderWithoutTheReservedOnes)
{
	std::string themes = Host(kThemes);
	for (const char* name : { "Zeta", "Alpha", "DravellReservedTheme", "dravellreservedtheme",
		"It's mine" })
		fs::create_directories(themes + "/" + name);
	std::ofstream(themes + "/plain file") << "";
	// Just the folder's name is kept, as the StagedThemeFolder itself is gone at the end of this
	// statement. A directory made under that name afterwards must not show up in the list.
	std::string helper = fs::path(StagedThemeFolder(themes.c_str(), "Alpha").Path().String())
		.filename().string();
	fs::create_directories(themes + "/" + helper);

	std::string expected;
	// A directory_iterator gives its entries in no set order, so the expected text is built by
	// walking the same directory instead of being written out or sorted.
	for (const auto& entry : fs::directory_iterator(themes)) {
		std::string name = entry.path().filename().string();
		if (name != "DravellReservedTheme" && name != helper)
			expected += name + "\n";
	}
	RunResult list = Themectl({ "list" });
	EXPECT_EQ(0, list.exitCode) << list.errors;
	EXPECT_EQ(expected, list.output);
	// The reserved name is matched with its case, so the lower-case one is listed; so is a plain
	// file, as entries are not limited to directories.
	EXPECT_NE(std::string::npos, list.output.find("dravellreservedtheme\n"));
	EXPECT_NE(std::string::npos, list.output.find("plain file\n"));

	// Without the application hint the command must fail as a whole: exit code 2, nothing on the
	// output and one line of error text.
	ASSERT_EQ(B_OK, BMimeType("application/x-vnd.Tilva-Dravell").SetAppHint(NULL));
	list = Themectl({ "list" });
	EXPECT_EQ(kError, list.exitCode);
	EXPECT_EQ("", list.output);
	EXPECT_TRUE(IsOneLine(list.errors)) << list.errors;
	EXPECT_NE(std::string::npos, list.errors.find("no application hint"));
}

TEST_F(ThemectlTest, ApplyWaitsUntilTheThemeIsApplied)
{
	WriteTheme(std::string(kThemes) + "/Blue", { { "Settings/WorkSpaces", kRecord } });
	RunResult apply = Themectl({ "apply", Host(std::string(kThemes) + "/Blue") });
	EXPECT_EQ(0, apply.exitCode) << apply.errors;
	// The colour is read straight after the program ends, with no waiting, so themectl may not
	// return before the theme is in effect.
	EXPECT_EQ(make_color(1, 2, 3), Colors()[0]);

	// A path that ends in "..", one with nothing after its last slash and one to a folder that
	// does not exist are all errors, each with a single line of text.
	for (std::string folder : { std::string(kThemes) + "/Blue/..", std::string(kThemes) + "/",
		std::string(kThemes) + "/Missing" }) {
		SCOPED_TRACE(folder);
		apply = Themectl({ "apply", Host(folder) });
		EXPECT_EQ(kError, apply.exitCode);
		EXPECT_TRUE(IsOneLine(apply.errors)) << apply.errors;
	}
}

TEST_F(ThemectlTest, ApplyIsRefusedWhileAnotherProcessAppliesATheme)
{
	WriteTheme(std::string(kThemes) + "/Blue", { { "Settings/WorkSpaces", kRecord } });
	std::string blue = Host(std::string(kThemes) + "/Blue");
	TestClientProcess other;
	// An answer below zero would mean that the hold failed; the test stops then, as the refusal
	// below depends on it.
	ASSERT_GE(std::stoi(other.Ask("hold Load Theme")), 0);

	RunResult apply = Themectl({ "apply", blue });
	EXPECT_EQ(kRefused, apply.exitCode);
	EXPECT_EQ("themectl: Dravell is already applying a Theme\n", apply.errors);
	// The refused command must leave the colour as it was, not at the theme's 1, 2, 3.
	EXPECT_EQ(make_color(200, 100, 50), Colors()[0]);

	// The same command succeeds once the hold is released, which shows that the refusal came from
	// the hold and not from the theme.
	EXPECT_EQ("ok", other.Ask("release Load Theme"));
	apply = Themectl({ "apply", blue });
	EXPECT_EQ(0, apply.exitCode) << apply.errors;
	EXPECT_EQ(make_color(1, 2, 3), Colors()[0]);
}

TEST_F(ThemectlTest, ACapturedThemeChecksClean)
{
	MakeDesktopWhole();
	std::string folder = Host(std::string(kThemes) + "/It's captured");
	RunResult capture = Themectl({ "capture", folder });
	EXPECT_EQ(0, capture.exitCode) << capture.errors;
	EXPECT_EQ("This is a saved Theme", fRoot.ReadFile(folder + "/Settings/Description"));

	RunResult check = Themectl({ "check", folder });
	EXPECT_EQ(0, check.exitCode);
	EXPECT_EQ("", check.output);
	check = Themectl({ "check", Built("/Dravell/Themes/Midnight") });
	EXPECT_EQ(0, check.exitCode);
	EXPECT_EQ("", check.output);

	// No theme can be captured under an empty name, "." or "..", nor into a parent folder that
	// does not exist.
	for (std::string refused : { Host(kThemes) + "/", Host(kThemes) + "/..",
		Host(kThemes) + "/.", Host("/boot/NoThemes/Name") }) {
		SCOPED_TRACE(refused);
		capture = Themectl({ "capture", refused });
		EXPECT_EQ(kError, capture.exitCode);
		EXPECT_TRUE(IsOneLine(capture.errors)) << capture.errors;
	}
	// The failed capture must not have made the missing parent folder on its way.
	EXPECT_FALSE(fRoot.Exists("/boot/NoThemes"));
}

TEST_F(ThemectlTest, CheckGivesOneLinePerProblem)
{
	MakeDesktopWhole();
	ASSERT_EQ(B_OK, CaptureTheme(kThemes, "Good"));
	const std::string good = Host(std::string(kThemes) + "/Good");
	// Each case damages a copy of a good theme and names the lines that check must print. Their
	// order counts, since the output is compared whole: TrackerTheme is reported first although it
	// is the last file removed in the first case.
	const struct {
		const char* what;
		std::vector<std::pair<std::string, std::string>> write;	// empty text: remove
		std::vector<std::string> lines;
	} cases[] = {
		{ "missing files", { { "Settings/WorkSpaces", "" }, { "Settings/Preview.jpg", "" },
			{ "TrackerTheme", "" } },
			{ "TrackerTheme: missing", "Settings/WorkSpaces: missing",
				"Settings/Preview.jpg: missing" } },
		{ "records that stop early", { { "Settings/WorkSpaces",
			"R:1 G:2 B:3 BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:1\nR:1 G:2 B:3 BGM:x" } },
			{ "Settings/WorkSpaces: record 2 does not parse from its field BGM on" } },
		{ "a text that is no record", { { "Settings/WorkSpaces", "colours" } },
			{ "Settings/WorkSpaces: record 1 does not parse from its field R on" } },
		{ "a Deskbar file without the decor", { { "Settings/Deskbar", "POS:1 EXP:1" } },
			{ "Settings/Deskbar: does not hold all of POS, EXP and DECOR" } },
		{ "a WindowShade file that ends early", { { "Settings/WindowShade",
			"ACTIVETAB: ff cb" } },
			{ "Settings/WindowShade: ACTIVETAB: the file ends before the word for blue" } },
		{ "WindowShade words that are not hexadecimal", { { "Settings/WindowShade",
			"ACTIVETAB: ff cb zz ACTIVETITLE: 00 00 00 INACTIVETITLE: 80 80 80 "
			"ACTIVEBORDER: d8 d8 d8 INACTIVEBORDER: eb eb eb FRAME: 98 98 ;;" } },
			{ "Settings/WindowShade: ACTIVETAB: \"zz\" is not hexadecimal",
				"Settings/WindowShade: FRAME: \";;\" is not hexadecimal" } },
		{ "pictures that do not decode or cannot be reached", {
			{ "Settings/Preview.jpg", "not a picture" }, { "Settings/Background0.jpg", "" },
			{ "Settings/Background1.jpg", "not a picture either" } },
			{ "Settings/Preview.jpg: does not decode as a picture",
				"Settings/Background1.jpg: does not decode as a picture",
				"Settings/Background1.jpg: is never used: Settings/Background0.jpg is missing" } },
		{ "a type icon file without icons", { { "audio|x-foo", "" } },
			{ "audio|x-foo: a type icon file without icons" } },
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		std::string broken = Host(std::string(kThemes) + "/Broken");
		// The old copy has to go first: with the target already there, cp would put Good inside
		// Broken instead of making Broken a copy of it.
		fs::remove_all(broken);
		RunResult copy = RunProgram({ "/bin/cp", "-a", good, broken });
		ASSERT_EQ(0, copy.exitCode) << copy.errors;
		for (const auto& file : c.write) {
			// An empty text removes the file, except for a name with a '|': there an empty file is
			// written, which is what the last case needs to have reported.
			if (file.second.empty() && file.first.find('|') == std::string::npos)
				fs::remove(broken + "/" + file.first);
			else
				std::ofstream(broken + "/" + file.first) << file.second;
		}

		RunResult check = Themectl({ "check", broken });
		EXPECT_EQ(kProblems, check.exitCode);
		std::string expected;
		for (const std::string& line : c.lines)
			expected += line + "\n";
		EXPECT_EQ(expected, check.output);
	}

	// A folder that is not there is an error with code 2, not a theme with problems, which would
	// give 1.
	RunResult check = Themectl({ "check", Host("/boot/nothing") });
	EXPECT_EQ(kError, check.exitCode);
	EXPECT_TRUE(IsOneLine(check.errors));
}

TEST_F(ThemectlTest, AWrongCommandLineGivesTheUsage)
{
	for (std::vector<std::string> arguments : std::vector<std::vector<std::string>>{ {},
		{ "list", "extra" }, { "apply" }, { "remove", "x" }, { "check", "a", "b" } }) {
		RunResult run = Themectl(arguments);
		EXPECT_EQ(kError, run.exitCode);
		// Position 0 means that the usage comes first in the error text, for no command, an
		// unknown one, and too few or too many arguments alike.
		EXPECT_EQ(0u, run.errors.find("usage: themectl")) << run.errors;
	}
}
