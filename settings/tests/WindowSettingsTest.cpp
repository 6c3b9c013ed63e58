/*
 * Checks the window colour and decor settings from end to end: the argument text, the look the
 * desktop server then reports, and the line left in the boot script. Install() sets up the program
 * folder with links to the built tools; tests that leave it out show what happens when the tools
 * cannot be found. The scripts are compared whole, so the order of lines and the empty lines
 * between them count too.
 */
#include <gtest/gtest.h>

#include <Entry.h>
#include <MimeType.h>

#include <ServerLink.h>
#include <WindowLook.h>

#include "AlertAnswerer.h"
#include "BootScript.h"
#include "BootScriptEdit.h"
#include "DesktopServerProcess.h"
#include "TempBootRoot.h"
#include "WindowShadeWrapper.h"
#include "rgbValue.h"
#include "windowdecor.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

namespace {

const char* const kScript = "/boot/home/config/boot/UserBootscript";

// A boot root with a desktop server and the program installed in `folder`
// ("/boot/..."): an executable recorded as the application hint of the
// program's signature, and the two tools beside it in addon/.
class WindowSettingsTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		std::filesystem::create_directories(fRoot.HostPath("/boot/home/config/boot"));
		ASSERT_TRUE(fServer.Start()) << fServer.Log();
	}

	void TearDown() override { kit::ServerLink::Default().Disconnect(); }

	void Install(const std::string& folder)
	{
		fRoot.WriteFile(folder + "/Dravell", "");
		std::filesystem::create_directories(fRoot.HostPath(folder + "/addon"));
		for (const char* tool : { "WindowShade", "WindowDecor" }) {
			std::filesystem::create_symlink(BuildDir() + "/Dravell/addon/" + tool,
				fRoot.HostPath(folder + "/addon/" + tool));
		}
		// The hint is taken from an entry that must exist already, so the program file is written
		// first.
		entry_ref ref;
		ASSERT_EQ(B_OK, get_ref_for_path((folder + "/Dravell").c_str(), &ref));
		ASSERT_EQ(B_OK, BMimeType("application/x-vnd.Tilva-Dravell").SetAppHint(&ref));
	}

	static std::string Hex(rgb_color color)
	{
		// Room for six digits and the terminating zero.
		char text[8];
		snprintf(text, sizeof(text), "%02x%02x%02x", color.red, color.green, color.blue);
		return text;
	}

	static kit::WindowLook Look()
	{
		// ASSERT_EQ cannot be used in a function that returns a value, so a failure is only
		// recorded here, and the look starts out zeroed.
		kit::WindowLook look = {};
		EXPECT_EQ(B_OK, kit::GetWindowLook(&look));
		return look;
	}

	// Six values with the same components.
	struct Colors {
		rgbValue values[6];
		Colors(const char* red, const char* green, const char* blue)
		{
			for (rgbValue& value : values)
				value = rgbValue(red, green, blue);
		}
		// The caller owns the result. Call it once per Colors: the wrapper appends to each
		// rgbText, so a second call would give "ffcb98ffcb98".
		WindowShadeWrapper* Wrapper()
		{
			return new WindowShadeWrapper(&values[0], &values[1], &values[2], &values[3],
				&values[4], &values[5]);
		}
	};

	TempBootRoot fRoot;
	DesktopServerProcess fServer;
};

const std::string kFfcb98Arguments = " -activetab ffcb98 -activetitle ffcb98 -inactivetitle ffcb98"
	" -activeborder ffcb98 -inactiveborder ffcb98 -frame ffcb98 -refresh \n";

}	// namespace

TEST_F(WindowSettingsTest, ColourArgumentsHaveTheirFixedForm)
{
	Colors colors("ff", "cb", "98");
	// Text already in rgbText is kept and the components go after it, so the third colour becomes
	// "abffcb98" and the arguments grow by 2.
	colors.values[2].rgbText = "ab";
	std::unique_ptr<WindowShadeWrapper> wrapper(colors.Wrapper());

	std::string expected = kFfcb98Arguments;
	// The second colour ends at offset 37 and the third begins at 54, so a search from 40 finds
	// the third.
	expected.replace(expected.find("ffcb98", 40), 6, "abffcb98");
	EXPECT_EQ(expected, wrapper->arguments.String());
	EXPECT_EQ(129 + 2, wrapper->arguments.Length());
	EXPECT_STREQ("ffcb98", colors.values[0].rgbText.String());
	EXPECT_STREQ("abffcb98", colors.values[2].rgbText.String());

	Colors plain("ff", "cb", "98");
	std::unique_ptr<WindowShadeWrapper> second(plain.Wrapper());
	EXPECT_EQ(kFfcb98Arguments, second->arguments.String());
	EXPECT_EQ(129, second->arguments.Length());
	WindowShadeWrapper copy(second.get());
	EXPECT_EQ(kFfcb98Arguments, copy.arguments.String());
}

TEST_F(WindowSettingsTest, AComponentThatIsNotHexadecimalRefusesTheWhole)
{
	Install("/boot/apps/Dravell");
	std::string lookBefore = Hex(Look().colors[0]);
	// Each case spoils one component of one value, from the first value to the last. Some, such as
	// "0g" and "0x", have the usual two characters, so it is the characters and not the length
	// that refuse them.
	const struct {
		int value;
		int component;
		const char* text;
	} cases[] = {
		{ 0, 0, ";" }, { 1, 1, "'" }, { 2, 2, " 0" }, { 3, 0, "0g" }, { 4, 1, "0x" },
		{ 5, 2, "f\n" }, { 5, 0, "$(" },
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text);
		Colors colors("ff", "cb", "98");
		BString* components[] = { &colors.values[c.value].red, &colors.values[c.value].green,
			&colors.values[c.value].blue };
		*components[c.component] = c.text;
		std::unique_ptr<WindowShadeWrapper> wrapper(colors.Wrapper());
		EXPECT_TRUE(wrapper->arguments.IsEmpty());
		// Covers the values before the bad one too: none may be joined before all are checked.
		for (const rgbValue& value : colors.values)
			EXPECT_TRUE(value.rgbText.IsEmpty());
		// The tools are installed here, so only the empty argument text can keep apply() from
		// changing the look and the script.
		wrapper->apply();
		EXPECT_FALSE(fRoot.Exists(kScript));
		EXPECT_EQ(lookBefore, Hex(Look().colors[0]));
	}
}

TEST_F(WindowSettingsTest, ApplyRunsTheToolThenRecordsItsLine)
{
	Install("/boot/apps/Dravell");
	fRoot.WriteFile(kScript, "echo booting\n");

	Colors colors("ff", "cb", "98");
	std::unique_ptr<WindowShadeWrapper> wrapper(colors.Wrapper());
	wrapper->apply();
	// Read right after apply(), which works because apply() waits for the tool to end.
	kit::WindowLook look = Look();
	for (const rgb_color& color : look.colors)
		EXPECT_EQ("ffcb98", Hex(color));
	std::string line = "/boot/apps/Dravell/addon/WindowShade " + kFfcb98Arguments;
	EXPECT_EQ("echo booting\n\n" + std::string(kBootScriptMarker) + line,
		fRoot.ReadFile(kScript));
	// Two blanks: the edit puts one after the key, and the argument text begins with its own.
	EXPECT_NE(std::string::npos, line.find("WindowShade  -activetab"));

	// Another theme: the line is rewritten in place, the marker stays single.
	Colors others("01", "23", "45");
	std::unique_ptr<WindowShadeWrapper>(others.Wrapper())->apply();
	EXPECT_EQ("012345", Hex(Look().colors[5]));
	std::string script = fRoot.ReadFile(kScript);
	std::string rewritten = line;
	// Ends after six rounds, since the new colour does not contain the old one.
	for (size_t at; (at = rewritten.find("ffcb98")) != std::string::npos;)
		rewritten.replace(at, 6, "012345");
	EXPECT_EQ("echo booting\n\n" + std::string(kBootScriptMarker) + rewritten, script);
}

// The tool gets its path without a shell, so the blank does no harm there. The script line is read
// by a shell, which is why its folder must be in quotes.
TEST_F(WindowSettingsTest, AFolderWithBlanksStillRunsTheTool)
{
	Install("/boot/apps/My Dravell");
	Colors colors("0a", "0b", "0c");
	std::unique_ptr<WindowShadeWrapper>(colors.Wrapper())->apply();
	EXPECT_EQ("0a0b0c", Hex(Look().colors[3]));
	std::string script = fRoot.ReadFile(kScript);
	EXPECT_NE(std::string::npos,
		script.find("'/boot/apps/My Dravell/addon/'WindowShade  -activetab 0a0b0c")) << script;
}

TEST_F(WindowSettingsTest, WithoutTheProgramFolderAnAlertStopsTheColourSetting)
{
	std::string lookBefore = Hex(Look().colors[0]);
	Colors colors("ff", "cb", "98");
	std::unique_ptr<WindowShadeWrapper> wrapper(colors.Wrapper());
	// Has to exist before apply(), because the alert's Go() waits for an answer.
	AlertAnswerer alert(0);
	wrapper->apply();
	ASSERT_TRUE(alert.Seen());
	EXPECT_EQ("Error :  ", alert.title);
	EXPECT_NE(std::string::npos, alert.text.find(" not found where expected ")) << alert.text;
	EXPECT_EQ(std::vector<std::string>{ "OK" }, alert.buttons);
	// apply() returns after the alert, so neither the script nor the look may change.
	EXPECT_FALSE(fRoot.Exists(kScript));
	EXPECT_EQ(lookBefore, Hex(Look().colors[0]));
}

TEST_F(WindowSettingsTest, DecorStylesSwapOneAndTwoForTheDesktop)
{
	Install("/boot/apps/Dravell");
	fRoot.WriteFile(kScript, "echo booting");
	// The style given, then the decor the desktop must report. The script records the style as
	// given: for style 1 the desktop has 2, but the line ends with 1.
	const std::pair<int32, int32> cases[] = { { 1, 2 }, { 2, 1 }, { 0, 0 }, { 3, 3 } };
	for (const auto& c : cases) {
		SCOPED_TRACE(c.first);
		windowdecor decor((window_Style)c.first);
		decor.apply();
		EXPECT_EQ(c.second, Look().decor);
		// The first round adds the line, with one line feed as the old text had none; the later
		// rounds rewrite its last digit.
		EXPECT_EQ("echo booting\n/boot/apps/Dravell/addon/WindowDecor " + std::to_string(c.first),
			fRoot.ReadFile(kScript));
	}
}

TEST_F(WindowSettingsTest, StylesOutsideTheFourDoNothing)
{
	Install("/boot/apps/Dravell");
	// A known starting decor, so that a change made by any of the styles below would show.
	kit::SetWindowDecor(3);
	for (int32 style : { 4, -1, 100 }) {
		SCOPED_TRACE(style);
		windowdecor decor((window_Style)style);
		decor.apply();
		// The operator applies as well, so it must refuse the same styles.
		decor << (window_Style)style;
		EXPECT_EQ(3, Look().decor);
		EXPECT_FALSE(fRoot.Exists(kScript));
	}
}

TEST_F(WindowSettingsTest, TheStreamOperatorStoresAndApplies)
{
	Install("/boot/apps/Dravell");
	windowdecor decor((window_Style)0);
	decor << (window_Style)1;
	EXPECT_EQ(1, decor.style);
	EXPECT_EQ(2, Look().decor);
	// With no script before, the added line still follows a line feed, so the first line is empty.
	EXPECT_EQ("\n/boot/apps/Dravell/addon/WindowDecor 1", fRoot.ReadFile(kScript));
}

// In contrast to the colour setting, a missing tool does not stop this one: style 2 still gives
// decor 1, and only the script line is left out.
TEST_F(WindowSettingsTest, WithoutTheProgramFolderTheDecorStillChanges)
{
	windowdecor decor((window_Style)2);
	decor.apply();
	EXPECT_EQ(1, Look().decor);
	EXPECT_FALSE(fRoot.Exists(kScript));
}

TEST_F(WindowSettingsTest, AThemeLeavesTheColourLineThenTheDecorLine)
{
	Install("/boot/apps/Dravell");
	Colors colors("ff", "cb", "98");
	std::unique_ptr<WindowShadeWrapper>(colors.Wrapper())->apply();
	windowdecor((window_Style)1).apply();
	// The arguments end the colour line with a line feed and the decor edit adds one more, which
	// leaves an empty line between them.
	EXPECT_EQ("\n" + std::string(kBootScriptMarker) + "/boot/apps/Dravell/addon/WindowShade "
		+ kFfcb98Arguments + "\n/boot/apps/Dravell/addon/WindowDecor 1",
		fRoot.ReadFile(kScript));
}
