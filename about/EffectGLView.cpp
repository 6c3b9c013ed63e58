/*
 * Animates a three-line figure with OpenGL, one frame per Render call. Construction, each pulse
 * and each resize draw a frame; gInit sets the fixed GL state once the view is attached, and
 * gReshape maps the drawing area to the view's size. The rotation lives in the GL's model-view
 * matrix, which gDraw turns further and nothing here resets, so the figure keeps its position
 * through a resize.
 */
#include "EffectGLView.h"

#include <GL/glu.h>

#include <cinttypes>
#include <cstdio>

// Drawing settings shared by every figure. They start as gInit sets them,
// so that the frame drawn at construction, before any gInit, asks the GL
// for a valid line width.
static int32 use_stipple_mode = 0;
static int32 use_smooth_mode = 1;
static int32 linesize = 8;

// The corners of the figure's square, in the plane z = 0.
static const GLfloat kTopLeft[3] = { -100, 100, 0 };
static const GLfloat kTopRight[3] = { 100, 100, 0 };
static const GLfloat kBottomRight[3] = { 100, -100, 0 };
static const GLfloat kBottomLeft[3] = { -100, -100, 0 };

static const GLfloat kBlue[3] = { 0, 0, 1 };
static const GLfloat kWhite[3] = { 1, 1, 1 };
static const GLfloat kRed[3] = { 1, 0, 0 };

static void
DrawSegment(const GLfloat* color, const GLfloat* from, const GLfloat* to)
{
	glBegin(GL_LINE_STRIP);
	glColor3fv(color);
	glVertex3fv(from);
	glVertex3fv(to);
	glEnd();
}

EffectGLView::EffectGLView(BRect frame, uint32 options)
	:
	BGLView(frame, "openGL view", B_FOLLOW_ALL, B_PULSE_NEEDED, options)
{
	viewWidth = frame.Width();
	viewHeight = frame.Height();
	angle = 10.0;

	LockGL();
	gReshape((int32)viewWidth, (int32)viewHeight);
	UnlockGL();
	Render();
}

EffectGLView::~EffectGLView()
{
}

void
EffectGLView::AttachedToWindow()
{
	LockGL();
	BGLView::AttachedToWindow();
	gInit();
	gReshape((int32)viewWidth, (int32)viewHeight);
	UnlockGL();
}

void
EffectGLView::Pulse()
{
	Render();
}

void
EffectGLView::FrameResized(float width, float height)
{
	LockGL();
	BGLView::FrameResized(width, height);
	viewWidth = width;
	viewHeight = height;
	gReshape((int32)viewWidth, (int32)viewHeight);
	UnlockGL();
	// Render takes the GL lock itself, so it is called after the unlock.
	Render();
}

void
EffectGLView::ErrorCallback(uint32 errorCode)
{
	// gluErrorString gives NULL for a code it does not know, hence the empty text below.
	const GLubyte* text = gluErrorString(errorCode);
	fprintf(stderr, "An Error occured %" PRIu32 " : \n     %s\n", errorCode,
		text != NULL ? (const char*)text : "");
}

void
EffectGLView::Render()
{
	LockGL();
	gDraw();
	SwapBuffers();
	UnlockGL();
}

void
EffectGLView::gInit()
{
	glLineStipple(1, 0xF0E0);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);

	use_stipple_mode = 0;
	use_smooth_mode = 1;
	linesize = 8;

	glClearColor(0, 0, 0, 0);
	glClearDepth(1.0);
	glDepthFunc(GL_LESS);
}

void
EffectGLView::gReshape(int32 width, int32 height)
{
	glViewport(0, 0, width, height);
	glMatrixMode(GL_PROJECTION);
	glLoadIdentity();
	// The square's corners lie about 141 units from the centre, so they stay inside the 175 limit
	// at every angle.
	gluOrtho2D(-175, 175, -175, 175);
	// The model-view matrix carries the figure's turn from frame to frame.
	glMatrixMode(GL_MODELVIEW);
}

void
EffectGLView::gDraw()
{
	glTranslatef(0, 0, 0);
	// The turn multiplies the matrix left by the last frame: steps of 10, 11 and 12 degrees put
	// the first three frames at 10, 21 and 33. The axis is normalized, so its length of 10 has no
	// effect on the speed.
	glRotatef(angle, 0, 0, 10);

	glClear(GL_COLOR_BUFFER_BIT);
	glLineWidth(linesize);

	if (use_stipple_mode)
		glEnable(GL_LINE_STIPPLE);
	else
		glDisable(GL_LINE_STIPPLE);

	// Line smoothing puts edge coverage into alpha, which shows only with blending on; the two are
	// therefore switched together.
	if (use_smooth_mode) {
		glEnable(GL_LINE_SMOOTH);
		glEnable(GL_BLEND);
	} else {
		glDisable(GL_LINE_SMOOTH);
		glDisable(GL_BLEND);
	}

	// The segments share corners and trace a Z: top edge, diagonal, bottom edge. With the additive
	// blend set in gInit, their colours add up where they overlap.
	DrawSegment(kBlue, kTopLeft, kTopRight);
	DrawSegment(kWhite, kTopRight, kBottomLeft);
	DrawSegment(kRed, kBottomLeft, kBottomRight);

	angle += 1.0;
}
