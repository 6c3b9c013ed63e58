#ifndef _GL_VIEW_H
#define _GL_VIEW_H

#include <GL/gl.h>

#include <View.h>

class BBitmap;

namespace kit {
struct GLViewData;
}

// Options of a BGLView.
enum {
	BGL_RGB = 0,
	BGL_INDEX = 1,
	BGL_SINGLE = 0,
	BGL_DOUBLE = 2,
	BGL_ACCUM = 4,
	BGL_ALPHA = 8,
	BGL_DEPTH = 16,
	BGL_OVERLAY = 32,
	BGL_UNDERLAY = 64,
	BGL_STENCIL = 512
};

// A view that OpenGL draws into.
//
// Each view has an OpenGL context of its own that draws off screen into a
// buffer of the view's size, in or out of a window. GL calls for the view
// go between LockGL() and UnlockGL(), on any thread: the lock makes the
// view's context current on the calling thread, keeps other threads out
// until the last UnlockGL(), and nests, also with other views' locks (the
// context that was current before comes back).
//
// Frames: SwapBuffers() waits for the GL, takes the finished frame as the
// view's picture and draws it into the view's part of the window, which
// reports it to the desktop like any drawing. Called on a thread that does
// not hold the window's lock, it leaves that drawing to the window's
// thread, so a drawing thread never waits for the window. Draw() shows the
// last frame taken. A single-buffered view (no BGL_DOUBLE) also takes a
// frame at the last UnlockGL(). Without BGL_ALPHA frames are opaque.
//
// OpenGL errors found at SwapBuffers() and at the last UnlockGL() go to
// ErrorCallback(), one call per error.
//
// The buffer follows the view's size (AttachedToWindow(), FrameResized());
// the viewport is left to the application. BGL_DEPTH, BGL_STENCIL and
// BGL_ACCUM give those buffers; colour-index mode is not offered (such
// views draw in RGB), nor are overlays and underlays.
class BGLView : public BView {
public:
	// The view always draws (B_WILL_DRAW) and follows its size
	// (B_FRAME_EVENTS), whatever `flags` say.
	BGLView(BRect frame, const char* name, uint32 resizingMode, uint32 flags, uint32 options);
	virtual ~BGLView();

	void LockGL();
	void UnlockGL();
	// There is no display refresh to wait for: `vSync` changes nothing.
	void SwapBuffers();
	void SwapBuffers(bool vSync);

	// Copies the last frame, from `source` in view coordinates on, into a
	// B_RGB32 or B_RGBA32 bitmap (as much as fits in both).
	status_t CopyPixelsOut(BPoint source, BBitmap* destination);

	// The default writes the error and the view's name to standard error.
	virtual void ErrorCallback(uint32 errorCode);

	virtual void AttachedToWindow();
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void Draw(BRect updateRect);
	virtual void MessageReceived(BMessage* message);

private:
	BGLView(const BGLView&) = delete;
	BGLView& operator=(const BGLView&) = delete;

	void _FitBuffer();
	void _ReportErrors();
	void _TakeFrame();
	void _ShowFrame();
	void _DrawFrame();

	uint32 fOptions;
	kit::GLViewData* fData;
};

#endif
