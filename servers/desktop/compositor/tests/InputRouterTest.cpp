// Input routing against the window manager alone, with the time given:
// what counts as a double click, where a held button's events go, and how
// the decor's buttons and tab answer.

#include "../WindowManager.h"
#include "../../input/InputRouter.h"

#include <AppDefs.h>

#include <ServerProtocol.h>

#include <gtest/gtest.h>

#include <vector>

using namespace kit::protocol;

namespace {

// One message from the window manager, unpacked into the window it was addressed to and the event
// carried inside it.
struct Sent {
	int32 window;
	BMessage event;
};

class InputRouterTest : public testing::Test {
protected:
	InputRouterTest()
		:
		windows(640, 480, [this](int, const BMessage& message) {
			BMessage event;
			message.FindMessage(kFieldMessage, &event);
			sent.push_back({ message.GetInt32(kFieldWindow, -1), event });
		}),
		input(windows)
	{
	}

	// The window manager takes ownership and the pointer returned is only borrowed. Identifiers
	// count up from 1 within a test. The window is shown at once, since input is to reach it.
	ServerWindow* Add(BRect frame, uint32 flags = 0, team_id team = 1)
	{
		auto window = std::make_unique<ServerWindow>(nextID++, 1, team, 0);
		window->SetFrame(frame);
		window->SetFlags(flags);
		window->SetHidden(false);
		return windows.Add(std::move(window));
	}

	// The events of one code sent to one window, in order.
	std::vector<BMessage> Events(uint32 what, int32 window)
	{
		std::vector<BMessage> found;
		for (const Sent& entry : sent) {
			if (entry.event.what == what && entry.window == window)
				found.push_back(entry.event);
		}
		return found;
	}

	// A press and its release 1000 microseconds later at the same spot. The times are made up, so
	// no test has to sleep.
	void Click(int32 x, int32 y, bigtime_t when, int32 buttons = 1)
	{
		input.Mouse(x, y, buttons, when);
		input.Mouse(x, y, 0, when + 1000);
	}

	// Declared before the window manager, whose callback appends to it, so that it is constructed
	// earlier and destroyed later. The router likewise follows the manager it refers to.
	std::vector<Sent> sent;
	WindowManager windows;
	InputRouter input;
	int32 nextID = 1;
};

TEST_F(InputRouterTest, ClickCountNeedsTheSameButtonSoonAndNear)
{
	ServerWindow* window = Add(BRect(100, 100, 299, 299));
	ServerWindow* other = Add(BRect(400, 100, 499, 199));
	const bigtime_t second = 1000000;
	// Each press is measured against the one before it: the third comes 800000 microseconds after
	// the first but 400000 after the second, and still counts. The fourth is 1200000 late, the
	// fifth 8 pixels away, and the last differs only in its button.
	struct {
		int32 x, y;
		bigtime_t when;
		int32 buttons;
		int32 clicks;
	} presses[] = {
		{ 150, 150, 10 * second, 1, 1 },
		{ 152, 151, 10 * second + 400000, 1, 2 },
		{ 152, 151, 10 * second + 800000, 1, 3 },
		{ 152, 151, 12 * second, 1, 1 },	// too late
		{ 160, 151, 12 * second + 100000, 1, 1 },	// too far
		{ 160, 151, 12 * second + 200000, 2, 1 },	// another button
	};
	for (const auto& press : presses)
		Click(press.x, press.y, press.when, press.buttons);
	std::vector<BMessage> downs = Events(B_MOUSE_DOWN, window->ID());
	// Also guards the loop below, which uses one index for both lists.
	ASSERT_EQ(downs.size(), sizeof(presses) / sizeof(presses[0]));
	for (size_t i = 0; i < downs.size(); i++)
		EXPECT_EQ(downs[i].GetInt32("clicks", 0), presses[i].clicks) << i;

	// A press in another window starts again.
	Click(450, 150, 12 * second + 300000);
	Click(450, 150, 12 * second + 400000);
	std::vector<BMessage> otherDowns = Events(B_MOUSE_DOWN, other->ID());
	ASSERT_EQ(otherDowns.size(), 2u);
	EXPECT_EQ(otherDowns[0].GetInt32("clicks", 0), 1);
	EXPECT_EQ(otherDowns[1].GetInt32("clicks", 0), 2);
}

TEST_F(InputRouterTest, AHeldButtonKeepsTheMouseInItsWindow)
{
	ServerWindow* window = Add(BRect(100, 100, 199, 199));
	ServerWindow* beside = Add(BRect(300, 100, 399, 199));
	// A move without buttons comes first, so that the entering is reported before the press.
	input.Mouse(150, 150, 0, 1000);
	input.Mouse(150, 150, 1, 2000);
	input.Mouse(350, 150, 1, 3000);
	input.Mouse(350, 150, 0, 4000);

	// Entered, dragged outside while held, and left once released.
	std::vector<BMessage> moved = Events(B_MOUSE_MOVED, window->ID());
	ASSERT_EQ(moved.size(), 3u);
	EXPECT_EQ(moved[0].GetInt32("be:transit", -1), 0);
	EXPECT_EQ(moved[1].GetInt32("be:transit", -1), 3);
	// While the button is held, positions stay relative to the window that was pressed, even
	// outside it: 350 - 100 = 250 and 150 - 100 = 50.
	EXPECT_EQ(moved[1].GetPoint(kFieldWhere, BPoint()), BPoint(250, 50));
	EXPECT_EQ(moved[2].GetInt32("be:transit", -1), 2);
	ASSERT_EQ(Events(B_MOUSE_UP, window->ID()).size(), 1u);
	// The other window must not see a release whose press it never had, although the pointer is
	// over it by then.
	EXPECT_TRUE(Events(B_MOUSE_DOWN, beside->ID()).empty());
	EXPECT_TRUE(Events(B_MOUSE_UP, beside->ID()).empty());

	// Once released, the window under the pointer hears it came in.
	std::vector<BMessage> entered = Events(B_MOUSE_MOVED, beside->ID());
	ASSERT_EQ(entered.size(), 1u);
	EXPECT_EQ(entered[0].GetInt32("be:transit", -1), 0);
}

TEST_F(InputRouterTest, DecorButtonsActOnReleaseOverThem)
{
	ServerWindow* window = Add(BRect(100, 100, 299, 199));
	const DecorLayout& layout = window->Layout();
	int32 closeX = (layout.close.x1 + layout.close.x2) / 2;
	int32 closeY = (layout.close.y1 + layout.close.y2) / 2;
	int32 zoomX = (layout.zoom.x1 + layout.zoom.x2) / 2;

	// Off and back on before the release: it counts.
	input.Mouse(closeX, closeY, 1, 1000);
	// The pointer leaves the close button with the button still held. The press remains tied to
	// the close button, and only the place of the release decides.
	input.Mouse(closeX, closeY + 50, 1, 2000);
	input.Mouse(closeX, closeY, 1, 3000);
	input.Mouse(closeX, closeY, 0, 4000);
	EXPECT_EQ(Events(B_QUIT_REQUESTED, window->ID()).size(), 1u);

	// The close button's height serves for zoom as well, since both sit in the same tab.
	input.Mouse(zoomX, closeY, 1, 5000);
	input.Mouse(zoomX, closeY, 0, 6000);
	EXPECT_EQ(Events(B_ZOOM, window->ID()).size(), 1u);
	EXPECT_TRUE(Events(B_MOUSE_DOWN, window->ID()).empty()) << "the decor is not content";
}

TEST_F(InputRouterTest, OnlyThePrimaryButtonDragsTheTab)
{
	ServerWindow* window = Add(BRect(100, 100, 299, 199));
	// A point just inside the title, away from the buttons, so that the press lands on the tab
	// itself.
	int32 x = window->Layout().title.x1 + 2;
	int32 y = window->Layout().tab.y1 + 5;
	input.Mouse(x, y, 2, 1000);
	input.Mouse(x + 20, y + 20, 2, 2000);
	input.Mouse(x + 20, y + 20, 0, 3000);
	EXPECT_EQ(window->Frame(), BRect(100, 100, 299, 199));

	// Brings the pointer back with nothing held, so that the primary press begins where the first
	// drag did.
	input.Mouse(x, y, 0, 4000);
	input.Mouse(x, y, 1, 5000);
	// The whole frame moves by -150 both ways: 100 becomes -50, 299 becomes 149 and 199 becomes
	// 49, with the size unchanged.
	input.Mouse(x - 150, y - 150, 1, 6000);
	input.Mouse(x - 150, y - 150, 0, 7000);
	EXPECT_EQ(window->Frame(), BRect(-50, -50, 149, 49)) << "off the screen is allowed";
}

TEST_F(InputRouterTest, BorderDragsResizeFromTheEdgesGrabbed)
{
	const BRect frame(100, 100, 299, 199);
	// x and y go to the router as screen positions: 301, 201 is two pixels past the content's last
	// column and row. Dragged by 40, 30 it moves the right edge from 299 to 339 and the bottom
	// from 199 to 229. On the left border the 35 downwards is ignored. Dragging that border 500 to
	// the right stops at 284, which leaves 16 pixels from 284 to 299.
	struct {
		int32 x, y;		// pressed, relative to the content's corners
		int32 dx, dy;
		uint32 flags;
		BRect result;
	} cases[] = {
		// The bottom-right corner, outside the content on both sides.
		{ 301, 201, 40, 30, 0, BRect(100, 100, 339, 229) },
		// The left border only: the left edge follows, the others stay.
		{ 98, 150, -20, 35, 0, BRect(80, 100, 299, 199) },
		// Past the smallest size: held there.
		{ 98, 150, 500, 0, 0, BRect(284, 100, 299, 199) },
		{ 301, 201, 40, 30, kWindowNotResizable, frame },
	};
	for (const auto& c : cases) {
		ServerWindow* window = Add(frame, c.flags);
		// Forgets the events that adding the window and earlier cases caused, so that the empty
		// checks below speak of this drag alone.
		sent.clear();
		input.Mouse(c.x, c.y, 0, 1000);
		input.Mouse(c.x, c.y, 1, 2000);
		// A stop half way: the edges must end at the full distance from the press, not at the sum
		// of both distances.
		input.Mouse(c.x + c.dx / 2, c.y + c.dy / 2, 1, 3000);
		input.Mouse(c.x + c.dx, c.y + c.dy, 1, 4000);
		input.Mouse(c.x + c.dx, c.y + c.dy, 0, 5000);
		EXPECT_EQ(window->Frame(), c.result) << c.x << ", " << c.y;

		std::vector<BMessage> resized = Events(B_WINDOW_RESIZED, window->ID());
		EXPECT_EQ(resized.empty(), c.result == frame);
		if (!resized.empty()) {
			// Several resize events may come, but the last has to carry the final size.
			// IntegerWidth is right minus left, so 100 to 339 gives 239, one less than the pixels
			// covered.
			EXPECT_EQ(resized.back().GetInt32(kFieldWidth, -1), c.result.IntegerWidth());
			EXPECT_EQ(resized.back().GetInt32(kFieldHeight, -1), c.result.IntegerHeight());
		}
		// Only a drag of the left or top edge shifts the top left corner. Resizing from the bottom
		// right must not report a move.
		bool moved = c.result.LeftTop() != frame.LeftTop();
		EXPECT_EQ(Events(B_WINDOW_MOVED, window->ID()).empty(), !moved);
		// The next case's window has the same frame, so this one is taken out of its way.
		windows.Remove(window);
	}
}

TEST_F(InputRouterTest, KeysGoToTheActiveWindowOrItsModal)
{
	ServerWindow* first = Add(BRect(10, 10, 109, 109));
	ServerWindow* second = Add(BRect(200, 10, 299, 109));
	// The window added last is active without any click.
	input.Key(0x3c, "a", 0, true, 1000);
	EXPECT_EQ(Events(B_KEY_DOWN, second->ID()).size(), 1u);

	Click(50, 50, 2000);
	input.Key(0x3c, "a", 0, true, 3000);
	EXPECT_EQ(Events(B_KEY_DOWN, first->ID()).size(), 1u);

	// A modal window of another application leaves these alone.
	ServerWindow* foreign = Add(BRect(400, 10, 499, 109), 0, 2);
	// The modal window belongs to team 2 and the others to team 1, so it must neither block the
	// click on the first window nor take its keys. The count of 2 includes the earlier key.
	windows.SetStyle(foreign, kDecorModal, kModalLayer, 0);
	Click(50, 50, 4000);
	input.Key(0x3c, "a", 0, true, 5000);
	EXPECT_EQ(Events(B_KEY_DOWN, first->ID()).size(), 2u);
	EXPECT_TRUE(Events(B_KEY_DOWN, foreign->ID()).empty());
}

}	// namespace
