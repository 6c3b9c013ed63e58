// The composed screen, pixel by pixel: desktop colour, window content, the
// four decors in set colours for active and inactive windows, workspaces,
// stacking and layers, damage and the cursor.

#include "../Compositor.h"
#include "../ServerWindow.h"
#include "../WindowStack.h"
#include "SharedPixels.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// Packs a colour the way Pixel() returns it, without alpha: (10, 20, 30) becomes 0x0a141e.
uint32
Rgb(rgb_color color)
{
	return ((uint32)color.red << 16) | ((uint32)color.green << 8) | color.blue;
}

// Desktop, tab, borders and frame all differ, so a single pixel tells which part was drawn there.
const rgb_color kDesktop = make_color(10, 20, 30);
const DecorColors kColors = {
	make_color(255, 203, 0),	// active tab
	make_color(0, 0, 0),		// active title
	make_color(90, 90, 90),		// inactive title
	make_color(200, 40, 40),	// active border
	make_color(40, 40, 200),	// inactive border
	make_color(0, 120, 0),		// frame
};

// Puts a compositor and a stack together without a window manager, so the tests do by hand what it
// would do: lay out windows, name the active one in `look` and invalidate. The screen is 500 by
// 400 pixels.
class CompositorTest : public testing::Test {
protected:
	CompositorTest()
		:
		compositor(500, 400)
	{
		look.desktopColor = kDesktop;
		look.decor = &Decor::ForNumber(0);
		look.colors = kColors;
		// Off the screen, so that it covers nothing unless a test moves it.
		compositor.SetCursor(-100, -100, NULL);
	}

	ServerWindow* AddWindow(BRect frame, uint32 color, WindowLayer layer = kNormalLayer,
		DecorLook decorLook = kDecorTitled, uint32 workspaces = 1)
	{
		auto window = std::make_unique<ServerWindow>(nextID++, 1, 1, 0);
		window->SetFrame(frame);
		window->SetLook(decorLook);
		window->SetLayer(layer);
		window->SetWorkspaces(workspaces);
		window->SetHidden(false);
		// Frames include their last pixel: 100 to 199 needs a buffer 100 pixels wide, hence the +
		// 1.
		auto pixels = std::make_unique<SharedPixels>(frame.IntegerWidth() + 1,
			frame.IntegerHeight() + 1, color);
		std::unique_ptr<WindowBuffer> buffer;
		EXPECT_EQ(WindowBuffer::Map(pixels->Duplicate(), pixels->Width(), pixels->Height(),
			pixels->BytesPerRow(), &buffer), B_OK);
		window->SetBuffer(std::move(buffer));
		// Needs frame and look to be set already; the compositor and WindowAt() work from this
		// layout.
		window->UpdateLayout(*look.decor);
		buffers.push_back(std::move(pixels));
		return stack.Add(std::move(window));
	}

	// Windows already in the stack carry a layout made by the former decor, so each is laid out
	// again.
	void SetDecor(int32 number)
	{
		look.decor = &Decor::ForNumber(number);
		for (ServerWindow* window : stack.All())
			window->UpdateLayout(*look.decor);
	}

	// Invalidates the whole screen, so a test sees the full scene whatever it changed. Tests about
	// damage call the compositor directly.
	void Compose(int32 workspace = 0, PixelRegion* changed = NULL)
	{
		compositor.InvalidateAll();
		compositor.Compose(stack.Visible(workspace), look, changed);
	}

	// Copies a box of one pixel, whose row is 4 bytes long, and drops the top byte so that the
	// result compares with Rgb().
	uint32 Pixel(int32 x, int32 y, bool withCursor = false)
	{
		uint32 pixel;
		compositor.CopyPixels(MakeBox(x, y, x + 1, y + 1), withCursor, &pixel, 4);
		return pixel & 0xffffff;
	}

	Compositor compositor;
	WindowStack stack;
	SceneLook look;
	// Kept so that a test can repaint the memory of a window after it was mapped.
	std::vector<std::unique_ptr<SharedPixels>> buffers;
	int32 nextID = 1;
};

TEST_F(CompositorTest, DesktopAndContent)
{
	ServerWindow* window = AddWindow(BRect(100, 100, 199, 149), 0x336699);
	Compose();
	EXPECT_EQ(Pixel(5, 5), Rgb(kDesktop));
	EXPECT_EQ(Pixel(100, 100), 0x336699u);
	EXPECT_EQ(Pixel(199, 149), 0x336699u);
	EXPECT_EQ(Pixel(150, 300), Rgb(kDesktop));

	// A buffer smaller than the content leaves the rest white.
	auto small = std::make_unique<SharedPixels>(10, 10, 0x112233);
	std::unique_ptr<WindowBuffer> buffer;
	ASSERT_EQ(WindowBuffer::Map(small->Duplicate(), 10, 10, 40, &buffer), B_OK);
	window->SetBuffer(std::move(buffer));
	Compose();
	// The small buffer starts at the content's corner (100, 100) and so covers 100 to 109; 110 is
	// the first pixel beyond it.
	EXPECT_EQ(Pixel(109, 109), 0x112233u);
	EXPECT_EQ(Pixel(110, 109), 0xffffffu);
	EXPECT_EQ(Pixel(150, 140), 0xffffffu);
}

// Where each look puts its colours, relative to the content's left edge:
// the border column and whether the tab reaches the window's left and right
// ends.
struct LookCase {
	int32 decor;
	int32 borderColumn;	// a border-coloured column, left of the content
	bool tabAtLeftEnd;
	bool tabAtRightEnd;
};

class DecorPixels : public CompositorTest, public testing::WithParamInterface<LookCase> {};

// Two windows of the same size, of which `look` names one as active, are checked in a single
// scene, so both sets of colours are seen with each decor.
TEST_P(DecorPixels, TabBorderAndFrameInTheSetColours)
{
	const LookCase& c = GetParam();
	SetDecor(c.decor);
	ServerWindow* active = AddWindow(BRect(60, 60, 259, 159), 0x000000);
	ServerWindow* inactive = AddWindow(BRect(60, 240, 259, 339), 0x000000);
	look.activeWindow = active->ID();
	Compose();

	for (ServerWindow* window : { active, inactive }) {
		bool isActive = window == active;
		const DecorLayout& layout = window->Layout();
		const pixman_box32_t& tab = layout.tab;
		int32 tabRow = tab.y1 + 3;
		uint32 tabColor = isActive ? Rgb(kColors.activeTab)
			: Rgb(InactiveTabColor(kColors.activeTab));
		uint32 borderColor = isActive ? Rgb(kColors.activeBorder) : Rgb(kColors.inactiveBorder);

		EXPECT_EQ(Pixel(layout.title.x1 + 1, tabRow), tabColor) << isActive;
		// The column is relative to the content: with content starting at 60, -2 probes column 58.
		// Thirty rows down it is clear of the corners.
		EXPECT_EQ(Pixel(c.borderColumn + layout.content.x1, layout.content.y1 + 30), borderColor)
			<< isActive;
		EXPECT_EQ(Pixel(layout.outer.x1, layout.outer.y2 - 1), Rgb(kColors.frame)) << isActive;
		EXPECT_EQ(Pixel(layout.outer.x2 - 1, layout.outer.y2 - 1), Rgb(kColors.frame))
			<< isActive;

		// The tab's extent along the window's top, a few pixels from each end.
		uint32 left = Pixel(layout.outer.x1 + 3, tabRow + 5);
		// x2 lies just past the window, so -4 mirrors the + 3 on the left: in a window from 0 to
		// 100 the probes are at 3 and 96.
		uint32 right = Pixel(layout.outer.x2 - 4, tabRow + 5);
		// Desktop colour must show exactly where the tab does not reach, so the test fails for a
		// tab that is too long as well as for one too short.
		EXPECT_EQ(left == Rgb(kDesktop), !c.tabAtLeftEnd) << isActive;
		EXPECT_EQ(right == Rgb(kDesktop), !c.tabAtRightEnd) << isActive;
		EXPECT_EQ(Pixel(layout.outer.x1 + 3, tab.y1 - 1), Rgb(kDesktop));
	}
}

// Decor 0 has its tab at the left end, 1 across the whole width, 2 at the right end, and 3 touches
// neither. The border of decor 2 is probed directly beside the content.
INSTANTIATE_TEST_SUITE_P(AllFour, DecorPixels, testing::Values(
	LookCase{ 0, -2, true, false },
	LookCase{ 1, -2, true, true },
	LookCase{ 2, -1, false, true },
	LookCase{ 3, -2, false, false }));

TEST_F(CompositorTest, ChangedColoursShowOnTheNextComposition)
{
	ServerWindow* window = AddWindow(BRect(60, 60, 259, 159), 0);
	look.activeWindow = window->ID();
	Compose();
	int32 x = window->Layout().title.x1 + 1;
	int32 y = window->Layout().tab.y1 + 3;
	// Makes sure that the point lies on the tab before the colour changes; otherwise the last
	// check could fail for the wrong reason.
	ASSERT_EQ(Pixel(x, y), Rgb(kColors.activeTab));
	look.colors.activeTab = make_color(0, 200, 255);
	Compose();
	EXPECT_EQ(Pixel(x, y), 0x00c8ffu);
}

// Bit n of the mask stands for workspace n, so the three windows are on the first, the second and
// all of them.
TEST_F(CompositorTest, WorkspacesShowOnlyTheirWindows)
{
	AddWindow(BRect(50, 50, 99, 99), 0xaa0000, kNormalLayer, kDecorNone, 1u << 0);
	AddWindow(BRect(200, 50, 249, 99), 0x00aa00, kNormalLayer, kDecorNone, 1u << 1);
	AddWindow(BRect(350, 50, 399, 99), 0x0000aa, kNormalLayer, kDecorNone, 0xffffffff);

	Compose(0);
	EXPECT_EQ(Pixel(60, 60), 0xaa0000u);
	EXPECT_EQ(Pixel(210, 60), Rgb(kDesktop));
	EXPECT_EQ(Pixel(360, 60), 0x0000aau);
	Compose(1);
	EXPECT_EQ(Pixel(60, 60), Rgb(kDesktop));
	EXPECT_EQ(Pixel(210, 60), 0x00aa00u);
	EXPECT_EQ(Pixel(360, 60), 0x0000aau);
}

// The floating window is added first and the desktop window last, so the expected order can only
// come from the layers and not from the order of adding.
TEST_F(CompositorTest, StackingAndLayers)
{
	ServerWindow* floating = AddWindow(BRect(130, 130, 179, 179), 0x0000ff, kFloatingLayer,
		kDecorNone);
	ServerWindow* first = AddWindow(BRect(100, 100, 199, 199), 0xff0000, kNormalLayer,
		kDecorNone);
	ServerWindow* second = AddWindow(BRect(150, 150, 249, 249), 0x00ff00, kNormalLayer,
		kDecorNone);
	AddWindow(BRect(0, 0, 499, 399), 0x808080, kDesktopLayer, kDecorNone);
	Compose();
	EXPECT_EQ(Pixel(160, 160), 0x0000ffu) << "floating above normal windows";
	EXPECT_EQ(Pixel(190, 190), 0x00ff00u) << "the later window on top";
	EXPECT_EQ(Pixel(110, 110), 0xff0000u);
	EXPECT_EQ(Pixel(5, 5), 0x808080u) << "the desktop window below all";

	stack.Raise(first);
	Compose();
	EXPECT_EQ(Pixel(190, 190), 0xff0000u) << "raised";
	EXPECT_EQ(Pixel(160, 160), 0x0000ffu) << "still below the floating one";

	ServerWindow* modal = AddWindow(BRect(170, 170, 219, 219), 0xffff00, kModalLayer,
		kDecorNone);
	// At (175, 175) the floating, second and modal windows overlap, so the modal one has to win
	// against both, even just after a normal window was raised.
	stack.Raise(second);
	Compose();
	EXPECT_EQ(Pixel(175, 175), 0xffff00u) << "a modal window stays above the normal ones";
	EXPECT_EQ(stack.WindowAt(0, 175, 175), modal);
	EXPECT_EQ(stack.WindowAt(0, 140, 140), floating);

	second->SetHidden(true);
	Compose();
	// Of the windows covering (240, 240) only the desktop one is left once `second` is hidden.
	EXPECT_EQ(Pixel(240, 240), 0x808080u) << "hidden";
}

TEST_F(CompositorTest, OnlyDamageIsComposedAgain)
{
	AddWindow(BRect(100, 100, 199, 199), 0x111111, kNormalLayer, kDecorNone);
	Compose();
	// Changes the shared memory without telling the compositor, so the new colour may appear only
	// where damage is reported below.
	buffers.back()->Fill(0x222222);

	PixelRegion changed;
	// The box ends before 130 and 125: (129, 124) is the last pixel composed again, and (130, 124)
	// keeps the old colour.
	compositor.Invalidate(MakeBox(120, 120, 130, 125));
	compositor.Compose(stack.Visible(0), look, &changed);
	EXPECT_EQ(Pixel(120, 120), 0x222222u);
	EXPECT_EQ(Pixel(129, 124), 0x222222u);
	EXPECT_EQ(Pixel(130, 124), 0x111111u) << "outside the damage";
	pixman_box32_t extents = changed.Extents();
	EXPECT_EQ(extents.x1, 120);
	EXPECT_EQ(extents.y1, 120);
	EXPECT_EQ(extents.x2, 130);
	EXPECT_EQ(extents.y2, 125);
	EXPECT_FALSE(compositor.HasDamage());
}

TEST_F(CompositorTest, CursorIsOnTheDisplayOnly)
{
	Compose();
	PixelRegion changed;
	compositor.SetCursor(200, 150, NULL);
	// The composition before has used up all damage, so what is found here comes from the cursor
	// alone.
	ASSERT_TRUE(compositor.HasDamage());
	compositor.Compose(stack.Visible(0), look, &changed);
	// The arrow's tip is its hot spot, black; white inside it.
	EXPECT_EQ(Pixel(200, 150, true), 0x000000u);
	EXPECT_EQ(Pixel(201, 153, true), 0xffffffu);
	EXPECT_EQ(Pixel(200, 150, false), Rgb(kDesktop));
	EXPECT_TRUE(changed.Contains(200, 150));

	// Moving has to damage the old place as well as the new one, or the first arrow would stay on
	// the display.
	compositor.SetCursor(300, 300, NULL);
	compositor.Compose(stack.Visible(0), look, &changed);
	EXPECT_EQ(Pixel(200, 150, true), Rgb(kDesktop)) << "the old place is cleaned";
	EXPECT_EQ(Pixel(300, 300, true), 0x000000u);
	EXPECT_TRUE(changed.Contains(201, 153));
}

TEST_F(CompositorTest, ClientCursorWithItsHotSpot)
{
	// A 16x16 cursor, black square in its middle, hot spot at (8, 8).
	uint8 data[CursorImage::kDataSize] = { 16, 1, 8, 8 };
	// After 4 leading bytes come two planes of 16 rows with 2 bytes each, starting at 4 and at 36.
	// The bytes 0x0f, 0xf0 set columns 4 to 11 of a row, and the loop fills rows 4 to 11.
	for (int32 row = 4; row < 12; row++) {
		data[4 + row * 2] = 0x0f;
		data[4 + row * 2 + 1] = 0xf0;
		data[36 + row * 2] = 0x0f;
		data[36 + row * 2 + 1] = 0xf0;
	}
	std::unique_ptr<CursorImage> cursor = CursorImage::FromData(data, sizeof(data));
	ASSERT_NE(cursor, nullptr);
	compositor.SetCursor(100, 100, cursor.get());
	Compose();
	// The hot spot (8, 8) lands on (100, 100), so the image starts at 92 and the square covers 96
	// to 103; 95 and 104 are just outside.
	EXPECT_EQ(Pixel(100, 100, true), 0x000000u);
	EXPECT_EQ(Pixel(96, 96, true), 0x000000u);
	EXPECT_EQ(Pixel(95, 96, true), Rgb(kDesktop));
	EXPECT_EQ(Pixel(104, 104, true), Rgb(kDesktop));

	// Data one byte short is refused, and so is a size byte of 32.
	EXPECT_EQ(CursorImage::FromData(data, sizeof(data) - 1), nullptr);
	data[0] = 32;
	EXPECT_EQ(CursorImage::FromData(data, sizeof(data)), nullptr);
}

TEST(WindowBuffer, RefusesMemoryThatCouldShrinkOrIsTooSmall)
{
	SharedPixels pixels(20, 10, 0);
	std::unique_ptr<WindowBuffer> buffer;
	// The memory holds 20 by 10 pixels in rows of 80 bytes, 800 in all. Eleven rows would need
	// 880, 21 pixels need 84 bytes a row, 82 is no multiple of 4, and a width of 0 is no image.
	EXPECT_EQ(WindowBuffer::Map(pixels.Duplicate(), 20, 11, 80, &buffer), B_BAD_VALUE);
	EXPECT_EQ(WindowBuffer::Map(pixels.Duplicate(), 21, 10, 80, &buffer), B_BAD_VALUE);
	EXPECT_EQ(WindowBuffer::Map(pixels.Duplicate(), 20, 10, 82, &buffer), B_BAD_VALUE);
	EXPECT_EQ(WindowBuffer::Map(pixels.Duplicate(), 0, 10, 80, &buffer), B_BAD_VALUE);
	EXPECT_EQ(buffer, nullptr);

	// Exactly as large as needed, so only the missing seals can be the reason for the refusal.
	int unsealed = memfd_create("unsealed", MFD_CLOEXEC);
	ASSERT_GE(unsealed, 0);
	ASSERT_EQ(ftruncate(unsealed, 800), 0);
	EXPECT_EQ(WindowBuffer::Map(unsealed, 20, 10, 80, &buffer), B_BAD_VALUE);

	// The same numbers with sealed memory are accepted, which shows that the refusals above were
	// not due to the sizes used here.
	EXPECT_EQ(WindowBuffer::Map(pixels.Duplicate(), 20, 10, 80, &buffer), B_OK);
	ASSERT_NE(buffer, nullptr);
	EXPECT_EQ(buffer->Width(), 20);
}

}	// namespace
