// Tracker in a headless desktop session, looked at through screenshots.
#include "DesktopEntries.h"
#include "IconLayout.h"
#include "PngFile.h"
#include "TrackerLook.h"
#include "TrackerResources.h"

#include <BackgroundAttribute.h>
#include <BackgroundInfo.h>

#include <AppDefs.h>
#include <Bitmap.h>
#include <File.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <List.h>
#include <Message.h>
#include <Messenger.h>
#include <Resources.h>
#include <Roster.h>
#include <Screen.h>

#include <Palette.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

#include <SessionProcess.h>
#include <TempBootRoot.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace tracker;

namespace {

const char* const kSignature = "application/x-vnd.Be-TRAK";
const char* const kExecutable = "/boot/beos/system/Tracker";
const char* const kPicture = "/boot/home/config/backgrounds/marked.png";
const uint32 kGreen = 0x00ff00;
const uint32 kBlue = 0x0000ff;
const uint32 kRed = 0xff0000;
// A 64x48 picture, blue with a green first pixel and a red last one.
const int32 kWidth = 64;
const int32 kHeight = 48;

uint32
Rgb(rgb_color color)
{
	return ((uint32)color.red << 16) | ((uint32)color.green << 8) | color.blue;
}

// Gives each test its own boot tree and desktop session. Tests that change Tracker's resources or
// background write them to that tree, restart Tracker and then look at a screenshot.
class TrackerDesktopTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fSession.Start()) << fSession.Log();
		fScreen = BScreen().Frame();
	}

	// Quits Tracker by its signature, waits until it is gone, launches it
	// again and waits until its desktop shows, as applying a theme does.
	void RestartTracker()
	{
		ASSERT_EQ(BMessenger(kSignature).SendMessage(B_QUIT_REQUESTED), B_OK);
		// The quit message being sent does not mean that Tracker has gone, so this polls every 5
		// ms, 2000 times at most, which is about 10 seconds of sleep. Launching sooner could meet
		// the old instance.
		for (int attempt = 0; attempt < 2000 && be_roster->IsRunning(kSignature); attempt++)
			snooze(5000);
		ASSERT_FALSE(be_roster->IsRunning(kSignature));
		ASSERT_EQ(be_roster->Launch(kSignature), B_OK);
		// A successful launch says nothing about the window yet, so this waits for it in the same
		// way before letting the session settle.
		for (int attempt = 0; attempt < 2000 && !ShowsWindowOf(kSignature); attempt++)
			snooze(5000);
		ASSERT_TRUE(ShowsWindowOf(kSignature));
		ASSERT_TRUE(WaitIdle());
	}

	// ASSERT macros work only in functions returning void, so a failure is recorded with EXPECT
	// here and callers have to check the pointer before they read pixels.
	std::unique_ptr<BBitmap> Shot()
	{
		EXPECT_TRUE(WaitIdle());
		std::unique_ptr<BBitmap> shot(Screenshot());
		EXPECT_TRUE(shot);
		return shot;
	}

	void SetBackground(int32 mode, uint32 workspaces, BPoint offset = BPoint())
	{
		// A fresh message holds just this entry, so a background from an earlier case is not
		// carried along.
		BMessage message;
		BackgroundEntry entry;
		entry.path = kPicture;
		entry.mode = mode;
		entry.workspaces = workspaces;
		entry.offset = offset;
		ASSERT_EQ(AddBackgroundEntry(&message, entry), B_OK);
		ASSERT_EQ(WriteBackgroundAttribute(message), B_OK);
	}

	// Where Tracker puts the desktop's icons, by the same layout.
	std::vector<PlacedIcon> Icons()
	{
		// Only the positions are used by the tests, so a default look without icons of its own
		// will do.
		return PlaceIcons(ReadDesktopEntries("/boot/home/Desktop", TrackerLook()), fScreen,
			*be_plain_font);
	}

	// Declared before fSession and so destroyed after it: the boot tree outlasts the session
	// object.
	TempBootRoot fRoot;
	SessionProcess fSession;
	BRect fScreen;
};

// A click of the first button, as the mouse gives it.
void
Click(BPoint where)
{
	// The first event has the button down, the second has none down; without the second the button
	// would stay pressed.
	for (int32 buttons : { 1, 0 }) {
		BMessage request(kit::protocol::kInjectMouse);
		request.AddPoint(kit::protocol::kFieldWhere, where);
		request.AddInt32(kit::protocol::kFieldButtons, buttons);
		EXPECT_EQ(kit::ServerLink::Default().Request(request, NULL), B_OK);
	}
}

struct Pixel {
	int32 x;
	int32 y;
	uint32 color;	// 0xffffffff: the workspace's desktop colour
};

// Cannot clash with a picture's colour, since those are 0xRRGGBB with a zero top byte.
const uint32 kPlain = 0xffffffff;

}	// namespace

// Looks at the first icon before and after the change: its middle must not be red nor its label
// green at first, or the later checks would prove nothing.
TEST_F(TrackerDesktopTest, ARestartedTrackerShowsTheResourcesItWasGiven)
{
	std::vector<PlacedIcon> icons = Icons();
	ASSERT_FALSE(icons.empty());
	const PlacedIcon& home = icons[0];
	BPoint centre(home.icon.left + 16, home.icon.top + 16);
	// Large icons hold palette indexes, so the expected pixel is converted back from the index of
	// red instead of being written as 0xff0000.
	uint8 red = kit::IndexForColor(255, 0, 0);
	uint32 redPixel = kit::PixelForIndex(red) & 0xffffff;
	// Text edges blend with what lies below, so one nearly green pixel anywhere in the label box
	// is enough: 0x20e020 counts, 0x80ff80 does not.
	auto greenText = [&](const BBitmap* shot) {
		for (int32 y = (int32)home.labelBox.top; y <= (int32)home.labelBox.bottom; y++) {
			for (int32 x = (int32)home.labelBox.left; x <= (int32)home.labelBox.right; x++) {
				uint32 p = PixelAt(shot, x, y);
				if ((p >> 16) < 0x60 && ((p >> 8) & 0xff) > 0xc0 && (p & 0xff) < 0x60)
					return true;
			}
		}
		return false;
	};

	std::unique_ptr<BBitmap> before = Shot();
	ASSERT_TRUE(before);
	EXPECT_NE(PixelAt(before.get(), centre.x, centre.y), redPixel);
	EXPECT_FALSE(greenText(before.get()));

	{
		// As applying a theme does: its resources merged into the executable.
		BFile file(kExecutable, B_READ_WRITE);
		// Destroyed at the end of this block, before the file it uses, and writes its changes
		// then. The block has to end before Tracker is started again.
		BResources resources;
		ASSERT_EQ(resources.SetTo(&file), B_OK);
		rgb_color green = make_color(0, 255, 0, 255);
		ASSERT_EQ(resources.AddResource(B_RGB_COLOR_TYPE, kLabelColorID, &green, sizeof(green),
			kLabelColorName), B_OK);
		// One palette index for each pixel of a 32x32 icon, 1024 bytes in all.
		std::vector<uint8> icon(32 * 32, red);
		ASSERT_EQ(resources.AddResource(B_LARGE_ICON_TYPE, kHomeIconID, icon.data(),
			icon.size(), kHomeIconName), B_OK);
	}
	RestartTracker();

	std::unique_ptr<BBitmap> after = Shot();
	ASSERT_TRUE(after);
	for (BPoint corner : { home.icon.LeftTop(), home.icon.RightBottom(), centre })
		EXPECT_EQ(PixelAt(after.get(), corner.x, corner.y), redPixel);
	EXPECT_TRUE(greenText(after.get()));
}

// The numbers hold for a 1024x768 screen. Centred, the picture starts at (1024 - 64) / 2 = 480 and
// (768 - 48) / 2 = 360. Scaled, each of its pixels becomes a 16x16 block, so the red one covers
// 1008 to 1023 and 752 to 767. Tiled, 640, 480 starts the eleventh tile both ways, and 704, 528
// the one after it.
TEST_F(TrackerDesktopTest, TheBackgroundShowsInItsModeOnTheWorkspacesOfItsMask)
{
	fRoot.WriteFile("/boot/home/config/backgrounds/.keep", "");
	ASSERT_TRUE(WritePng(fRoot.HostPath(kPicture), kWidth, kHeight, [](int32 x, int32 y) {
		if (x == 0 && y == 0)
			return 0xff000000 | kGreen;
		if (x == kWidth - 1 && y == kHeight - 1)
			return 0xff000000 | kRed;
		return 0xff000000 | kBlue;
	}));
	uint32 plain = Rgb(BScreen().DesktopColor(0));
	struct Case {
		const char* name;
		int32 mode;
		BPoint offset;
		std::vector<Pixel> pixels;
	};
	// Clear of the icons in the left column and of the Deskbar at the
	// right top.
	const Case cases[] = {
		{ "at the offset", 0, BPoint(400, 300), {
			{ 400, 300, kGreen }, { 463, 347, kRed }, { 430, 320, kBlue },
			{ 399, 300, kPlain }, { 464, 347, kPlain }, { 463, 348, kPlain } } },
		{ "centred", 1, BPoint(400, 300), {
			{ 480, 360, kGreen }, { 543, 407, kRed }, { 479, 360, kPlain }, { 544, 407, kPlain },
			{ 400, 300, kPlain } } },
		{ "scaled", 2, BPoint(), {
			{ 300, 300, kBlue }, { 1023, 767, kRed }, { 1018, 762, kRed }, { 1023, 200, kBlue } } },
		{ "tiled", 3, BPoint(), {
			{ 640, 480, kGreen }, { 703, 527, kRed }, { 704, 528, kGreen }, { 1023, 767, kRed },
			{ 650, 490, kBlue } } },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// A mask of 1 is bit 0, the workspace whose colour was read into `plain`.
		SetBackground(c.mode, 1, c.offset);
		RestartTracker();
		std::unique_ptr<BBitmap> shot = Shot();
		ASSERT_TRUE(shot);
		for (const Pixel& p : c.pixels) {
			EXPECT_EQ(PixelAt(shot.get(), p.x, p.y), p.color == kPlain ? plain : p.color)
				<< "at " << p.x << ", " << p.y;
		}
	}

	// On workspace 1 only: workspace 0 shows its colour, and switching
	// shows the picture without a restart.
	SetBackground(2, 1u << 1);
	RestartTracker();
	std::unique_ptr<BBitmap> first = Shot();
	ASSERT_TRUE(first);
	EXPECT_EQ(PixelAt(first.get(), 500, 400), plain);
	activate_workspace(1);
	std::unique_ptr<BBitmap> second = Shot();
	ASSERT_TRUE(second);
	EXPECT_EQ(PixelAt(second.get(), 500, 400), kBlue);
	// Bit 2 is not in the mask either, so the picture has to go again and leave this workspace's
	// own colour.
	activate_workspace(2);
	std::unique_ptr<BBitmap> third = Shot();
	ASSERT_TRUE(third);
	EXPECT_EQ(PixelAt(third.get(), 500, 400), Rgb(BScreen().DesktopColor(2)));

	// A new colour for the workspace shows at once.
	rgb_color changed = make_color(200, 10, 90);
	// Workspace 2 is the one on screen, so the change must be visible without a switch or a
	// restart.
	BScreen().SetDesktopColor(changed, 2, false);
	std::unique_ptr<BBitmap> recoloured = Shot();
	ASSERT_TRUE(recoloured);
	EXPECT_EQ(PixelAt(recoloured.get(), 500, 400), Rgb(changed));
}

TEST_F(TrackerDesktopTest, AClickSelectsTheIconUnderItAndAClickElsewhereNothing)
{
	std::vector<PlacedIcon> icons = Icons();
	ASSERT_GE(icons.size(), 2u);
	TrackerLook look = ReadTrackerLook(fRoot.HostPath(kExecutable).c_str());
	uint32 selected = Rgb(look.selectedLabelBackground);
	// Takes a new screenshot at each call, so it sees the latest click. It compares two opposite
	// corners of the label box, where the background should show and not the text.
	auto boxShown = [&](const PlacedIcon& icon) {
		std::unique_ptr<BBitmap> shot = Shot();
		return shot && PixelAt(shot.get(), icon.labelBox.left, icon.labelBox.top) == selected
			&& PixelAt(shot.get(), icon.labelBox.right, icon.labelBox.bottom) == selected;
	};
	EXPECT_FALSE(boxShown(icons[1]));
	// The middle of a 32x32 icon; the next click goes into a label box instead, as both parts have
	// to select. Each new selection must also end the one before.
	Click(BPoint(icons[1].icon.left + 16, icons[1].icon.top + 16));
	EXPECT_TRUE(boxShown(icons[1]));
	EXPECT_FALSE(boxShown(icons[0]));
	Click(BPoint(icons[0].labelBox.left + 2, icons[0].labelBox.top + 2));
	EXPECT_TRUE(boxShown(icons[0]));
	EXPECT_FALSE(boxShown(icons[1]));
	// Bare desktop, clear of the icons in the left column.
	Click(BPoint(600, 500));
	EXPECT_FALSE(boxShown(icons[0]));
}

TEST_F(TrackerDesktopTest, TheDesktopWindowCoversTheScreenBeneathAllOthersOnEveryWorkspace)
{
	BMessage windows;
	ASSERT_EQ(kit::ServerLink::Default().Request(BMessage(kit::protocol::kGetWindows), &windows),
		B_OK);
	int32 found = 0;
	const char* app;
	// The reply holds one value per window in each field, so the same index i reads the
	// application, frame, layer and mask of one window. The loop ends at the first index without
	// an application.
	for (int32 i = 0; windows.FindString(kit::protocol::kFieldApp, i, &app) == B_OK; i++) {
		if (strcasecmp(app, kSignature) != 0)
			continue;
		found++;
		BRect frame;
		ASSERT_EQ(windows.FindRect(kit::protocol::kFieldWindowFrame, i, &frame), B_OK);
		EXPECT_EQ(frame, fScreen);
		EXPECT_EQ(windows.GetInt32(kit::protocol::kFieldLayer, i, -1),
			kit::protocol::kLayerDesktop);
		// Starts at 0 so that a missing mask fails the check below.
		uint32 workspaces = 0;
		windows.FindUInt32(kit::protocol::kFieldWorkspaceMask, i, &workspaces);
		EXPECT_EQ(workspaces, 0xffffffffu);
	}
	// Without this count the test would pass when no window of Tracker is listed at all.
	EXPECT_EQ(found, 1);
}
