/*
 * Runs the desktopctl program as a user would and checks its exit code, output and errors. State()
 * parses what "state" prints as JSON, and the tests compare that with the defaults, with the
 * effect of other commands, or with an earlier state. Each run is a new process, so a change seen
 * by a later run must have been kept by the server.
 */
#include "DesktopTest.h"

#include <nlohmann/json.hpp>

#include "RunProgram.h"
#include "TestClientProcess.h"

using json = nlohmann::json;

namespace {

RunResult
Desktopctl(std::vector<std::string> arguments)
{
	arguments.insert(arguments.begin(), BuildDir() + "/bin/desktopctl");
	return RunProgram(arguments);
}

json
State()
{
	RunResult result = Desktopctl({ "state" });
	EXPECT_EQ(0, result.exitCode) << result.errors;
	// With exceptions off, output that is not JSON gives a discarded value instead of throwing, so
	// the test fails at its own checks.
	return json::parse(result.output, nullptr, false);
}

}	// namespace

typedef DesktopTest DesktopctlTest;

TEST_F(DesktopctlTest, StatePrintsTheWholeDesktop)
{
	TestClientProcess app;
	app.Ask("register application/x-vnd.test-shown 0 /bin/shown");

	json state = State();
	ASSERT_TRUE(state.is_object()) << state;
	EXPECT_EQ(json({ { "left", 0 }, { "top", 0 }, { "right", 1023 }, { "bottom", 767 } }),
		state["screen"]);
	EXPECT_EQ(4, state["workspaces"]);
	EXPECT_EQ(0, state["current_workspace"]);
	ASSERT_EQ(4u, state["desktop_colors"].size());
	EXPECT_EQ(json::array({ 51, 102, 152 }), state["desktop_colors"][0]);
	EXPECT_EQ(json({ { "activetab", "ffcb00" }, { "activetitle", "000000" },
		{ "inactivetitle", "808080" }, { "activeborder", "d8d8d8" },
		{ "inactiveborder", "ebebeb" }, { "frame", "989898" } }), state["window_colors"]);
	EXPECT_EQ(0, state["decor"]);
	// The comparison is with the whole array, so the test process and desktopctl itself must not
	// show up as applications.
	EXPECT_EQ(json::array({ { { "signature", "application/x-vnd.test-shown" },
		{ "team", app.Pid() } } }), state["apps"]);
}

TEST_F(DesktopctlTest, CommandsChangeWhatStatePrints)
{
	// Workspaces count from 0, so 3 is the last of the four.
	RunResult result = Desktopctl({ "workspace", "3" });
	EXPECT_EQ(0, result.exitCode) << result.errors;
	result = Desktopctl({ "desktop-color", "2", "255", "0", "128" });
	EXPECT_EQ(0, result.exitCode) << result.errors;

	json state = State();
	EXPECT_EQ(3, state["current_workspace"]);
	EXPECT_EQ(json::array({ 255, 0, 128 }), state["desktop_colors"][2]);

	// The colour is stuck: it outlives the server.
	ASSERT_EQ(0, fServer.Stop());
	// A new server process on the same boot root can know the colour only from what the old one
	// stored there.
	ASSERT_TRUE(fServer.Start());
	EXPECT_EQ(json::array({ 255, 0, 128 }), State()["desktop_colors"][2]);
}

TEST_F(DesktopctlTest, BadArgumentsChangeNothing)
{
	json before = State();
	// Covers missing, surplus and non-numeric arguments and values just outside their range:
	// workspace 4 when 0 to 3 exist, 256 when a colour part ends at 255. "0x3" shows that only
	// decimal numbers are taken.
	const std::vector<std::string> cases[] = {
		{},
		{ "frobnicate" },
		{ "workspace" },
		{ "workspace", "two" },
		{ "workspace", "1", "2" },
		{ "workspace", "4" },
		{ "workspace", "-1" },
		{ "desktop-color", "0", "256", "0", "0" },
		{ "desktop-color", "0", "1", "2" },
		{ "desktop-color", "9", "1", "2", "3" },
		{ "desktop-color", "0", "1", "2", "0x3" },
	};
	for (const auto& arguments : cases) {
		std::string line;
		for (const std::string& argument : arguments)
			line += argument + " ";
		SCOPED_TRACE(line);
		RunResult result = Desktopctl(arguments);
		// The exit code is left open, but the reason must go to the error stream and nothing to
		// the output, where a script would read it.
		EXPECT_NE(0, result.exitCode);
		EXPECT_FALSE(result.errors.empty());
		EXPECT_TRUE(result.output.empty());
	}
	// Comparing the whole state catches a command that applied part of its arguments before it
	// failed.
	EXPECT_EQ(before, State());
}

TEST_F(DesktopctlTest, SaysSoWhenNoServerRuns)
{
	fServer.Stop();
	RunResult result = Desktopctl({ "state" });
	EXPECT_EQ(1, result.exitCode);
	EXPECT_NE(std::string::npos, result.errors.find("no desktop server serves the boot root "
		+ fRoot.Host())) << result.errors;
	EXPECT_TRUE(result.output.empty());
}
