#include <GLView.h>

#include <Bitmap.h>
#include <Locker.h>
#include <Message.h>
#include <OS.h>
#include <Window.h>

#include <GLContext.h>
#include <OSMesaLibrary.h>
#include <PixelBuffer.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

namespace kit {

struct GLViewData {
	BLocker glLock { "gl view" };
	std::unique_ptr<GLContext> context = std::make_unique<GLContext>();

	// The last frame taken, under a lock of its own: the window's thread
	// draws it without waiting for a frame being drawn.
	std::mutex frameLock;
	std::unique_ptr<BBitmap> frame;
	// A request to draw the frame is waiting in the window's queue.
	std::atomic<bool> showPosted { false };
};

}	// namespace kit

namespace {

// Asks the window's thread to draw the last frame.
const uint32 kMsgShowFrame = '_GLF';

// A context keeps one flag per kind of error, a handful in all; the
// callback's own GL calls could raise more without end.
const int32 kMaxErrorsReported = 8;

// The pixels a view's edges cover, rounded as drawing rounds them.
int32
PixelsAcross(float from, float to)
{
	return std::max<int32>(1, (int32)floorf(to + 0.5f) - (int32)floorf(from + 0.5f) + 1);
}

}	// namespace

BGLView::BGLView(BRect frame, const char* name, uint32 resizingMode, uint32 flags,
	uint32 options)
	:
	BView(frame, name, resizingMode, flags | B_WILL_DRAW | B_FRAME_EVENTS),
	fOptions(options),
	fData(new kit::GLViewData)
{
	if (fData->context->Init(options, PixelsAcross(frame.left, frame.right),
			PixelsAcross(frame.top, frame.bottom)) != B_OK) {
		fprintf(stderr, "%s: no OpenGL context could be made\n", name != NULL ? name : "BGLView");
	}
}

BGLView::~BGLView()
{
	// Waits for a thread still drawing.
	fData->glLock.Lock();
	fData->context.reset();
	fData->glLock.Unlock();
	delete fData;
}

void
BGLView::LockGL()
{
	fData->glLock.Lock();
	fData->context->Bind();
}

void
BGLView::UnlockGL()
{
	if (fData->glLock.LockingThread() != find_thread(NULL))
		return;
	if (fData->glLock.CountLocks() == 1) {
		_ReportErrors();
		if ((fOptions & BGL_DOUBLE) == 0) {
			fData->context->Finish();
			_TakeFrame();
		}
	}
	fData->context->Unbind();
	fData->glLock.Unlock();
}

void
BGLView::SwapBuffers()
{
	LockGL();
	fData->context->Finish();
	_ReportErrors();
	_TakeFrame();
	UnlockGL();
}

void
BGLView::SwapBuffers(bool vSync)
{
	SwapBuffers();
}

status_t
BGLView::CopyPixelsOut(BPoint source, BBitmap* destination)
{
	kit::PixelBuffer target;
	if (destination == NULL || target.SetTo(destination) != B_OK)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(fData->frameLock);
	if (fData->frame == NULL)
		return B_NO_INIT;
	kit::PixelBuffer frame;
	if (frame.SetTo(fData->frame.get()) != B_OK)
		return B_NO_MEMORY;
	BPoint origin = source - Bounds().LeftTop();
	int32 x = (int32)floorf(origin.x + 0.5f);
	int32 y = (int32)floorf(origin.y + 0.5f);
	if (x < 0 || y < 0 || x >= frame.Width() || y >= frame.Height())
		return B_BAD_VALUE;
	pixman_image_composite32(PIXMAN_OP_SRC, frame.Image(), NULL, target.Image(), x, y, 0, 0, 0,
		0, std::min(frame.Width() - x, target.Width()), std::min(frame.Height() - y,
			target.Height()));
	return B_OK;
}

void
BGLView::ErrorCallback(uint32 errorCode)
{
	fprintf(stderr, "%s: OpenGL error %" PRIu32 "\n", Name() != NULL ? Name() : "BGLView",
		errorCode);
}

void
BGLView::AttachedToWindow()
{
	BView::AttachedToWindow();
	_FitBuffer();
}

void
BGLView::FrameResized(float newWidth, float newHeight)
{
	BView::FrameResized(newWidth, newHeight);
	_FitBuffer();
}

void
BGLView::Draw(BRect updateRect)
{
	_DrawFrame();
}

void
BGLView::MessageReceived(BMessage* message)
{
	if (message->what == kMsgShowFrame) {
		fData->showPosted = false;
		_DrawFrame();
		return;
	}
	BView::MessageReceived(message);
}

void
BGLView::_FitBuffer()
{
	LockGL();
	BRect frame = Frame();
	fData->context->Resize(PixelsAcross(frame.left, frame.right),
		PixelsAcross(frame.top, frame.bottom));
	UnlockGL();
}

void
BGLView::_ReportErrors()
{
	if (!fData->context->IsCurrent())
		return;
	for (int32 i = 0; i < kMaxErrorsReported; i++) {
		GLenum error = kit::OSMesaLibrary::Get()->glGetError();
		if (error == GL_NO_ERROR)
			break;
		ErrorCallback(error);
	}
}

// Copies the finished frame out of the context and shows it.
void
BGLView::_TakeFrame()
{
	{
		std::lock_guard<std::mutex> guard(fData->frameLock);
		kit::GLContext& context = *fData->context;
		std::unique_ptr<BBitmap>& frame = fData->frame;
		BRect bounds(0, 0, context.Width() - 1, context.Height() - 1);
		if (frame == NULL || frame->Bounds() != bounds)
			frame = std::make_unique<BBitmap>(bounds, B_RGBA32);
		kit::PixelBuffer pixels;
		if (pixels.SetTo(frame.get()) != B_OK) {
			frame.reset();
			return;
		}
		context.CopyTo(pixels, 0, 0, (fOptions & BGL_ALPHA) == 0);
	}
	_ShowFrame();
}

// Draws the frame now when the window is locked by this thread, else asks
// the window's thread to: waiting for the window here could deadlock with
// a window thread waiting in LockGL().
void
BGLView::_ShowFrame()
{
	BWindow* window = Window();
	if (window == NULL)
		return;
	if (window->IsLocked()) {
		_DrawFrame();
		return;
	}
	if (fData->showPosted.exchange(true))
		return;
	BMessage message(kMsgShowFrame);
	if (window->PostMessage(&message, this) != B_OK)
		fData->showPosted = false;
}

void
BGLView::_DrawFrame()
{
	std::lock_guard<std::mutex> guard(fData->frameLock);
	if (fData->frame == NULL)
		return;
	drawing_mode mode = DrawingMode();
	SetDrawingMode(B_OP_COPY);
	DrawBitmap(fData->frame.get(), Bounds().LeftTop());
	SetDrawingMode(mode);
}
