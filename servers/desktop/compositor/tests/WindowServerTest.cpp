// The desktop server's windows end to end: a headless server, clients that
// speak the window protocol, screenshots checked pixel by pixel, and input
// injected as desktopctl does.

#include <AppDefs.h>
#include <Bitmap.h>
#include <Screen.h>

#include <ServerLink.h>
#include <ServerProtocol.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../../decor/Decor.h"
#include "DesktopServerProcess.h"
#include "RunProgram.h"
#include "TempBootRoot.h"
#include "WindowClient.h"

using namespace kit::protocol;

namespace {

// What an untouched server draws, in the 0xrrggbb form that Pixel returns.
const uint32 kDefaultTab = 0xffcb00;
const uint32 kDefaultDesktop = 0x336698;

// Each test gets a server of its own. fControl is the connection for injected input, screenshots
// and queries, while the windows belong to clients that the tests create as locals. fRoot is
// declared before fServer, so it exists before the server does and is destroyed after it.
class WindowServerTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fServer.Start()) << fServer.Log();
		fControl = std::make_unique<WindowClient>();
		ASSERT_TRUE(fControl->IsConnected());
	}

	void TearDown() override
	{
		// The test's own clients were locals and are already gone. The connections left in this
		// process are dropped before Stop, whose result must be 0.
		kit::ServerLink::Default().Disconnect();
		fControl.reset();
		// A clean end: no crash, and nothing a sanitizer reports.
		std::string log = fServer.Log();
		EXPECT_EQ(fServer.Stop(), 0) << log;
		if (HasFailure())
			printf("server log:\n%s\n", log.c_str());
	}

	// The screen pixel as 0xrrggbb, after every window has drawn.
	uint32 Pixel(int32 x, int32 y, bool cursor = false)
	{
		// Damage is sent without a reply, so idling is what orders it before the picture: a
		// client's sync answer follows its damage on the same socket.
		WaitIdle();
		BMessage request(kGetScreenPicture);
		// With inclusive edges this rectangle is exactly one pixel, hence the four bytes expected
		// below.
		request.AddRect(kFieldWindowFrame, BRect(x, y, x, y));
		request.AddBool(kFieldCursor, cursor);
		BMessage reply;
		EXPECT_EQ(fControl->Request(request, &reply), B_OK);
		const void* bits;
		ssize_t size;
		// Real results are masked to 24 bits, so 0xdeadbeef can't be mistaken for a colour.
		if (reply.FindData(kFieldBits, B_RAW_TYPE, &bits, &size) != B_OK || size != 4)
			return 0xdeadbeef;
		return *(const uint32*)bits & 0xffffff;
	}

	void WaitIdle()
	{
		BMessage request(kWaitIdle);
		// Two seconds, in microseconds, is less than the ten that Request waits, so a server that
		// gives up can still report its own status.
		request.AddInt64(kFieldTimeout, 2000000);
		EXPECT_EQ(fControl->Request(request), B_OK);
	}

	void Mouse(int32 x, int32 y, int32 buttons)
	{
		BMessage request(kInjectMouse);
		request.AddPoint(kFieldWhere, BPoint(x, y));
		request.AddInt32(kFieldButtons, buttons);
		ASSERT_EQ(fControl->Request(request), B_OK);
	}

	void Click(int32 x, int32 y, int32 buttons = 1)
	{
		// The pointer is moved there with no button first, so the press that follows is a change
		// of buttons only.
		Mouse(x, y, 0);
		Mouse(x, y, buttons);
		Mouse(x, y, 0);
	}

	void Key(int32 key, const char* bytes)
	{
		BMessage request(kInjectKey);
		request.AddInt32(kFieldKey, key);
		request.AddString(kFieldBytes, bytes);
		request.AddBool(kFieldDown, true);
		ASSERT_EQ(fControl->Request(request), B_OK);
	}

	BMessage Windows()
	{
		BMessage reply;
		EXPECT_EQ(fControl->Request(BMessage(kGetWindows), &reply), B_OK);
		return reply;
	}

	BRect FrameOf(int32 window)
	{
		BMessage windows = Windows();
		int32 id;
		// The reply holds parallel arrays: index i of each field describes the same window. If the
		// id isn't listed, the result is an empty BRect, which equals no real frame.
		for (int32 i = 0; windows.FindInt32(kFieldWindow, i, &id) == B_OK; i++) {
			BRect frame;
			if (id == window && windows.FindRect(kFieldWindowFrame, i, &frame) == B_OK)
				return frame;
		}
		return BRect();
	}

	// Where the current decor puts a titled window's parts (an empty title).
	DecorLayout LayoutOf(BRect frame, int32 decor = 0, uint32 flags = 0)
	{
		DecorParameters setup;
		// BRect includes its right and bottom edges, the decor's box doesn't: 100 to 299 becomes
		// 100 to 300.
		setup.content = MakeBox(frame.left, frame.top, frame.right + 1, frame.bottom + 1);
		setup.flags = flags;
		DecorLayout layout;
		Decor::ForNumber(decor).Layout(setup, &layout);
		return layout;
	}

	static WindowClient::WindowSetup Setup(BRect frame, uint32 color)
	{
		WindowClient::WindowSetup setup;
		setup.frame = frame;
		setup.color = color;
		return setup;
	}

	TempBootRoot fRoot;
	DesktopServerProcess fServer;
	std::unique_ptr<WindowClient> fControl;
};

TEST_F(WindowServerTest, ShownWindowWithItsDecorAndDamage)
{
	WindowClient client;
	BRect frame(100, 100, 299, 199);
	int32 window = client.CreateWindow(Setup(frame, 0xcc0000));
	ASSERT_GT(window, 0);
	DecorLayout layout = LayoutOf(frame);

	EXPECT_EQ(Pixel(150, 150), 0xcc0000u);
	EXPECT_EQ(Pixel(layout.tab.x1 + 3, layout.tab.y1 + 3), kDefaultTab);
	EXPECT_EQ(Pixel(10, 10), kDefaultDesktop);

	// New pixels show where the client says it drew, and only there.
	client.Pixels(window)->Fill(0x0000cc);
	// The rectangle is in window coordinates: 0 to 9 is 100 to 109 on the screen. So (105, 105)
	// turns blue while (150, 150) stays red, although the shared memory is blue throughout.
	BMessage damage(kWindowDamage);
	damage.AddInt32(kFieldWindow, window);
	damage.AddRect(kFieldRect, BRect(0, 0, 9, 9));
	client.Send(damage);
	EXPECT_EQ(Pixel(105, 105), 0x0000ccu);
	EXPECT_EQ(Pixel(150, 150), 0xcc0000u);

	BMessage windows = Windows();
	EXPECT_EQ(windows.GetInt32(kFieldWindow, 0, -1), window);
	EXPECT_EQ(windows.GetBool(kFieldHidden, 0, true), false);
	EXPECT_EQ(windows.GetInt32(kFieldLayer, 0, -1), kLayerNormal);
	EXPECT_EQ(FrameOf(window), frame);
	EXPECT_EQ(windows.GetInt32(kFieldActive, -1), window);

	BMessage hide(kShowWindow);
	hide.AddInt32(kFieldWindow, window);
	hide.AddBool(kFieldHidden, true);
	ASSERT_EQ(client.Request(hide), B_OK);
	EXPECT_EQ(Pixel(150, 150), kDefaultDesktop);
}

TEST_F(WindowServerTest, ColoursAndDecorRedrawEveryWindow)
{
	WindowClient client;
	BRect frame(100, 100, 399, 199);
	ASSERT_GT(client.CreateWindow(Setup(frame, 0xffffff)), 0);

	BMessage colors(kSetWindowColors);
	colors.AddColor(kWindowColors[kActiveTab].name, make_color(0, 160, 0));
	ASSERT_EQ(fControl->Request(colors), B_OK);

	// Where each look's tab is: the pixel near the window's right end on
	// the tab's row has the tab colour only in the looks whose tab reaches
	// it.
	struct {
		int32 decor;
		bool tabAtRightEnd;
	} cases[] = { { 0, false }, { 1, true }, { 2, true }, { 3, false } };
	for (const auto& c : cases) {
		BMessage decor(kSetDecor);
		decor.AddInt32(kFieldDecor, c.decor);
		ASSERT_EQ(fControl->Request(decor), B_OK);
		DecorLayout layout = LayoutOf(frame, c.decor);
		int32 row = layout.tab.y1 + 4;
		// The first probe, just inside the title, shows that the new colour was taken up in each
		// decor. The second, three pixels in from the outer right edge, is compared as a bool
		// because the table says only whether the tab reaches there, not what else is drawn.
		EXPECT_EQ(Pixel(layout.title.x1 + 1, row), 0x00a000u) << c.decor;
		EXPECT_EQ(Pixel(layout.outer.x2 - 3, row + 4) == 0x00a000u, c.tabAtRightEnd) << c.decor;
	}
}

TEST_F(WindowServerTest, WindowOnAnotherWorkspaceIsAbsent)
{
	WindowClient client;
	WindowClient::WindowSetup setup = Setup(BRect(100, 100, 199, 199), 0x00cc00);
	// Workspaces are bits in the mask and count from 0: bit 1 is the workspace that index 1
	// activates below. The server starts on another one, so the window is absent at first.
	setup.workspaces = 1u << 1;
	ASSERT_GT(client.CreateWindow(setup), 0);
	EXPECT_EQ(Pixel(150, 150), kDefaultDesktop);

	BMessage activate(kActivateWorkspace);
	activate.AddInt32(kFieldWorkspace, 1);
	ASSERT_EQ(fControl->Request(activate), B_OK);
	EXPECT_EQ(Pixel(150, 150), 0x00cc00u);
}

TEST_F(WindowServerTest, MouseInWindowCoordinatesWithClicksAndTransit)
{
	WindowClient client;
	int32 window = client.CreateWindow(Setup(BRect(100, 100, 299, 199), 0xffffff));
	ASSERT_GT(window, 0);
	client.DropEvents();

	// Starting outside the window makes the next move an entry. Positions are relative to the
	// window's left top: (120, 130) less (100, 100) is (20, 30).
	Mouse(50, 50, 0);
	Mouse(120, 130, 0);
	BMessage event;
	ASSERT_TRUE(client.WaitForEvent(B_MOUSE_MOVED, window, &event));
	EXPECT_EQ(event.GetInt32("be:transit", -1), 0) << "entered";
	EXPECT_EQ(event.GetPoint(kFieldWhere, BPoint()), BPoint(20, 30));

	Click(120, 130);
	ASSERT_TRUE(client.WaitForEvent(B_MOUSE_DOWN, window, &event));
	EXPECT_EQ(event.GetPoint(kFieldWhere, BPoint()), BPoint(20, 30));
	EXPECT_EQ(event.GetInt32(kFieldButtons, 0), 1);
	EXPECT_EQ(event.GetInt32("clicks", 0), 1);
	ASSERT_TRUE(client.WaitForEvent(B_MOUSE_UP, window, &event));
	// A second press of the same button at the same place, soon after the first, raises the count
	// to 2. This must follow Click closely, or the presses no longer make a pair.
	Mouse(120, 130, 1);
	ASSERT_TRUE(client.WaitForEvent(B_MOUSE_DOWN, window, &event));
	EXPECT_EQ(event.GetInt32("clicks", 0), 2) << "a double click";
	Mouse(120, 130, 0);

	Click(121, 131, 2);
	ASSERT_TRUE(client.WaitForEvent(B_MOUSE_DOWN, window, &event));
	EXPECT_EQ(event.GetInt32(kFieldButtons, 0), 2) << "the secondary button";
	EXPECT_EQ(event.GetInt32("clicks", 0), 1) << "another button starts again";

	BMessage wheel(kInjectMouse);
	// The wheel turns at the pointer's present place with no button down, so the delta is the only
	// news in this request.
	wheel.AddPoint(kFieldWhere, BPoint(121, 131));
	wheel.AddInt32(kFieldButtons, 0);
	wheel.AddFloat(kFieldWheelY, 3);
	ASSERT_EQ(fControl->Request(wheel), B_OK);
	ASSERT_TRUE(client.WaitForEvent(B_MOUSE_WHEEL_CHANGED, window, &event));
	EXPECT_EQ(event.GetFloat("be:wheel_delta_y", 0), 3);

	// WaitForEvent discards what it skips, so the earlier moves are gone by now and the first one
	// found is the exit.
	Mouse(400, 400, 0);
	ASSERT_TRUE(client.WaitForEvent(B_MOUSE_MOVED, window, &event));
	EXPECT_EQ(event.GetInt32("be:transit", -1), 2) << "exited";
}

TEST_F(WindowServerTest, ClickActivatesAndRaises)
{
	WindowClient client;
	// The frames overlap from 200 to 299 in both directions, so the colour at (250, 250) tells
	// which window is on top. The later window starts in front.
	int32 back = client.CreateWindow(Setup(BRect(200, 100, 399, 299), 0xaa0000));
	BRect frontFrame(100, 200, 299, 399);
	int32 front = client.CreateWindow(Setup(frontFrame, 0x0000aa));
	ASSERT_GT(front, 0);
	EXPECT_EQ(Pixel(250, 250), 0x0000aau);
	EXPECT_EQ(Windows().GetInt32(kFieldActive, -1), front);
	client.DropEvents();

	// This point lies in the back window only, so the click can't land on the front one.
	Click(350, 150);
	BMessage event;
	ASSERT_TRUE(client.WaitForEvent(B_WINDOW_ACTIVATED, front, &event));
	EXPECT_FALSE(event.GetBool(kFieldActive, true));
	client.DropEvents();
	EXPECT_EQ(Pixel(250, 250), 0xaa0000u);
	EXPECT_EQ(Windows().GetInt32(kFieldActive, -1), back);

	// The inactive window's tab is the greyer one.
	DecorLayout layout = LayoutOf(frontFrame);
	rgb_color inactive = InactiveTabColor(make_color(0xff, 0xcb, 0));
	// The rgb_color is packed in the 0xrrggbb order that Pixel returns.
	EXPECT_EQ(Pixel(layout.tab.x1 + 3, layout.tab.y1 + 3),
		(uint32)((inactive.red << 16) | (inactive.green << 8) | inactive.blue));

	// Key names no window, so the server has to choose the receiver; waiting with -1 accepts an
	// event for either window and lets the id be checked.
	Key(0x3c, "a");
	ASSERT_TRUE(client.WaitForEvent(B_KEY_DOWN, -1, &event));
	EXPECT_EQ(event.GetInt32(kFieldWindow, -1), back) << "keys go to the active window";
	EXPECT_EQ(event.GetInt32(kFieldKey, 0), 0x3c);
	EXPECT_STREQ(event.GetString(kFieldBytes, ""), "a");
}

TEST_F(WindowServerTest, TabDragMovesOnlyMovableWindows)
{
	struct {
		uint32 flags;
		bool moves;
	} cases[] = { { 0, true }, { kWindowNotMovable, false } };
	for (const auto& c : cases) {
		// Each case has its own client, whose end at the bottom of the loop takes its window
		// along, so the second case starts with a clear screen.
		WindowClient client;
		BRect frame(100, 100, 299, 199);
		WindowClient::WindowSetup setup = Setup(frame, 0xffffff);
		setup.flags = c.flags;
		int32 window = client.CreateWindow(setup);
		ASSERT_GT(window, 0);
		DecorLayout layout = LayoutOf(frame, 0, c.flags);
		int32 x = layout.title.x1 + 2;
		int32 y = layout.tab.y1 + 4;
		Mouse(x, y, 0);
		Mouse(x, y, 1);
		// Two steps with the button held show that the offset counts from the press and isn't
		// summed: the window ends up moved by (40, 60), not by (70, 110).
		Mouse(x + 30, y + 50, 1);
		Mouse(x + 40, y + 60, 1);
		Mouse(x + 40, y + 60, 0);
		WaitIdle();
		BRect expected = c.moves ? frame.OffsetByCopy(40, 60) : frame;
		EXPECT_EQ(FrameOf(window), expected) << c.flags;
		// The window hears of each step; the last is where it is now.
		BMessage event;
		// The value (-1, -1) stands for no move heard of, which is what the window that can't be
		// moved must give. The loop ends once 300 ms pass without a further move.
		BPoint last(-1, -1);
		while (client.WaitForEvent(B_WINDOW_MOVED, window, &event, 300000))
			last = event.GetPoint(kFieldWhere, BPoint());
		EXPECT_EQ(last, c.moves ? BPoint(140, 160) : BPoint(-1, -1)) << c.flags;
	}
}

TEST_F(WindowServerTest, CloseBoxAsksTheWindowToQuit)
{
	WindowClient client;
	BRect frame(100, 100, 299, 199);
	int32 window = client.CreateWindow(Setup(frame, 0xffffff));
	ASSERT_GT(window, 0);
	DecorLayout layout = LayoutOf(frame);
	int32 x = (layout.close.x1 + layout.close.x2) / 2;
	int32 y = (layout.close.y1 + layout.close.y2) / 2;

	// Pressed, moved off and released: nothing.
	Mouse(x, y, 0);
	Mouse(x, y, 1);
	Mouse(x, y + 40, 1);
	Mouse(x, y + 40, 0);
	// Proving that nothing comes costs the whole timeout, so it is kept shorter than the default.
	EXPECT_FALSE(client.WaitForEvent(B_QUIT_REQUESTED, window, NULL, 300000));

	Click(x, y);
	EXPECT_TRUE(client.WaitForEvent(B_QUIT_REQUESTED, window));

	// A close request by title may come from a connection that doesn't own the window. It leads to
	// the same B_QUIT_REQUESTED as the close box, and the window itself is left to act on it. A
	// title that no window has is refused.
	BMessage close(kCloseWindow);
	close.AddString(kFieldTitle, "");
	ASSERT_EQ(fControl->Request(close), B_OK);
	EXPECT_TRUE(client.WaitForEvent(B_QUIT_REQUESTED, window));
	BMessage unknown(kCloseWindow);
	unknown.AddString(kFieldTitle, "No such window");
	EXPECT_EQ(fControl->Request(unknown), B_NAME_NOT_FOUND);
}

TEST_F(WindowServerTest, ModalWindowTakesItsApplicationsInput)
{
	WindowClient client;
	int32 main = client.CreateWindow(Setup(BRect(100, 100, 399, 399), 0xffffff));
	WindowClient::WindowSetup modalSetup = Setup(BRect(500, 100, 699, 199), 0xeeeeee);
	modalSetup.look = kLookModal;
	modalSetup.layer = kLayerModal;
	int32 modal = client.CreateWindow(modalSetup);
	ASSERT_GT(modal, 0);

	// Another application's window, in a process of its own.
	pid_t other = StartProgram({ BuildDir() + "/tests/window_stranger",
		"100", "500", "299", "599", "00aaaa" }, fRoot.HostPath("stranger.log"), true);
	ASSERT_GT(other, 0);
	int32 strangerWindow = -1;
	// The stranger starts on its own time, so its window is polled for: up to 400 tries with 5 ms
	// between them, at least two seconds before giving up.
	for (int attempt = 0; attempt < 400 && strangerWindow < 0; attempt++) {
		BMessage windows = Windows();
		const char* title;
		for (int32 i = 0; windows.FindString(kFieldTitle, i, &title) == B_OK; i++) {
			if (strcmp(title, "Stranger") == 0)
				strangerWindow = windows.GetInt32(kFieldWindow, i, -1);
		}
		if (strangerWindow < 0)
			snooze(5000);
	}
	ASSERT_GT(strangerWindow, 0) << ReadHostFile(fRoot.HostPath("stranger.log"));
	client.DropEvents();

	// The click is inside the main window, yet both the key and the activation must go to the
	// modal one of the same application.
	Click(200, 200);
	Key(0x3c, "a");
	BMessage event;
	ASSERT_TRUE(client.WaitForEvent(B_KEY_DOWN, -1, &event));
	EXPECT_EQ(event.GetInt32(kFieldWindow, -1), modal);
	client.DropEvents();
	EXPECT_EQ(Windows().GetInt32(kFieldActive, -1), modal);

	// (200, 550) is inside the stranger's frame, 100 to 299 by 500 to 599. The click after it
	// returns to the main window, and again the modal one becomes active in its place.
	Click(200, 550);
	EXPECT_EQ(Windows().GetInt32(kFieldActive, -1), strangerWindow)
		<< "other applications are not blocked";
	Click(200, 200);
	EXPECT_EQ(Windows().GetInt32(kFieldActive, -1), modal);
	// Drains the queue until 200 ms pass without an event; nothing since the last DropEvents may
	// have been meant for the main window.
	while (client.NextEvent(&event, 200000))
		EXPECT_NE(event.GetInt32(kFieldWindow, -1), main) << (char*)&event.what;

	// The stranger runs for as long as its connection does, so it is killed here and then waited
	// for, which leaves no zombie.
	kill(other, SIGKILL);
	waitpid(other, NULL, 0);
}

TEST_F(WindowServerTest, WaitIdleWaitsForEveryWindowsAnswer)
{
	WindowClient client;
	int32 window = client.CreateWindow(Setup(BRect(100, 100, 199, 199), 0x111111));
	ASSERT_GT(window, 0);
	client.SetAnswersSync(false);

	BMessage request(kWaitIdle);
	request.AddInt64(kFieldTimeout, 300000);
	// The client holds its sync answer back, so the server's own 300 ms run out. The timeout comes
	// as a status in the reply, well before Request would give up.
	EXPECT_EQ(fControl->Request(request), B_TIMED_OUT);

	// The client draws, reports, answers: the answer comes after the picture.
	request.ReplaceInt64(kFieldTimeout, 5000000);
	// Sent without waiting, since this thread must go on to play the client's part. The serial
	// that Request would add is put in by hand; 999 is far above those fControl has reached, so
	// the reply can't be taken for that of another request.
	fControl->Send([&] {
		BMessage copy(request);
		copy.AddInt64(kFieldSerial, 999);
		return copy;
	}());
	BMessage ignored;
	client.NextEvent(&ignored, 200000);
	client.Pixels(window)->Fill(0x222222);
	BMessage damage(kWindowDamage);
	damage.AddInt32(kFieldWindow, window);
	damage.AddRect(kFieldRect, BRect(0, 0, 99, 99));
	// The damage goes out before the held answers on the same connection, so the server learns of
	// the new pixels before it can count the window as idle.
	client.Send(damage);
	client.AnswerHeldSyncs();
	// Needed before Pixel, whose WaitIdle sends a new sync request that would otherwise be held
	// and time out.
	client.SetAnswersSync(true);
	EXPECT_EQ(Pixel(150, 150), 0x222222u);
}

TEST_F(WindowServerTest, WindowsGoWithTheirConnection)
{
	{
		WindowClient client;
		ASSERT_GT(client.CreateWindow(Setup(BRect(100, 100, 199, 199), 0x123456)), 0);
		EXPECT_EQ(Pixel(150, 150), 0x123456u);
	}
	// Leaving the scope destroyed the client and closed its socket; no request asked for the
	// window to go.
	EXPECT_EQ(Pixel(150, 150), kDefaultDesktop);
	EXPECT_FALSE(Windows().HasInt32(kFieldWindow));
}

TEST_F(WindowServerTest, RefusedRequests)
{
	WindowClient owner;
	WindowClient other;
	int32 window = owner.CreateWindow(Setup(BRect(100, 100, 199, 199), 0));
	ASSERT_GT(window, 0);

	BMessage title(kSetWindowTitle);
	title.AddInt32(kFieldWindow, window);
	title.AddString(kFieldTitle, "Taken over");
	// A window answers only to the connection that made it; knowing its id isn't enough to change
	// the title.
	EXPECT_EQ(other.Request(title), B_NOT_ALLOWED);

	// A buffer that its maker could shrink, or none at all.
	int unsealed = memfd_create("unsealed", MFD_CLOEXEC);
	// The file has the full 40000 bytes that the fields below describe, so the absent seal is the
	// only reason to refuse it.
	ASSERT_EQ(ftruncate(unsealed, 100 * 100 * 4), 0);
	BMessage buffer(kSetWindowBuffer);
	buffer.AddInt32(kFieldWindow, window);
	buffer.AddBool(kFieldBuffer, true);
	buffer.AddInt32(kFieldWidth, 100);
	buffer.AddInt32(kFieldHeight, 100);
	buffer.AddInt32(kFieldBytesPerRow, 400);
	EXPECT_EQ(owner.Request(buffer, NULL, unsealed), B_BAD_VALUE);
	// Without a descriptor argument Request passes -1, so the message announces a buffer that
	// doesn't come with it.
	EXPECT_EQ(owner.Request(buffer), B_BAD_VALUE);
	close(unsealed);

	BMessage create(kCreateWindow);
	create.AddInt32(kFieldTarget, 1);
	// Right and bottom are less than left and top, so the frame is invalid.
	create.AddRect(kFieldWindowFrame, BRect(10, 10, 5, 5));
	EXPECT_EQ(owner.Request(create), B_BAD_VALUE);
	// The window was created in colour 0, which differs from the desktop's, so black here means
	// that the first buffer is still shown.
	EXPECT_EQ(Pixel(150, 150), 0u) << "the window is unharmed";
}

TEST_F(WindowServerTest, CursorOnlyWhenAsked)
{
	Mouse(300, 300, 0);
	// The cursor's pixel at the pointer's position is black, which the desktop colour can't be
	// confused with.
	EXPECT_EQ(Pixel(300, 300, true), 0x000000u);
	EXPECT_EQ(Pixel(300, 300, false), kDefaultDesktop);
}

uint32
BitmapPixel(const BBitmap* bitmap, int32 x, int32 y)
{
	// Rows are stepped in bytes, as BytesPerRow may include padding; only within a row is the
	// index in four-byte pixels.
	const uint8* row = (const uint8*)bitmap->Bits() + y * bitmap->BytesPerRow();
	return ((const uint32*)row)[x] & 0xffffff;
}

TEST_F(WindowServerTest, ScreenBitmapWithTheCursorOnlyWhenAsked)
{
	WindowClient client;
	ASSERT_GT(client.CreateWindow(Setup(BRect(100, 100, 199, 199), 0xcc0000)), 0);
	Mouse(300, 300, 0);
	// The pictures below come through BScreen and not through Pixel, so the wait for drawing has
	// to be made here.
	WaitIdle();

	BScreen screen;
	struct {
		bool cursor;
		uint32 atPointer;
	} cases[] = { { true, 0x000000 }, { false, kDefaultDesktop } };
	for (const auto& c : cases) {
		BBitmap* shot = NULL;
		ASSERT_EQ(screen.GetBitmap(&shot, c.cursor), B_OK);
		ASSERT_NE(shot, nullptr);
		// The headless screen is 1024 by 768; Bounds gives the last pixel, not the size.
		EXPECT_EQ(shot->Bounds(), BRect(0, 0, 1023, 767));
		EXPECT_EQ(shot->ColorSpace(), B_RGB32);
		EXPECT_EQ(BitmapPixel(shot, 150, 150), 0xcc0000u);
		EXPECT_EQ(BitmapPixel(shot, 300, 300), c.atPointer) << c.cursor;
		// GetBitmap hands over a new bitmap each time, and the caller deletes it.
		delete shot;
	}

	// The part's own origin is (0, 0): its pixel (0, 0) is (150, 150) on the screen, inside the
	// window, and (100, 0) is (250, 150), beyond the window's right edge at 199.
	BRect part(150, 150, 349, 249);
	BBitmap* shot = NULL;
	ASSERT_EQ(screen.GetBitmap(&shot, false, &part), B_OK);
	EXPECT_EQ(shot->Bounds(), BRect(0, 0, 199, 99));
	EXPECT_EQ(BitmapPixel(shot, 0, 0), 0xcc0000u);
	EXPECT_EQ(BitmapPixel(shot, 100, 0), kDefaultDesktop);
	delete shot;

	// ReadBitmap fills a bitmap the caller owns. This one is smaller than the screen and takes its
	// left top part, so the coordinates are the same in both.
	BBitmap into(BRect(0, 0, 199, 199), B_RGB32);
	ASSERT_EQ(screen.ReadBitmap(&into, false), B_OK);
	EXPECT_EQ(BitmapPixel(&into, 150, 150), 0xcc0000u);
	EXPECT_EQ(BitmapPixel(&into, 10, 10), kDefaultDesktop);
}

TEST(ScreenBitmap, NoServerNoPicture)
{
	// A fresh root in which no server is started: GetBitmap must fail and leave the pointer NULL.
	// A NULL argument is reported as B_BAD_VALUE even so.
	TempBootRoot root;
	BBitmap* shot = NULL;
	EXPECT_NE(BScreen().GetBitmap(&shot), B_OK);
	EXPECT_EQ(shot, nullptr);
	EXPECT_EQ(BScreen().GetBitmap(NULL), B_BAD_VALUE);
}

}	// namespace
