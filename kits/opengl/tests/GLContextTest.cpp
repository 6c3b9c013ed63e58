/*
 * Draws a few pixels or a plain clear into a GLContext, calls Finish and checks the colour buffer
 * through CopyTo, mostly by way of Snapshot. GL calls act on whatever context is current on the
 * calling thread, so they stand between Bind and Unbind, while copies can also be taken after
 * Unbind. Other tests query the GL or OSMesa itself about the viewport, the buffers and the
 * current context, and the last two use further threads. Pixels compare as 0xAARRGGBB values.
 */
#include <GLContext.h>
#include <GLView.h>
#include <PixelBuffer.h>

#include <GL/glu.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using kit::GLContext;
using kit::PixelBuffer;

namespace {

// The tests draw only components of 0 and 255 near this value, so a pixel that still holds it was
// not written by the copy.
const uint32 kMarker = 0x5a5a5a5a;

// The context's pixels, copied out as B_RGBA32 with the GL's alpha.
struct Snapshot {
	PixelBuffer buffer;

	explicit Snapshot(const GLContext& context)
		:
		buffer(context.Width(), context.Height(), B_RGBA32)
	{
		// Reads the buffer as it stands, so the caller has to call Finish first.
		context.CopyTo(buffer, 0, 0, false);
	}

	uint32 At(int32 x, int32 y) const { return buffer.PixelAt(x, y); }
	bool AllAre(uint32 pixel) const
	{
		for (int32 y = 0; y < buffer.Height(); y++) {
			for (int32 x = 0; x < buffer.Width(); x++) {
				if (At(x, y) != pixel)
					return false;
			}
		}
		return true;
	}
};

void
ClearTo(float red, float green, float blue, float alpha = 1)
{
	glClearColor(red, green, blue, alpha);
	glClear(GL_COLOR_BUFFER_BIT);
}

// One pixel in GL window coordinates (origin at the bottom left).
void
DrawPixel(int32 x, int32 y, float red, float green, float blue)
{
	glBegin(GL_POINTS);
	glColor3f(red, green, blue);
	// The half aims at the pixel's centre: pixel 3 spans 3.0 to 4.0, so its point goes to 3.5. A
	// point on the edge could land in either neighbour.
	glVertex2f(x + 0.5f, y + 0.5f);
	glEnd();
}

void
UsePixelCoordinates(int32 width, int32 height)
{
	glViewport(0, 0, width, height);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	// One unit is one pixel. The viewport must have the same size, or DrawPixel would miss its
	// pixels.
	glOrtho(0, width, 0, height, -1, 1);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
}

}	// namespace

// The GL's bottom-left pixel lands in the last row, in the platform's byte
// order, at the offset given, and nothing outside the copy changes.
TEST(GLContextTest, CopiesTopRowFirstInBlueGreenRedAlphaOrder)
{
	GLContext context;
	ASSERT_EQ(context.Init(BGL_RGB | BGL_DOUBLE, 4, 3), B_OK);
	ASSERT_EQ(context.Bind(), B_OK);
	UsePixelCoordinates(4, 3);
	ClearTo(0, 0, 0);
	// Three colours in uneven places, so that a flip in either direction or a swap of red and blue
	// changes the picture.
	DrawPixel(0, 0, 1, 0, 0);
	DrawPixel(3, 2, 0, 0, 1);
	DrawPixel(1, 1, 0, 1, 0);
	context.Finish();
	context.Unbind();

	// Larger than the 4 by 3 context on each side of the copy, so that stray writes would show in
	// the margin.
	PixelBuffer window(8, 6, B_RGB32);
	for (int32 y = 0; y < 6; y++) {
		for (int32 x = 0; x < 8; x++)
			window.Row(y)[x] = kMarker;
	}
	context.CopyTo(window, 2, 1, true);

	// The GL's row 0 is the last of three, row 2 of the copy. With the offset (2, 1) it lands in
	// row 3, column 2 of the window.
	const uint8* red = (const uint8*)&window.Row(1 + 2)[2 + 0];
	EXPECT_EQ(red[0], 0);
	EXPECT_EQ(red[1], 0);
	EXPECT_EQ(red[2], 255);
	std::string picture;
	for (int32 y = 0; y < 6; y++) {
		for (int32 x = 0; x < 8; x++) {
			uint32 pixel = window.PixelAt(x, y);
			if (pixel == kMarker)
				picture += ' ';
			else {
				// The top byte is left out, since alpha means nothing in a B_RGB32 buffer.
				switch (pixel & 0x00ffffff) {
					case 0xff0000: picture += 'R'; break;
					case 0x00ff00: picture += 'G'; break;
					case 0x0000ff: picture += 'B'; break;
					case 0: picture += '.'; break;
					default: picture += '?';
				}
			}
		}
		picture += '\n';
	}
	EXPECT_EQ(picture,
		"        \n"
		"  ...B  \n"
		"  .G..  \n"
		"  R...  \n"
		"        \n"
		"        \n");
}

// A copy cut by the destination's edges writes only what fits.
TEST(GLContextTest, CopyIsCutToTheDestination)
{
	GLContext context;
	ASSERT_EQ(context.Init(BGL_RGB, 4, 4), B_OK);
	ASSERT_EQ(context.Bind(), B_OK);
	ClearTo(1, 1, 1);
	context.Finish();
	context.Unbind();

	PixelBuffer window(3, 3, B_RGB32);
	for (int32 y = 0; y < 3; y++) {
		for (int32 x = 0; x < 3; x++)
			window.Row(y)[x] = kMarker;
	}
	// The 4 by 4 copy would cover columns 1 to 4 and rows -2 to 1; in the 3 by 3 window columns 1
	// to 2 and rows 0 to 1 remain.
	context.CopyTo(window, 1, -2, true);
	for (int32 y = 0; y < 3; y++) {
		for (int32 x = 0; x < 3; x++) {
			bool covered = x >= 1 && y <= 1;
			EXPECT_EQ(window.PixelAt(x, y) == kMarker, !covered) << x << "," << y;
		}
	}
}

TEST(GLContextTest, OpaqueCopiesGiveAlpha255AndOthersKeepTheGLsAlpha)
{
	GLContext context;
	ASSERT_EQ(context.Init(BGL_RGB | BGL_ALPHA, 2, 2), B_OK);
	ASSERT_EQ(context.Bind(), B_OK);
	// Alpha is cleared to 0, so a 255 in the copy can only come from the opaque mode.
	ClearTo(0, 0, 0, 0);
	context.Finish();
	context.Unbind();

	struct Case {
		bool opaque;
		uint32 alpha;
	} cases[] = { { true, 255 }, { false, 0 } };
	for (const Case& c : cases) {
		PixelBuffer window(2, 2, B_RGBA32);
		context.CopyTo(window, 0, 0, c.opaque);
		EXPECT_EQ(window.PixelAt(1, 1) >> 24, c.alpha) << "opaque " << c.opaque;
	}
}

// GLU's matrix calls reach the OSMesa context (they would go nowhere if
// glvnd's libOpenGL took GLU's gl* symbols).
TEST(GLContextTest, GluWorksInTheContext)
{
	GLContext context;
	ASSERT_EQ(context.Init(BGL_RGB | BGL_DOUBLE, 8, 8), B_OK);
	ASSERT_EQ(context.Bind(), B_OK);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	gluOrtho2D(-175, 175, -175, 175);
	GLdouble matrix[16];
	glGetDoublev(GL_PROJECTION_MATRIX, matrix);
	// The GL keeps its matrices in single precision.
	EXPECT_FLOAT_EQ(matrix[0], 2.0f / 350);
	// The projection maps 350 units onto the GL's range of -1 to 1, hence 2 / 350. The depth range
	// of gluOrtho2D is -1 to 1, which gives the -1 below.
	EXPECT_FLOAT_EQ(matrix[5], 2.0f / 350);
	EXPECT_FLOAT_EQ(matrix[10], -1.0f);
	EXPECT_FLOAT_EQ(matrix[15], 1.0f);

	// A point near the figure's corner lands near the buffer's corner.
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	ClearTo(0, 0, 0);
	glBegin(GL_POINTS);
	glColor3f(1, 1, 1);
	// Across, (-170 + 175) / 350 * 8 is about 0.11, column 0. Upwards, (170 + 175) / 350 * 8 is
	// about 7.89, the GL's row 7, which is the top row and so row 0 of the snapshot.
	glVertex2f(-170, 170);
	glEnd();
	context.Finish();
	EXPECT_EQ(Snapshot(context).At(0, 0), 0xffffffffu);
	// The error state belongs to the current context, so it is read before Unbind.
	EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

	const char* text = (const char*)gluErrorString(GL_INVALID_ENUM);
	ASSERT_NE(text, nullptr);
	EXPECT_STREQ(text, "invalid enumerant");
	context.Unbind();
}

// Binding nests across contexts: each Unbind makes current again what was
// current before, and the last leaves nothing current.
TEST(GLContextTest, BindingNestsAndRestoresThePreviousContext)
{
	GLContext a;
	GLContext b;
	ASSERT_EQ(a.Init(BGL_RGB, 2, 2), B_OK);
	ASSERT_EQ(b.Init(BGL_RGB, 3, 3), B_OK);

	ASSERT_EQ(a.Bind(), B_OK);
	ASSERT_EQ(b.Bind(), B_OK);
	EXPECT_TRUE(b.IsCurrent());
	EXPECT_FALSE(a.IsCurrent());
	// The same context is now on the stack twice, below and above b; one Unbind must take off only
	// the upper entry.
	ASSERT_EQ(a.Bind(), B_OK);
	a.Unbind();
	EXPECT_TRUE(b.IsCurrent());
	// Drawn after the inner Unbind: if b were not really current again, the green would be missing
	// from its snapshot below.
	ClearTo(0, 1, 0);
	b.Finish();
	b.Unbind();
	EXPECT_TRUE(a.IsCurrent());
	ClearTo(1, 0, 0);
	a.Finish();
	a.Unbind();
	EXPECT_FALSE(a.IsCurrent());
	// Asks OSMesa itself, since IsCurrent only looks at the class's own stack.
	EXPECT_EQ(OSMesaGetCurrentContext(), nullptr);

	EXPECT_TRUE(Snapshot(a).AllAre(0xffff0000u));
	EXPECT_TRUE(Snapshot(b).AllAre(0xff00ff00u));
}

// A context deleted while bound leaves the one bound before it current.
TEST(GLContextTest, DeletingABoundContextRestoresThePreviousOne)
{
	GLContext a;
	ASSERT_EQ(a.Init(BGL_RGB, 2, 2), B_OK);
	ASSERT_EQ(a.Bind(), B_OK);
	{
		// Goes out of scope while bound, so the destructor has to do what Unbind would have done.
		GLContext b;
		ASSERT_EQ(b.Init(BGL_RGB, 2, 2), B_OK);
		ASSERT_EQ(b.Bind(), B_OK);
	}
	EXPECT_TRUE(a.IsCurrent());
	ClearTo(0, 0, 1);
	a.Finish();
	EXPECT_TRUE(Snapshot(a).AllAre(0xff0000ffu));
	a.Unbind();
}

TEST(GLContextTest, ResizeGivesANewBufferAndKeepsTheViewport)
{
	GLContext context;
	ASSERT_EQ(context.Init(BGL_RGB, 4, 3), B_OK);
	// Refused because the context is not bound yet; the size stays 4 by 3, as the viewport check
	// below relies on.
	EXPECT_EQ(context.Resize(6, 5), B_NOT_ALLOWED);
	ASSERT_EQ(context.Bind(), B_OK);
	GLint before[4];
	glGetIntegerv(GL_VIEWPORT, before);
	ASSERT_EQ(context.Resize(6, 5), B_OK);
	EXPECT_EQ(context.Width(), 6);
	EXPECT_EQ(context.Height(), 5);
	GLint after[4];
	glGetIntegerv(GL_VIEWPORT, after);
	EXPECT_EQ(std::vector<GLint>(after, after + 4), std::vector<GLint>(before, before + 4));
	// The GL set the viewport to the buffer's size when the context was first made current. After
	// a Resize it is up to the caller to set a new one.
	EXPECT_EQ(std::vector<GLint>(after, after + 4), (std::vector<GLint> { 0, 0, 4, 3 }));

	UsePixelCoordinates(6, 5);
	ClearTo(0, 0, 0);
	DrawPixel(5, 0, 1, 1, 1);
	context.Finish();
	Snapshot snapshot(context);
	// The GL's (5, 0) is the bottom right corner, which is row 4 of five counted from the top.
	EXPECT_EQ(snapshot.At(5, 4), 0xffffffffu);
	EXPECT_EQ(snapshot.At(0, 0), 0xff000000u);

	// Sizes below one pixel become one instead of failing.
	ASSERT_EQ(context.Resize(0, -3), B_OK);
	EXPECT_EQ(context.Width(), 1);
	EXPECT_EQ(context.Height(), 1);
	context.Unbind();
}

TEST(GLContextTest, OptionsChooseTheBuffers)
{
	struct Case {
		uint32 options;
		bool depth;
		bool stencil;
		bool accum;
	} cases[] = {
		{ BGL_RGB | BGL_DOUBLE, false, false, false },
		{ BGL_RGB | BGL_DEPTH, true, false, false },
		{ BGL_RGB | BGL_DEPTH | BGL_STENCIL, true, true, false },
		{ BGL_RGB | BGL_ACCUM, false, false, true },
		{ BGL_INDEX | BGL_DOUBLE, false, false, false },
	};
	for (const Case& c : cases) {
		GLContext context;
		ASSERT_EQ(context.Init(c.options, 2, 2), B_OK) << c.options;
		ASSERT_EQ(context.Bind(), B_OK);
		GLint depth = 0;
		GLint stencil = 0;
		GLint accum = 0;
		GLboolean rgba = GL_FALSE;
		glGetIntegerv(GL_DEPTH_BITS, &depth);
		glGetIntegerv(GL_STENCIL_BITS, &stencil);
		glGetIntegerv(GL_ACCUM_RED_BITS, &accum);
		glGetBooleanv(GL_RGBA_MODE, &rgba);
		// Only presence is compared, not the number of bits. The BGL_INDEX case must still report
		// RGBA mode below.
		EXPECT_EQ(depth > 0, c.depth) << c.options;
		EXPECT_EQ(stencil > 0, c.stencil) << c.options;
		EXPECT_EQ(accum > 0, c.accum) << c.options;
		EXPECT_TRUE(rgba) << c.options;
		context.Unbind();
	}
}

// Contexts drawing on two threads at once each see only their own frames.
TEST(GLContextTest, ContextsOnTwoThreadsDoNotDisturbEachOther)
{
	const int kFrames = 60;
	std::atomic<int> wrong[2] = { 0, 0 };
	// Runs on both threads with its own context. Failures are only counted, each thread in its own
	// element, and the checks wait until both threads are joined.
	auto draw = [&](int index) {
		GLContext context;
		// Widths of 16 and 17 give the two contexts buffers of different sizes.
		if (context.Init(BGL_RGB | BGL_DOUBLE, 16 + index, 16) != B_OK
			|| context.Bind() != B_OK) {
			wrong[index] = kFrames;
			return;
		}
		for (int frame = 0; frame < kFrames; frame++) {
			// Wraps at 256: frame 40 of the second thread gives 280 + 100 = 380, stored as 124.
			// Successive frames always differ, so a stale frame would be noticed.
			uint8 level = (uint8)(frame * 7 + index * 100);
			float value = level / 255.0f;
			if (index == 0)
				ClearTo(value, 0, 0);
			else
				ClearTo(0, 0, value);
			context.Finish();
			// The first thread draws in red and the second in blue, so a frame from the other
			// thread shows as a wrong colour unless both are black.
			uint32 expected = 0xff000000u | (index == 0 ? (uint32)level << 16 : level);
			if (!Snapshot(context).AllAre(expected))
				wrong[index]++;
		}
		context.Unbind();
	};
	std::thread first(draw, 0);
	std::thread second(draw, 1);
	first.join();
	second.join();
	EXPECT_EQ(wrong[0], 0);
	EXPECT_EQ(wrong[1], 0);
}

// A context handed from one thread to another draws there once the first
// has let go of it.
TEST(GLContextTest, AContextMovesBetweenThreads)
{
	GLContext context;
	ASSERT_EQ(context.Init(BGL_RGB, 2, 2), B_OK);
	ASSERT_EQ(context.Bind(), B_OK);
	ClearTo(1, 0, 0);
	context.Finish();
	context.Unbind();

	// A plain bool is enough, because the join comes between the other thread's write and the read
	// here.
	bool drawn = false;
	std::thread other([&] {
		// Works only because the first thread has unbound the context; it may be current on one
		// thread at a time.
		if (context.Bind() != B_OK)
			return;
		ClearTo(0, 1, 0);
		context.Finish();
		context.Unbind();
		drawn = OSMesaGetCurrentContext() == NULL;
	});
	other.join();
	EXPECT_TRUE(drawn);
	// The green drawn on the other thread has replaced the red, and this thread can read it
	// without binding the context.
	EXPECT_TRUE(Snapshot(context).AllAre(0xff00ff00u));
}
