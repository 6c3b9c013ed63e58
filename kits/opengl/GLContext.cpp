/*
 * Gives each thread a stack of bound OSMesa contexts and keeps the top one current in the library.
 * Init makes the pixel buffer and the context, Bind pushes, Unbind pops and makes the new top
 * current, and Resize swaps the buffer under a current context. CopyTo reads the pixel buffer
 * directly, so it needs no bound context, but Finish has to come first for the buffer to hold the
 * whole frame.
 */
#include <GLContext.h>

#include <GLView.h>
#include <OSMesaLibrary.h>

#include <algorithm>
#include <vector>

namespace kit {

KIT_SYSTEM_LIBRARY_GET(OSMesaLibrary, KIT_OSMESA_FUNCTIONS, KIT_OSMESA_SONAME)

namespace {

// The contexts bound on this thread, the current one last.
thread_local std::vector<GLContext*> sBound;

const GLint kDepthBits = 24;
const GLint kStencilBits = 8;
const GLint kAccumBits = 16;

int32
AtLeastOne(int32 value)
{
	return value < 1 ? 1 : value;
}

// Only with a context made, so with the library loaded.
const OSMesaLibrary&
OSMesa()
{
	return *OSMesaLibrary::Get();
}

void
MakeNothingCurrent()
{
	OSMesa().OSMesaMakeCurrent(NULL, NULL, 0, 0, 0);
}

}	// namespace

GLContext::GLContext()
	:
	fContext(NULL)
{
}

GLContext::~GLContext()
{
	if (fContext == NULL)
		return;
	// Asked before the erase, which takes away the entry that IsCurrent looks at.
	bool wasCurrent = IsCurrent();
	// Nested Bind calls may have pushed this context several times; an entry left behind would be
	// a dangling pointer.
	sBound.erase(std::remove(sBound.begin(), sBound.end(), this), sBound.end());
	if (wasCurrent) {
		if (sBound.empty())
			MakeNothingCurrent();
		else
			sBound.back()->_MakeCurrent();
	}
	OSMesa().OSMesaDestroyContext(fContext);
}

status_t
GLContext::Init(uint32 options, int32 width, int32 height)
{
	if (fContext != NULL)
		return B_BAD_VALUE;
	const OSMesaLibrary* osmesa = OSMesaLibrary::Get();
	if (osmesa == NULL)
		return B_ERROR;
	// Made before the context: fContext marks the object as initialized, so it must not be set
	// when the buffer fails.
	auto buffer = std::make_unique<PixelBuffer>(AtLeastOne(width), AtLeastOne(height), B_RGBA32);
	if (!buffer->IsValid())
		return B_NO_MEMORY;
	fContext = osmesa->OSMesaCreateContextExt(OSMESA_BGRA,
		(options & BGL_DEPTH) != 0 ? kDepthBits : 0,
		(options & BGL_STENCIL) != 0 ? kStencilBits : 0,
		(options & BGL_ACCUM) != 0 ? kAccumBits : 0, NULL);
	if (fContext == NULL)
		return B_ERROR;
	fBuffer = std::move(buffer);
	return B_OK;
}

status_t
GLContext::Bind()
{
	if (fContext == NULL)
		return B_NO_INIT;
	GLContext* previous = sBound.empty() ? NULL : sBound.back();
	// Pushed even when it is already current, so that each successful Bind has its own Unbind.
	sBound.push_back(this);
	if (previous == this)
		return B_OK;
	status_t status = _MakeCurrent();
	// A failed Bind leaves the stack as it was, so it must not be followed by an Unbind.
	if (status != B_OK) {
		sBound.pop_back();
		if (previous != NULL)
			previous->_MakeCurrent();
	}
	return status;
}

void
GLContext::Unbind()
{
	if (!IsCurrent())
		return;
	sBound.pop_back();
	// If this context is still on top from an outer Bind, it is current already and no switch is
	// needed.
	if (sBound.empty())
		MakeNothingCurrent();
	else if (sBound.back() != this)
		sBound.back()->_MakeCurrent();
}

bool
GLContext::IsCurrent() const
{
	return !sBound.empty() && sBound.back() == this;
}

status_t
GLContext::Resize(int32 width, int32 height)
{
	if (fContext == NULL)
		return B_NO_INIT;
	if (!IsCurrent())
		return B_NOT_ALLOWED;
	width = AtLeastOne(width);
	height = AtLeastOne(height);
	// The same size keeps the buffer and its pixels.
	if (width == Width() && height == Height())
		return B_OK;
	auto buffer = std::make_unique<PixelBuffer>(width, height, B_RGBA32);
	if (!buffer->IsValid())
		return B_NO_MEMORY;
	// The old buffer stays alive until the context has let go of it: making
	// the context current again may still flush into the old one.
	std::swap(fBuffer, buffer);
	status_t status = _MakeCurrent();
	if (status != B_OK) {
		// Puts the old buffer back and points the context at it again before the new one is freed
		// on return.
		std::swap(fBuffer, buffer);
		_MakeCurrent();
	}
	return status;
}

void
GLContext::Finish()
{
	if (IsCurrent())
		OSMesa().glFinish();
}

void
GLContext::CopyTo(PixelBuffer& destination, int32 x, int32 y, bool opaque) const
{
	if (fBuffer == NULL || !destination.IsValid())
		return;
	// Read as x8r8g8b8, the GL's alpha counts as 255.
	pixman_image_t* source = opaque
		? pixman_image_create_bits(PIXMAN_x8r8g8b8, Width(), Height(),
			(uint32_t*)fBuffer->Bits(), fBuffer->BytesPerRow())
		: pixman_image_ref(fBuffer->Image());
	if (source == NULL)
		return;
	pixman_image_composite32(PIXMAN_OP_SRC, source, NULL, destination.Image(), 0, 0, 0, 0, x, y,
		Width(), Height());
	// Both branches above yield one reference to release: a new image, or an extra reference to
	// the buffer's own.
	pixman_image_unref(source);
}

// Leaves the stack alone; callers keep it in step. Size and address both come from fBuffer, so
// this must run again after each buffer swap.
status_t
GLContext::_MakeCurrent()
{
	if (!OSMesa().OSMesaMakeCurrent(fContext, fBuffer->Bits(), GL_UNSIGNED_BYTE, Width(),
			Height()))
		return B_ERROR;
	// Rows from the top, as the window's buffer has them.
	OSMesa().OSMesaPixelStore(OSMESA_Y_UP, 0);
	return B_OK;
}

}	// namespace kit
