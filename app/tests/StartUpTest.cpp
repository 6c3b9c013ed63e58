// Starting Dravell in its two modes, in a headless session.

#include "DravellDesktop.h"

#include <sys/wait.h>

namespace {

class StartUpTest : public DravellDesktop {
};

int
ExitCode(int status)
{
	return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Without an argument (or with one that is not exactly "--deskbar") the
// window opens centred on the 1024x768 screen, and the Deskbar ends with one
// launcher; closing the window ends the program.
TEST_F(StartUpTest, WindowModeOpensTheCentredWindowAndOneLauncher)
{
	for (std::vector<std::string> arguments : std::vector<std::vector<std::string>>{ {},
			{ "--deskbarx" }, { "--desk" }, { "--DESKBAR" }, { "anything", "--deskbar" } }) {
		SCOPED_TRACE(arguments.empty() ? "no argument" : arguments[0]);
		std::unique_ptr<DravellProcess> dravell = Launch(arguments);
		std::vector<ShownWindow> windows = DravellWindows("normal");
		ASSERT_EQ(windows.size(), 1u);
		EXPECT_EQ(windows[0].title, "Dravell");
		EXPECT_EQ(windows[0].frame, BRect(286, 133, 736, 633));
		EXPECT_EQ(LauncherCount(), 1);
		EXPECT_EQ(ExitCode(Quit(*dravell)), 0) << dravell->Errors();
		EXPECT_EQ(LauncherCount(), 1);
	}
}

// "--deskbar" only replaces the launcher and ends by itself, without a
// window; further arguments are ignored, and starting it again still
// leaves one launcher.
TEST_F(StartUpTest, DeskbarModeReplacesTheLauncherAndEnds)
{
	for (std::vector<std::string> arguments : std::vector<std::vector<std::string>>{
			{ "--deskbar" }, { "--deskbar" }, { "--deskbar", "more", "words" } }) {
		DravellProcess dravell(arguments);
		ASSERT_TRUE(dravell.Started());
		EXPECT_EQ(ExitCode(dravell.Wait()), 0) << dravell.Errors();
		EXPECT_TRUE(DravellWindows("normal").empty());
		EXPECT_EQ(LauncherCount(), 1);
	}
}

// A second start while Dravell runs reaches the running program, which
// ignores it: the second process ends by itself, in either mode, and the
// window and the launcher stay as they were.
TEST_F(StartUpTest, ASecondStartLeavesTheRunningProgramAlone)
{
	std::unique_ptr<DravellProcess> dravell = Launch();
	for (std::vector<std::string> arguments : std::vector<std::vector<std::string>>{ {},
			{ "--deskbar" } }) {
		SCOPED_TRACE(arguments.empty() ? "no argument" : arguments[0]);
		DravellProcess second(arguments);
		ASSERT_TRUE(second.Started());
		EXPECT_GE(ExitCode(second.Wait()), 0);
		EXPECT_TRUE(WaitIdle());
		EXPECT_EQ(DravellWindows("normal").size(), 1u);
		EXPECT_EQ(LauncherCount(), 1);
		EXPECT_TRUE(dravell->Running());
	}
	EXPECT_EQ(ExitCode(Quit(*dravell)), 0);
}

}	// namespace
