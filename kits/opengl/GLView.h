#ifndef _GL_VIEW_H
#define _GL_VIEW_H

#include <GL/gl.h>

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

#endif
