/*
 * Checks the desktop state that processes share through the server: the colours of the workspaces,
 * their count, the current one, and the window look. Some tests pair this process, which calls the
 * kit, with a TestClientProcess, so that a change made on one side is read back on the other.
 * Several stop or kill fServer and start it again to see what was kept. The last test does without
 * the fixture and looks at the values given when there is no server.
 */
#include "DesktopTest.h"

#include <Bitmap.h>
#include <InterfaceDefs.h>
#include <Screen.h>

#include <ServerLink.h>
#include <ServerProtocol.h>
#include <WindowLook.h>

#include "TestClientProcess.h"

#include <condition_variable>
#include <mutex>

using namespace kit::protocol;

namespace {

// Gives a colour in the form the test client answers "get-color" with, so 10, 20, 30 becomes "10
// 20 30" and both sides compare as strings. Alpha is left out and so is not compared.
std::string
Text(rgb_color color)
{
	return std::to_string(color.red) + " " + std::to_string(color.green) + " "
		+ std::to_string(color.blue);
}

}	// namespace

// Google Test names a suite after its fixture class; the alias gives these tests a suite name of
// their own on the common fixture.
typedef DesktopTest ScreenTest;

TEST_F(ScreenTest, DesktopColorsAreSharedAndStuckOnesSurviveARestart)
{
	BScreen screen(B_MAIN_SCREEN_ID);
	ASSERT_TRUE(screen.IsValid());
	// Workspace 1 is later changed without the stick flag, so this is the colour it has to show
	// again after the restart.
	rgb_color before = screen.DesktopColor(1);

	TestClientProcess other;
	// The last number is the stick flag: workspace 2 gets a colour that is to be kept, workspace 1
	// one that lasts only as long as the server runs.
	EXPECT_EQ("ok", other.Ask("set-color 2 10 20 30 1"));
	EXPECT_EQ("ok", other.Ask("set-color 1 1 2 3 0"));
	EXPECT_EQ("10 20 30", Text(screen.DesktopColor(2)));
	EXPECT_EQ("1 2 3", Text(screen.DesktopColor(1)));

	screen.SetDesktopColor(make_color(200, 100, 50), 3, true);
	EXPECT_EQ("200 100 50", other.Ask("get-color 3"));

	ASSERT_EQ(0, fServer.Stop());
	ASSERT_TRUE(fServer.Start());
	// The BScreen made before the restart is used again, so this also checks that it reaches the
	// new server.
	EXPECT_EQ("10 20 30", Text(screen.DesktopColor(2)));
	EXPECT_EQ("200 100 50", Text(screen.DesktopColor(3)));
	EXPECT_EQ(Text(before), Text(screen.DesktopColor(1)));
}

TEST_F(ScreenTest, WorkspacesSwitchForEveryProcess)
{
	// The four workspaces are numbered 0 to 3, which puts the 4 and the -1 asked for below just
	// outside the range at either end.
	EXPECT_EQ(4, count_workspaces());
	EXPECT_EQ(0, current_workspace());
	TestClientProcess other;
	EXPECT_EQ("2", other.Ask("activate 2"));
	EXPECT_EQ(2, current_workspace());

	// Without a workspace the colour goes to the current one.
	BScreen().SetDesktopColor(make_color(9, 8, 7));
	EXPECT_EQ("9 8 7", other.Ask("get-color 2"));
	EXPECT_EQ("9 8 7", Text(BScreen().DesktopColor()));

	// Workspaces that do not exist are not activated.
	EXPECT_EQ("2", other.Ask("activate 4"));
	EXPECT_EQ("2", other.Ask("activate -1"));

	// Workspace 2 is current and goes away with this call, so the current one becomes 1, the last
	// that is left. A count of 0 is then refused and changes nothing.
	set_workspace_count(2);
	EXPECT_EQ(2, count_workspaces());
	EXPECT_EQ(1, current_workspace());
	set_workspace_count(0);
	EXPECT_EQ(2, count_workspaces());
	ASSERT_EQ(0, fServer.Stop());
	ASSERT_TRUE(fServer.Start());
	EXPECT_EQ(2, count_workspaces());
}

TEST_F(ScreenTest, TheWindowLookIsKeptAcrossARestart)
{
	rgb_color colors[kWindowColorCount];
	// Each entry gets its own values, entry 2 being 2 4 6, so that colours stored under the wrong
	// index would show.
	for (int32 i = 0; i < kWindowColorCount; i++)
		colors[i] = make_color(i, 2 * i, 3 * i);
	ASSERT_EQ(B_OK, kit::SetWindowColors(colors, false));
	ASSERT_EQ(B_OK, kit::SetWindowDecor(2));
	// The refused values must also leave the 2 set before in place, which the check of look.decor
	// at the end covers.
	EXPECT_EQ(B_BAD_VALUE, kit::SetWindowDecor(4));
	EXPECT_EQ(B_BAD_VALUE, kit::SetWindowDecor(-1));

	ASSERT_EQ(0, fServer.Stop());
	ASSERT_TRUE(fServer.Start());
	kit::WindowLook look;
	ASSERT_EQ(B_OK, kit::GetWindowLook(&look));
	for (int32 i = 0; i < kWindowColorCount; i++)
		EXPECT_EQ(Text(colors[i]), Text(look.colors[i])) << kWindowColors[i].name;
	EXPECT_EQ(2, look.decor);
}

TEST_F(ScreenTest, WhatWasSetSurvivesAServerThatDies)
{
	rgb_color colors[kWindowColorCount];
	for (int32 i = 0; i < kWindowColorCount; i++)
		colors[i] = make_color(10 * i, 20 * i, 30 * i);
	BScreen screen(B_MAIN_SCREEN_ID);
	// Two settings of the same kind follow each other closely, to see that saving the second does
	// not lose the first.
	screen.SetDesktopColor(make_color(7, 77, 177), 1, true);
	screen.SetDesktopColor(make_color(8, 88, 188), 2, true);
	ASSERT_EQ(B_OK, kit::SetWindowColors(colors, false));
	ASSERT_EQ(B_OK, kit::SetWindowDecor(3));

	// Each answer comes once the setting is on disk for the next server.
	fServer.Kill();
	ASSERT_TRUE(fServer.Start());
	EXPECT_EQ("7 77 177", Text(screen.DesktopColor(1)));
	EXPECT_EQ("8 88 188", Text(screen.DesktopColor(2)));
	kit::WindowLook look;
	ASSERT_EQ(B_OK, kit::GetWindowLook(&look));
	for (int32 i = 0; i < kWindowColorCount; i++)
		EXPECT_EQ(Text(colors[i]), Text(look.colors[i])) << kWindowColors[i].name;
	EXPECT_EQ(3, look.decor);
}

// Changes in quick succession reach the screen once a frame, yet a picture
// of the screen taken straight after an answer shows what was answered.
TEST_F(ScreenTest, APictureTakenRightAfterAChangeShowsIt)
{
	BScreen screen(B_MAIN_SCREEN_ID);
	// The workspace and the colour change together in each round. Round 39, for example, activates
	// workspace 0 and sets 234 16 100, so the pixel has to be 0xea1064; a picture of an earlier
	// round would differ.
	for (int32 i = 0; i < 40; i++) {
		int32 workspace = i % 3;
		activate_workspace(workspace);
		rgb_color color = make_color(i * 6, 250 - i * 6, 100 + workspace);
		screen.SetDesktopColor(color, false);
		BBitmap* picture = NULL;
		// The edges of a BRect are inclusive, so this one covers a single pixel.
		BRect corner(0, 0, 0, 0);
		ASSERT_EQ(B_OK, screen.GetBitmap(&picture, false, &corner));
		// The mask drops the top byte, which holds no colour, and leaves red, green and blue from
		// high to low.
		uint32 pixel = *(const uint32*)picture->Bits() & 0xffffff;
		delete picture;
		EXPECT_EQ(((uint32)color.red << 16) | (color.green << 8) | color.blue, pixel)
			<< "change " << i;
	}
}

TEST_F(ScreenTest, WatchersHearOfChanges)
{
	std::mutex lock;
	std::condition_variable arrived;
	std::vector<BMessage> notices;
	kit::ServerLink& link = kit::ServerLink::Default();
	// The handlers append under the lock because they may run on another thread than the test's.
	for (uint32 what : { kWorkspaceActivated, kDesktopColorChanged, kWindowLookChanged }) {
		link.SetHandler(what, [&](BMessage& message) {
			std::lock_guard<std::mutex> guard(lock);
			notices.push_back(message);
			arrived.notify_all();
		});
	}
	BMessage watch(kWatch);
	watch.AddBool(kFieldWatch, true);
	ASSERT_EQ(B_OK, link.Request(watch, NULL));

	TestClientProcess other;
	// Ask returns only after the client has answered, so the three changes are made one after the
	// other and the notices can be checked by position.
	other.Ask("activate 3");
	other.Ask("set-color 1 4 5 6 0");
	__set_window_decor(1);

	std::unique_lock<std::mutex> guard(lock);
	// The predicate is tested before waiting, so notices that came earlier are not missed.
	ASSERT_TRUE(arrived.wait_for(guard, std::chrono::seconds(5),
		[&] { return notices.size() == 3; }));
	EXPECT_EQ(kWorkspaceActivated, notices[0].what);
	EXPECT_EQ(3, notices[0].GetInt32(kFieldWorkspace, -1));
	EXPECT_EQ(kDesktopColorChanged, notices[1].what);
	EXPECT_EQ(1, notices[1].GetInt32(kFieldWorkspace, -1));
	EXPECT_EQ(kWindowLookChanged, notices[2].what);
	EXPECT_EQ(1, notices[2].GetInt32(kFieldDecor, -1));
	guard.unlock();
	for (uint32 what : { kWorkspaceActivated, kDesktopColorChanged, kWindowLookChanged })
		link.SetHandler(what, NULL);
}

TEST(ScreenWithoutServerTest, IsInvalidAndHasOneWorkspace)
{
	TempBootRoot root;
	// The default link is shared by the whole process and may still be connected from an earlier
	// test.
	kit::ServerLink::Default().Disconnect();
	BScreen screen;
	EXPECT_FALSE(screen.IsValid());
	EXPECT_FALSE(screen.Frame().IsValid());
	EXPECT_EQ(1, count_workspaces());
	EXPECT_EQ(0, current_workspace());
	activate_workspace(2);
	EXPECT_EQ(0, current_workspace());
}
