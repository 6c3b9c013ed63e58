#include "EffectGLView.h"

#include <Bitmap.h>
#include <OS.h>
#include <Window.h>

#include <WindowAccess.h>

#include "TempBootRoot.h"
#include "WindowTesting.h"

#include <GL/glu.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

const double kPi = 3.14159265358979323846;

// The figure's total turn in degrees after `frames` frames: each turns it
// 10 + k degrees further, k counting frames from 0.
double
TotalTurn(int frames)
{
	return 10.0 * frames + frames * (frames - 1) / 2.0;
}

struct Viewport {
	GLint x, y, width, height;
	bool operator==(const Viewport&) const = default;
};

std::ostream&
operator<<(std::ostream& out, const Viewport& v)
{
	return out << v.x << "," << v.y << " " << v.width << "x" << v.height;
}

Viewport
ViewportOf(BGLView* view)
{
	Viewport viewport;
	view->LockGL();
	glGetIntegerv(GL_VIEWPORT, &viewport.x);
	view->UnlockGL();
	return viewport;
}

// The model-view matrix's turn about z in degrees, in (-180, 180].
double
ModelViewTurn(BGLView* view)
{
	GLfloat matrix[16];
	view->LockGL();
	glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
	view->UnlockGL();
	return atan2(matrix[1], matrix[0]) * 180 / kPi;
}

double
Normalized(double degrees)
{
	degrees = fmod(degrees, 360);
	if (degrees > 180)
		degrees -= 360;
	if (degrees <= -180)
		degrees += 360;
	return degrees;
}

struct Color {
	int red, green, blue;
};

// The pixels of a figure drawn at the left-top of a window.
class Picture {
public:
	Picture(const OffscreenWindow& window, int32 viewportWidth, int32 viewportHeight)
		:
		fWindow(window),
		fWidth(viewportWidth),
		fHeight(viewportHeight)
	{
	}

	Color At(int32 x, int32 y) const
	{
		uint32 pixel = fWindow.At(x, y);
		return { (int)(pixel >> 16) & 0xff, (int)(pixel >> 8) & 0xff, (int)pixel & 0xff };
	}

	// The pixel that shows the figure's point (x, y) after a total turn of
	// `degrees`. The viewport of the projection's 350 by 350 square lies at
	// the bottom of the view's buffer, which is one pixel taller.
	Color AtFigurePoint(double degrees, double x, double y) const
	{
		double radians = degrees * kPi / 180;
		double turnedX = x * cos(radians) - y * sin(radians);
		double turnedY = x * sin(radians) + y * cos(radians);
		double column = (turnedX + 175) / 350 * fWidth;
		double rowFromBottom = (turnedY + 175) / 350 * fHeight;
		return At((int32)floor(column), fHeight - (int32)floor(rowFromBottom));
	}

private:
	const OffscreenWindow& fWindow;
	int32 fWidth;
	int32 fHeight;
};

bool
IsBlue(Color c)
{
	return c.blue > 200 && c.red < 60 && c.green < 60;
}

bool
IsRed(Color c)
{
	return c.red > 200 && c.green < 60 && c.blue < 60;
}

bool
IsWhite(Color c)
{
	return c.red > 200 && c.green > 200 && c.blue > 200;
}

bool
IsBlack(Color c)
{
	return c.red == 0 && c.green == 0 && c.blue == 0;
}

}	// namespace

TEST(EffectGLViewTest, ConstructionSetsTheViewAndDrawsTheFirstFrame)
{
	EffectGLView view(BRect(10, 10, 60, 60), BGL_DOUBLE);
	EXPECT_STREQ(view.Name(), "openGL view");
	EXPECT_EQ(view.ResizingMode(), (uint32)B_FOLLOW_ALL);
	EXPECT_NE(view.Flags() & B_PULSE_NEEDED, 0u);
	EXPECT_EQ(view.viewWidth, 50);
	EXPECT_EQ(view.viewHeight, 50);
	EXPECT_EQ(view.angle, 11);
	EXPECT_EQ(ViewportOf(&view), (Viewport { 0, 0, 50, 50 }));
	EXPECT_NEAR(ModelViewTurn(&view), 10, 1e-4);

	GLfloat projection[16];
	view.LockGL();
	glGetFloatv(GL_PROJECTION_MATRIX, projection);
	view.UnlockGL();
	EXPECT_FLOAT_EQ(projection[0], 2.0f / 350);
	EXPECT_FLOAT_EQ(projection[5], 2.0f / 350);
	EXPECT_FLOAT_EQ(projection[12], 0);
	EXPECT_FLOAT_EQ(projection[13], 0);
}

// Each frame turns the figure by one degree more than the one before,
// from where the last one left it: 10, then 11 more, then 12 more.
TEST(EffectGLViewTest, EachFrameTurnsFurtherByAGrowingStep)
{
	EffectGLView view(BRect(0, 0, 50, 50), BGL_DOUBLE);
	for (int frames = 1; frames <= 4; frames++) {
		EXPECT_EQ(view.angle, 10 + frames) << frames;
		EXPECT_NEAR(ModelViewTurn(&view), Normalized(TotalTurn(frames)), 1e-3) << frames;
		view.Render();
	}
}

TEST(EffectGLViewTest, FrameResizedTruncatesTheSizesForTheViewportAndDraws)
{
	struct Case {
		float width, height;
		Viewport viewport;
	} cases[] = {
		{ 51, 52, { 0, 0, 51, 52 } },
		{ 50.9f, 50.9f, { 0, 0, 50, 50 } },
		{ 20.5f, 70, { 0, 0, 20, 70 } },
	};
	for (const Case& c : cases) {
		EffectGLView view(BRect(10, 10, 60, 60), BGL_DOUBLE);
		view.ResizeTo(c.width, c.height);
		view.FrameResized(c.width, c.height);
		EXPECT_EQ(view.viewWidth, c.width);
		EXPECT_EQ(view.viewHeight, c.height);
		EXPECT_EQ(ViewportOf(&view), c.viewport) << c.width << "x" << c.height;
		EXPECT_EQ(view.angle, 12) << c.width << "x" << c.height;
	}
}

// The about window grows by 1 and 2 points once shown; the figure follows
// all sides, so its view hears of its new size and fits the viewport.
TEST(EffectGLViewTest, FollowsTheWindowsResizing)
{
	TempBootRoot root;
	BWindow* window = new BWindow(BRect(311, 183, 711, 583), "about", B_TITLED_WINDOW, 0);
	EffectGLView* view = new EffectGLView(BRect(10, 10, 60, 60), BGL_DOUBLE);
	window->AddChild(view);
	window->Show();
	ASSERT_TRUE(window->Lock());
	window->ResizeBy(1, 2);
	window->Unlock();

	Viewport viewport {};
	auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
	while (std::chrono::steady_clock::now() < limit) {
		ASSERT_TRUE(window->Lock());
		viewport = ViewportOf(view);
		window->Unlock();
		if (viewport.width != 50)
			break;
		snooze(2000);
	}
	EXPECT_EQ(viewport, (Viewport { 0, 0, 51, 52 }));
	window->Lock();
	EXPECT_EQ(view->viewWidth, 51);
	EXPECT_EQ(view->viewHeight, 52);
	window->Quit();
}

// Frames 2 to 4 in a window, drawn large enough to follow the figure: the
// lines' colours where the turn puts them, black elsewhere, and a
// smoothed edge.
TEST(EffectGLViewTest, TheFigureIsDrawnWhereTheTurnPutsIt)
{
	OffscreenWindow window(BRect(0, 0, 359, 359));
	EffectGLView* view = new EffectGLView(BRect(0, 0, 350, 350), BGL_DOUBLE);
	window->AddChild(view);
	Picture picture(window, 350, 350);
	for (int frames = 2; frames <= 4; frames++) {
		view->Render();
		double turn = TotalTurn(frames);
		SCOPED_TRACE(frames);
		EXPECT_TRUE(IsBlue(picture.AtFigurePoint(turn, -60, 100)));
		EXPECT_TRUE(IsWhite(picture.AtFigurePoint(turn, 30, 30)));
		EXPECT_TRUE(IsRed(picture.AtFigurePoint(turn, 60, -100)));
		EXPECT_TRUE(IsBlack(picture.AtFigurePoint(turn, 0, -50)));
		EXPECT_TRUE(IsBlack(picture.At(2, 2)));
		// Where the blue line was a frame ago is background now.
		EXPECT_TRUE(IsBlack(picture.AtFigurePoint(TotalTurn(frames - 1), -60, 100)));

		bool partlyCovered = false;
		for (double out = 0; out <= 10; out += 0.5) {
			int blue = picture.AtFigurePoint(turn, -60, 100 + out).blue;
			partlyCovered |= blue > 30 && blue < 220;
		}
		EXPECT_TRUE(partlyCovered);
	}
}

// The about window's figure: at (10, 10, 60, 60), in its three colours,
// and nothing drawn outside its frame.
TEST(EffectGLViewTest, TheAboutWindowsFigureStaysInItsFrame)
{
	OffscreenWindow window(BRect(0, 0, 99, 99));
	const rgb_color grey = make_color(40, 80, 120);
	window->AddChild(new DrawingView(BRect(0, 0, 99, 99), "back", grey));
	window.Update();
	EffectGLView* view = new EffectGLView(BRect(10, 10, 60, 60), BGL_DOUBLE);
	window->AddChild(view);
	view->Render();

	Picture picture(window, 50, 50);
	int blue = 0, white = 0, red = 0, greyInside = 0, changedOutside = 0;
	for (int32 y = 0; y < 100; y++) {
		for (int32 x = 0; x < 100; x++) {
			bool inside = x >= 10 && x <= 60 && y >= 10 && y <= 60;
			bool isGrey = window.At(x, y) == Rgb(grey);
			if (!inside) {
				changedOutside += !isGrey;
				continue;
			}
			Color c = picture.At(x, y);
			greyInside += isGrey;
			blue += IsBlue(c);
			white += IsWhite(c);
			red += IsRed(c);
		}
	}
	EXPECT_EQ(changedOutside, 0);
	EXPECT_EQ(greyInside, 0);
	EXPECT_GT(blue, 0);
	EXPECT_GT(white, 0);
	EXPECT_GT(red, 0);
	EXPECT_TRUE(IsBlack(picture.At(10, 10)));
	EXPECT_TRUE(IsBlack(picture.At(60, 60)));
}

// Two lines on standard error for each error, whether it is reported by
// the view or called directly.
TEST(EffectGLViewTest, ErrorCallbackWritesTheCodeAndGlusText)
{
	const std::string expected = std::string("An Error occured 1280 : \n     ")
		+ (const char*)gluErrorString(1280) + "\n";
	struct Case {
		const char* name;
		void (*cause)(EffectGLView* view);
	} cases[] = {
		{ "called", [](EffectGLView* view) { view->ErrorCallback(1280); } },
		{ "found after a frame", [](EffectGLView* view) {
			view->LockGL();
			glEnable(0x7fff);
			view->SwapBuffers();
			view->UnlockGL();
		} },
		{ "found at unlocking", [](EffectGLView* view) {
			view->LockGL();
			glEnable(0x7fff);
			view->UnlockGL();
		} },
	};
	for (const Case& c : cases) {
		EffectGLView view(BRect(0, 0, 10, 10), BGL_DOUBLE);
		testing::internal::CaptureStderr();
		c.cause(&view);
		EXPECT_EQ(testing::internal::GetCapturedStderr(), expected) << c.name;
	}
}

// Figures turned on two threads at once come out as the same figures
// turned one after the other.
TEST(EffectGLViewTest, ViewsOnTwoThreadsDrawAsTheyWouldAlone)
{
	const int kFrames = 20;
	const BRect frames[2] = { BRect(0, 0, 50, 50), BRect(0, 0, 70, 60) };
	// gInit also sets the settings every figure shares, so it runs here,
	// before the threads, as attaching would on the window's thread.
	auto init = [](EffectGLView* view) {
		view->LockGL();
		view->gInit();
		view->UnlockGL();
	};
	auto render = [&](EffectGLView* view) {
		for (int i = 0; i < kFrames; i++)
			view->Render();
	};
	EffectGLView* together[2];
	for (int i = 0; i < 2; i++) {
		together[i] = new EffectGLView(frames[i], BGL_DOUBLE);
		init(together[i]);
	}
	std::thread first(render, together[0]);
	std::thread second(render, together[1]);
	first.join();
	second.join();

	for (int i = 0; i < 2; i++) {
		EffectGLView alone(frames[i], BGL_DOUBLE);
		init(&alone);
		render(&alone);
		BBitmap expected(alone.Bounds(), B_RGBA32);
		BBitmap actual(alone.Bounds(), B_RGBA32);
		ASSERT_EQ(alone.CopyPixelsOut(BPoint(0, 0), &expected), B_OK);
		ASSERT_EQ(together[i]->CopyPixelsOut(BPoint(0, 0), &actual), B_OK);
		EXPECT_EQ(together[i]->angle, alone.angle);
		EXPECT_EQ(memcmp(expected.Bits(), actual.Bits(), expected.BitsLength()), 0) << i;
		delete together[i];
	}
}
