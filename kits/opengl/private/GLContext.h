#ifndef KIT_GL_CONTEXT_H
#define KIT_GL_CONTEXT_H

#include <PixelBuffer.h>
#include <SupportDefs.h>

#include <GL/osmesa.h>

#include <memory>

namespace kit {

// An OSMesa context drawing into a colour buffer of its own, in the
// platform's 32-bit pixels (blue, green, red, alpha from the lowest byte)
// with its first row at the top of the picture.
//
// A context is current on at most one thread at a time; the caller sees to
// that (BGLView holds a lock around Bind and Unbind). Each thread keeps its
// own stack of bound contexts, so contexts bound on other threads are never
// touched, and unbinding makes the context bound before current again.
class GLContext {
public:
	GLContext();
	// Unbinds it from the calling thread first if it is bound there.
	~GLContext();

	GLContext(const GLContext&) = delete;
	GLContext& operator=(const GLContext&) = delete;

	// `options` are the BGL_* bits of GLView.h: BGL_DEPTH, BGL_STENCIL and
	// BGL_ACCUM ask for those buffers; colour-index mode is not offered,
	// such contexts draw in RGB. Sizes below one pixel are taken as one.
	status_t Init(uint32 options, int32 width, int32 height);
	status_t InitCheck() const { return fContext != NULL ? B_OK : B_NO_INIT; }

	// Makes the context current on the calling thread. Calls nest, with
	// other contexts' calls too: Unbind() makes current again what was
	// current before the matching Bind(), or nothing.
	status_t Bind();
	void Unbind();
	// Whether the context is current on the calling thread.
	bool IsCurrent() const;

	// A new colour buffer of that size, cleared; the GL state (viewport
	// included) stays as it was. The context must be current on the
	// calling thread (B_NOT_ALLOWED otherwise).
	status_t Resize(int32 width, int32 height);
	int32 Width() const { return fBuffer != NULL ? fBuffer->Width() : 0; }
	int32 Height() const { return fBuffer != NULL ? fBuffer->Height() : 0; }

	// Waits until the GL has drawn everything asked of it, so that the
	// colour buffer holds the frame. Does nothing unless the context is
	// current on the calling thread.
	void Finish();

	// Copies the colour buffer into `destination` (B_RGB32 or B_RGBA32)
	// with its left-top at (x, y), cut to the destination. `opaque` takes
	// the GL's alpha as 255 (what B_RGBA32 destinations then hold; in
	// B_RGB32 the alpha byte means nothing), else the GL's alpha is kept.
	void CopyTo(PixelBuffer& destination, int32 x, int32 y, bool opaque) const;

private:
	status_t _MakeCurrent();

	OSMesaContext fContext;
	std::unique_ptr<PixelBuffer> fBuffer;
};

}	// namespace kit

#endif
