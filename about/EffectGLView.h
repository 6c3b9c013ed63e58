#ifndef EFFECT_GL_VIEW_H
#define EFFECT_GL_VIEW_H

#include <GLView.h>

// The about window's small animated figure: three thick smoothed lines,
// blue, white and red, on the corners of a square, turning further at
// every pulse by a step that grows one degree with every frame.
//
// gInit, gReshape and gDraw expect the context to be locked by their
// caller.
class EffectGLView : public BGLView {
public:
	EffectGLView(BRect frame, uint32 options);
	virtual ~EffectGLView();

	virtual void AttachedToWindow();
	virtual void Pulse();
	virtual void FrameResized(float width, float height);
	virtual void ErrorCallback(uint32 errorCode);

	// One frame: lock, draw, show, unlock.
	void Render();

	void gInit();
	void gReshape(int32 width, int32 height);
	void gDraw();

	// The drawing area in points.
	float viewWidth;
	float viewHeight;
	// The turn in degrees that the next frame adds.
	float angle;
};

#endif
