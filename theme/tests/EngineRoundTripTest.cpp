/*
 * Takes a desktop through a full circle: set known values, capture them as a theme, apply a
 * different theme, apply the captured one and compare. The expected values are read from the
 * desktop before the capture, and the files of the capture are checked on their own. The theme in
 * the middle has to be seen changing things, or the final comparisons would also pass for an
 * application that does nothing.
 */
#include "EngineSession.h"

#include <Bitmap.h>
#include <Deskbar.h>
#include <InterfaceDefs.h>
#include <Screen.h>
#include <TranslationUtils.h>

#include <WindowLook.h>

#include "BackgroundInfo.h"
#include "ThemeCapture.h"
#include "ThemeFolder.h"
#include "TrackerProgram.h"

#include <memory>
#include <sstream>

namespace {

class EngineRoundTripTest : public EngineSession {
};

// A line break at the end adds no empty last line, so the comparison holds with or without one.
std::vector<std::string>
Lines(const std::string& text)
{
	std::vector<std::string> lines;
	std::istringstream in(text);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

}	// namespace

TEST_F(EngineRoundTripTest, ACapturedDesktopComesBackAfterAnotherTheme)
{
	// The window colour and decor lines of a first theme, and the Deskbar at
	// the left bottom, expanded.
	WriteTheme("/boot/setup", { { "Settings/Deskbar", "POS:4 EXP:1\nDECOR:0" } });
	Apply("/boot/setup");
	const std::string script = fRoot.ReadFile(kBootScript);
	ASSERT_NE(std::string::npos, script.find("WindowShade  -activetab ffcb00"));
	ASSERT_NE(std::string::npos, script.find("WindowDecor 0"));

	const std::vector<rgb_color> colors = { make_color(10, 20, 30), make_color(40, 50, 60),
		make_color(70, 80, 90), make_color(100, 110, 120) };
	SetColors(colors);
	// Baseline() leaves workspace 0 active. Using another one shows whether the capture and the
	// later applications come back to where the user was.
	activate_workspace(2);
	const std::string picture = fRoot.ReadFile(
		Built("/Dravell/Themes/Midnight/Settings/Background0.jpg"));
	// Guards the byte comparison further down, which would prove nothing if both texts were empty.
	ASSERT_GT(picture.size(), 1000u);
	fRoot.WriteFile("/boot/home/sky.jpg", picture);
	BackgroundEntry sky;
	sky.path = "/boot/home/sky.jpg";
	sky.offset = BPoint(12.7f, -3.2f);
	sky.mode = 0;
	// Bits 0 and 2: the first and the third workspace.
	sky.workspaces = 0x5;
	sky.eraseText = true;
	SetBackground({ sky });
	SetResource(kTrackerExecutable, 'RGBC', 1, std::string("\x11\x22\x33\xff", 4));
	// Empty pixels delete the icon, so the captured desktop also has a type that lacks one size.
	SetTypeIcon("text/plain", B_MINI_ICON, "");
	const ResourceSet tracker = Resources(kTrackerExecutable);
	std::map<std::string, std::pair<std::string, std::string>> icons;
	// An entry starting with '@' ends the list. A type without an icon is recorded as an empty
	// string and has to be without one again at the end.
	for (int32 i = 0; ThemeDestMime[i][0] != '@'; i++) {
		icons[ThemeDestMime[i]] = { TypeIcon(ThemeDestMime[i], B_LARGE_ICON),
			TypeIcon(ThemeDestMime[i], B_MINI_ICON) };
	}

	ASSERT_EQ(B_OK, CaptureTheme(kThemes, "Captured"));
	const std::string theme = std::string(kThemes) + "/Captured";
	EXPECT_EQ(2, current_workspace());

	// The files the capture wrote.
	const std::string preview = fRoot.ReadFile(theme + "/Settings/Preview.jpg");
	ASSERT_GE(preview.size(), 3u);
	EXPECT_EQ(std::string("\xff\xd8\xff"), preview.substr(0, 3));
	std::unique_ptr<BBitmap> shown(
		BTranslationUtils::GetBitmap((theme + "/Settings/Preview.jpg").c_str()));
	ASSERT_NE(nullptr, shown);
	EXPECT_EQ(BScreen().Frame(), shown->Bounds());
	EXPECT_EQ("This is a saved Theme", fRoot.ReadFile(theme + "/Settings/Description"));
	// The picture's line comes first with its own mask, 5; then each workspace has a colour line
	// with the mask 1 << i: 1, 2, 4, 8. The offset 12.7, -3.2 is cut towards zero to 12, -3;
	// rounding would have given 13.
	EXPECT_EQ(std::vector<std::string>({
		"R:0 G:0 B:0 BGM:0 ERASETEXT:1 x:12 y:-3 WORKSPACE:5",
		"R:10 G:20 B:30 BGM:0 ERASETEXT:1 x:12 y:-3 WORKSPACE:1",
		"R:40 G:50 B:60 BGM:0 ERASETEXT:1 x:12 y:-3 WORKSPACE:2",
		"R:70 G:80 B:90 BGM:0 ERASETEXT:1 x:12 y:-3 WORKSPACE:4",
		"R:100 G:110 B:120 BGM:0 ERASETEXT:1 x:12 y:-3 WORKSPACE:8",
	}), Lines(fRoot.ReadFile(theme + "/Settings/WorkSpaces")));
	EXPECT_EQ(picture, fRoot.ReadFile(theme + "/Settings/Background0.jpg"));
	EXPECT_EQ("POS:4 EXP:1\nDECOR:0", fRoot.ReadFile(theme + "/Settings/Deskbar"));
	EXPECT_EQ(tracker, Resources(theme + "/TrackerTheme"));

	// Another theme changes all of it.
	const std::string midnight = Built("/Dravell/Themes/Midnight");
	Apply(midnight);
	EXPECT_NE(colors, Colors());
	EXPECT_NE(tracker, Resources(kTrackerExecutable));
	EXPECT_NE(icons["image/png"].first, TypeIcon("image/png", B_LARGE_ICON));
	EXPECT_NE(script, fRoot.ReadFile(kBootScript));
	EXPECT_EQ(B_DESKBAR_RIGHT_TOP, BDeskbar().Location());

	team_id before = TrackerTeam();
	Apply(theme);
	EXPECT_EQ(colors, Colors());
	EXPECT_EQ(2, current_workspace());
	std::vector<BackgroundEntry> background;
	ASSERT_TRUE(Background(&background));
	ASSERT_EQ(1u, background.size());
	// The picture now comes from the copy inside the theme, so the theme no longer depends on
	// /boot/home/sky.jpg.
	EXPECT_STREQ((theme + "/Settings/Background0.jpg").c_str(), background[0].path.String());
	EXPECT_EQ(BPoint(12, -3), background[0].offset);
	EXPECT_EQ(0, background[0].mode);
	EXPECT_EQ(0x5u, background[0].workspaces);
	EXPECT_TRUE(background[0].eraseText);
	for (const auto& icon : icons) {
		EXPECT_EQ(icon.second.first, TypeIcon(icon.first.c_str(), B_LARGE_ICON)) << icon.first;
		EXPECT_EQ(icon.second.second, TypeIcon(icon.first.c_str(), B_MINI_ICON)) << icon.first;
	}
	EXPECT_EQ(tracker, Resources(kTrackerExecutable));
	bool expanded = false;
	EXPECT_EQ(B_DESKBAR_LEFT_BOTTOM, BDeskbar().Location(&expanded));
	EXPECT_TRUE(expanded);
	// Comparing the whole script also catches lines that were added twice or changed order.
	EXPECT_EQ(script, fRoot.ReadFile(kBootScript));
	kit::WindowLook look;
	ASSERT_EQ(B_OK, kit::GetWindowLook(&look));
	// The same ffcb00 as in the script's WindowShade line: the running server and the boot script
	// have to agree.
	EXPECT_EQ(make_color(0xff, 0xcb, 0x00), look.colors[0]);
	// Tracker has to be a new process, and -1 would mean that none is running.
	EXPECT_NE(before, TrackerTeam());
	EXPECT_NE(-1, TrackerTeam());
}
