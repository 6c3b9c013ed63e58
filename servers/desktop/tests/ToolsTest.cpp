/*
 * Runs the command line tools WindowShade and WindowDecor as programs and checks their exit code
 * and error text. What they did to the server is read back through "desktopctl state", whose JSON
 * output is compared field by field, or as a whole where nothing may have changed.
 */
#include "DesktopTest.h"

#include <nlohmann/json.hpp>

#include "RunProgram.h"

using json = nlohmann::json;

namespace {

// The tool's full path goes in front of the arguments, as the program to run.
RunResult
RunTool(const char* tool, std::vector<std::string> arguments)
{
	arguments.insert(arguments.begin(), BuildDir() + "/Dravell/addon/" + tool);
	return RunProgram(arguments);
}

// Parsing is told not to throw, so output that is not JSON gives a discarded value and fails the
// caller's comparison instead of ending the test program.
json
State()
{
	RunResult result = RunProgram({ BuildDir() + "/bin/desktopctl", "state" });
	EXPECT_EQ(0, result.exitCode) << result.errors;
	return json::parse(result.output, nullptr, false);
}

}	// namespace

typedef DesktopTest ToolsTest;

TEST_F(ToolsTest, WindowShadeSetsTheSixColours)
{
	RunResult result = RunTool("WindowShade", { "-activetab", "ffcb98", "-activetitle", "112233",
		"-inactivetitle", "445566", "-activeborder", "778899", "-inactiveborder", "AaBbCc",
		"-frame", "ddeeff", "-refresh" });
	EXPECT_EQ(0, result.exitCode) << result.errors;
	// Digits given in mixed case come back in lower case: AaBbCc is reported as aabbcc.
	EXPECT_EQ(json({ { "activetab", "ffcb98" }, { "activetitle", "112233" },
		{ "inactivetitle", "445566" }, { "activeborder", "778899" },
		{ "inactiveborder", "aabbcc" }, { "frame", "ddeeff" } }), State()["window_colors"]);

	// Any order; colours not given stay.
	result = RunTool("WindowShade", { "-frame", "000001", "-activetab", "000002" });
	EXPECT_EQ(0, result.exitCode) << result.errors;
	json colors = State()["window_colors"];
	EXPECT_EQ("000002", colors["activetab"]);
	EXPECT_EQ("112233", colors["activetitle"]);
	EXPECT_EQ("000001", colors["frame"]);
}

TEST_F(ToolsTest, WindowShadeRefusesBadArgumentsWithoutChanges)
{
	json before = State();
	// The cases include values a digit short or long, a repeated option and a missing last value.
	// Where a valid pair comes first, as in "-frame 000000 -bogus ffffff", that pair must not be
	// applied either.
	const std::vector<std::string> cases[] = {
		{},
		{ "-activetab" },
		{ "-activetab", "ffcb0" },
		{ "-activetab", "ffcb000" },
		{ "-activetab", "ffcbg0" },
		{ "-activetab", "ff cb0" },
		{ "-activetab", "ffcb00;" },
		{ "-frame", "000000", "-bogus", "ffffff" },
		{ "-frame", "000000", "-frame", "ffffff" },
		{ "activetab", "ffcb00" },
		{ "-refresh", "-activetab", "ffcb00", "-activetitle" },
	};
	for (const auto& arguments : cases) {
		std::string line;
		for (const std::string& argument : arguments)
			line += argument + " ";
		SCOPED_TRACE(line);
		RunResult result = RunTool("WindowShade", arguments);
		EXPECT_NE(0, result.exitCode);
		EXPECT_NE(std::string::npos, result.errors.find("usage: WindowShade")) << result.errors;
	}
	EXPECT_EQ(before, State());
}

TEST_F(ToolsTest, WindowDecorMapsStylesToDecors)
{
	// Styles 1 and 2 are swapped on the way: style 1 gives decor 2, and style 2 gives decor 1.
	const std::pair<const char*, int> cases[] = { { "0", 0 }, { "1", 2 }, { "2", 1 }, { "3", 3 } };
	for (const auto& c : cases) {
		SCOPED_TRACE(c.first);
		RunResult result = RunTool("WindowDecor", { c.first });
		EXPECT_EQ(0, result.exitCode) << result.errors;
		EXPECT_EQ(c.second, State()["decor"]);
	}
}

TEST_F(ToolsTest, WindowDecorRefusesBadArgumentsWithoutChanges)
{
	// Starts from decor 2, so that a bad argument taken for style 0 would show in the state.
	ASSERT_EQ(0, RunTool("WindowDecor", { "1" }).exitCode);
	json before = State();
	const std::vector<std::string> cases[] = {
		{}, { "4" }, { "-1" }, { "" }, { "x" }, { "12" }, { "1", "2" }, { " 1" },
	};
	for (const auto& arguments : cases) {
		SCOPED_TRACE(arguments.empty() ? "(none)" : arguments[0]);
		RunResult result = RunTool("WindowDecor", arguments);
		EXPECT_NE(0, result.exitCode);
		EXPECT_NE(std::string::npos, result.errors.find("usage: WindowDecor")) << result.errors;
	}
	EXPECT_EQ(before, State());
}

TEST_F(ToolsTest, ToolsFailWithoutServer)
{
	fServer.Stop();
	const std::pair<const char*, const char*> cases[] = {
		{ "WindowShade", "-refresh" }, { "WindowDecor", "0" },
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.first);
		RunResult result = RunTool(c.first, { c.second });
		// Both argument lists are valid, so the failure has to name the absent server.
		EXPECT_EQ(1, result.exitCode);
		EXPECT_NE(std::string::npos, result.errors.find("no desktop server")) << result.errors;
	}
}
