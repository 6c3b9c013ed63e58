#include <Bitmap.h>
#include <GLView.h>
#include <OS.h>
#include <Window.h>

#include <WindowAccess.h>

#include "TempBootRoot.h"
#include "WindowTesting.h"

#include <GL/osmesa.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

const rgb_color kWindowColor = make_color(90, 90, 90);
const rgb_color kSiblingColor = make_color(255, 255, 0);

// A GL view that records the errors it is told of.
class RecordingGLView : public BGLView {
public:
	RecordingGLView(BRect frame, uint32 options = BGL_RGB | BGL_DOUBLE)
		:
		BGLView(frame, "gl", B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, options)
	{
	}

	void ErrorCallback(uint32 errorCode) override { errors.push_back(errorCode); }

	// Clears the whole buffer to one colour and shows it.
	void Fill(float red, float green, float blue, float alpha = 1)
	{
		LockGL();
		glClearColor(red, green, blue, alpha);
		glClear(GL_COLOR_BUFFER_BIT);
		SwapBuffers();
		UnlockGL();
	}

	std::vector<uint32> errors;
};

// The view's last frame, copied out as B_RGBA32.
struct FrameCopy {
	BBitmap bitmap;
	status_t status;

	FrameCopy(BGLView* view, int32 width, int32 height)
		:
		bitmap(BRect(0, 0, width - 1, height - 1), B_RGBA32)
	{
		memset(bitmap.Bits(), 0, bitmap.BitsLength());
		status = view->CopyPixelsOut(view->Bounds().LeftTop(), &bitmap);
	}

	uint32 At(int32 x, int32 y) const
	{
		return ((const uint32*)((const uint8*)bitmap.Bits() + y * bitmap.BytesPerRow()))[x];
	}
};

// Locks a running window until `done` says yes, for at most five seconds.
bool
WaitUntil(BWindow* window, const std::function<bool()>& done)
{
	auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	while (std::chrono::steady_clock::now() < limit) {
		if (window->Lock()) {
			bool finished = done();
			window->Unlock();
			if (finished)
				return true;
		}
		snooze(2000);
	}
	return false;
}

}	// namespace

// The frame lands at the view's place in the window buffer, under a later
// sibling that overlaps it, and nowhere else.
TEST(GLViewTest, SwapBuffersDrawsTheFrameIntoTheViewsPartOfTheWindow)
{
	OffscreenWindow window(BRect(0, 0, 79, 79));
	DrawingView* background = new DrawingView(BRect(0, 0, 79, 79), "back", kWindowColor);
	RecordingGLView* view = new RecordingGLView(BRect(10, 10, 60, 60));
	DrawingView* sibling = new DrawingView(BRect(50, 50, 70, 70), "over", kSiblingColor);
	window->AddChild(background);
	window->AddChild(view);
	window->AddChild(sibling);
	window.Update();

	view->Fill(0, 1, 0);
	EXPECT_TRUE(view->errors.empty());
	std::string picture = window.Picture(
		{ { kWindowColor, '.' }, { make_color(0, 255, 0), 'G' }, { kSiblingColor, 'Y' } },
		BRect(0, 0, 79, 79));
	std::string expected;
	for (int32 y = 0; y < 80; y++) {
		for (int32 x = 0; x < 80; x++) {
			if (x >= 50 && x <= 70 && y >= 50 && y <= 70)
				expected += 'Y';
			else if (x >= 10 && x <= 60 && y >= 10 && y <= 60)
				expected += 'G';
			else
				expected += '.';
		}
		expected += '\n';
	}
	EXPECT_EQ(picture, expected);
}

// An update of the view (its view colour filled first) shows the last
// frame again.
TEST(GLViewTest, DrawShowsTheLastFrame)
{
	OffscreenWindow window(BRect(0, 0, 29, 29));
	RecordingGLView* view = new RecordingGLView(BRect(5, 5, 14, 14));
	view->SetViewColor(make_color(255, 0, 0));
	window->AddChild(view);
	view->Fill(0, 0, 1);
	view->Invalidate();
	window.Update();
	for (BPoint point : { BPoint(5, 5), BPoint(14, 14), BPoint(9, 12) })
		EXPECT_EQ(window.At(point.x, point.y), 0x0000ffu) << point.x << "," << point.y;
}

// A thread that does not hold the window's lock leaves the drawing to the
// window's own thread.
TEST(GLViewTest, SwapBuffersOnAnotherThreadIsDrawnByTheWindowsThread)
{
	TempBootRoot root;
	BWindow* window = new BWindow(BRect(0, 0, 39, 39), "gl", B_TITLED_WINDOW, 0);
	RecordingGLView* view = new RecordingGLView(BRect(0, 0, 19, 19));
	window->AddChild(view);
	window->Show();

	std::thread drawer([view] { view->Fill(1, 0, 0); });
	drawer.join();
	EXPECT_TRUE(WaitUntil(window, [&] {
		return (kit::WindowAccess::Buffer(window).PixelAt(19, 19) & 0xffffff) == 0xff0000;
	}));
	window->Lock();
	window->Quit();
}

// LockGL nests on one thread and keeps other threads out until the last
// UnlockGL.
TEST(GLViewTest, LockGLNestsAndExcludesOtherThreads)
{
	RecordingGLView view(BRect(0, 0, 3, 3));
	view.LockGL();
	view.LockGL();
	std::atomic<bool> entered { false };
	std::thread other([&] {
		view.LockGL();
		entered = true;
		view.UnlockGL();
	});
	snooze(50000);
	EXPECT_FALSE(entered);
	view.UnlockGL();
	EXPECT_NE(OSMesaGetCurrentContext(), nullptr);
	snooze(50000);
	EXPECT_FALSE(entered);
	view.UnlockGL();
	other.join();
	EXPECT_TRUE(entered);
	EXPECT_EQ(OSMesaGetCurrentContext(), nullptr);
}

// A view locked inside another's lock gives the outer view its context
// back when it unlocks.
TEST(GLViewTest, NestedViewsRestoreTheOuterContext)
{
	RecordingGLView outer(BRect(0, 0, 3, 3));
	RecordingGLView inner(BRect(0, 0, 5, 5));
	outer.LockGL();
	inner.Fill(1, 0, 0);
	glClearColor(0, 0, 1, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	outer.SwapBuffers();
	outer.UnlockGL();

	FrameCopy outerFrame(&outer, 4, 4);
	FrameCopy innerFrame(&inner, 6, 6);
	ASSERT_EQ(outerFrame.status, B_OK);
	ASSERT_EQ(innerFrame.status, B_OK);
	EXPECT_EQ(outerFrame.At(3, 3), 0xff0000ffu);
	EXPECT_EQ(innerFrame.At(5, 5), 0xffff0000u);
}

// When a frame is taken, and what its alpha holds, by the options: the
// buffer is cleared to red, swapped or not, then cleared to green before
// the last unlock.
TEST(GLViewTest, OptionsDecideWhenFramesAreTakenAndTheirAlpha)
{
	struct Case {
		uint32 options;
		bool swap;
		status_t copied;
		uint32 pixel;
	} cases[] = {
		{ BGL_RGB | BGL_DOUBLE, false, B_NO_INIT, 0 },
		{ BGL_RGB | BGL_DOUBLE, true, B_OK, 0xffff0000u },
		{ BGL_RGB | BGL_SINGLE, false, B_OK, 0xff00ff00u },
		{ BGL_RGB | BGL_SINGLE, true, B_OK, 0xff00ff00u },
		{ BGL_RGB | BGL_DOUBLE | BGL_ALPHA, true, B_OK, 0x00ff0000u },
	};
	for (const Case& c : cases) {
		RecordingGLView view(BRect(0, 0, 2, 2), c.options);
		view.LockGL();
		glClearColor(1, 0, 0, 0);
		glClear(GL_COLOR_BUFFER_BIT);
		if (c.swap)
			view.SwapBuffers();
		glClearColor(0, 1, 0, 0);
		glClear(GL_COLOR_BUFFER_BIT);
		view.UnlockGL();
		FrameCopy frame(&view, 3, 3);
		EXPECT_EQ(frame.status, c.copied) << c.options << " swap " << c.swap;
		EXPECT_EQ(frame.At(2, 2), c.pixel) << c.options << " swap " << c.swap;
	}
}

// Each GL error reaches ErrorCallback once, found after the frame or at
// the last unlock.
TEST(GLViewTest, ErrorsReachErrorCallback)
{
	RecordingGLView view(BRect(0, 0, 3, 3));
	view.Fill(0, 0, 0);
	EXPECT_TRUE(view.errors.empty());

	view.LockGL();
	glEnable(0x7fff);
	view.SwapBuffers();
	EXPECT_EQ(view.errors, std::vector<uint32> { GL_INVALID_ENUM });
	view.LockGL();
	glLineWidth(-1);
	view.UnlockGL();
	EXPECT_EQ(view.errors.size(), 1u);
	view.UnlockGL();
	EXPECT_EQ(view.errors, (std::vector<uint32> { GL_INVALID_ENUM, GL_INVALID_VALUE }));
}

// The buffer follows the view's size: at attaching (the frame may have
// changed before) and on FrameResized.
TEST(GLViewTest, TheBufferFollowsTheViewsSize)
{
	OffscreenWindow window(BRect(0, 0, 49, 49));
	window->AddChild(new DrawingView(BRect(0, 0, 49, 49), "back", kWindowColor));
	window.Update();
	RecordingGLView* view = new RecordingGLView(BRect(0, 0, 9, 9));
	view->ResizeTo(14, 11);
	window->AddChild(view);
	view->Fill(1, 1, 1);
	EXPECT_EQ(window.At(14, 11), 0xffffffu);
	EXPECT_EQ(window.At(15, 12), Rgb(kWindowColor));

	view->ResizeTo(29, 24);
	view->FrameResized(29, 24);
	view->Fill(1, 0, 1);
	FrameCopy frame(view, 30, 25);
	ASSERT_EQ(frame.status, B_OK);
	EXPECT_EQ(frame.At(29, 24), 0xffff00ffu);
	EXPECT_EQ(window.At(29, 24), 0xff00ffu);
}

TEST(GLViewTest, CopyPixelsOutRefusesWhatItCannotCopy)
{
	RecordingGLView view(BRect(0, 0, 3, 3));
	view.Fill(1, 0, 0);
	BBitmap palette(BRect(0, 0, 3, 3), B_CMAP8);
	BBitmap rgb(BRect(0, 0, 3, 3), B_RGB32);
	EXPECT_EQ(view.CopyPixelsOut(BPoint(0, 0), &palette), B_BAD_VALUE);
	EXPECT_EQ(view.CopyPixelsOut(BPoint(0, 0), NULL), B_BAD_VALUE);
	EXPECT_EQ(view.CopyPixelsOut(BPoint(4, 0), &rgb), B_BAD_VALUE);
	EXPECT_EQ(view.CopyPixelsOut(BPoint(2, 2), &rgb), B_OK);
	EXPECT_EQ(((const uint32*)rgb.Bits())[0] & 0xffffff, 0xff0000u);
}
