/*
 * Keeps the tree of views and ties its branches to a window. Children form a doubly linked list
 * under their parent, and a child added to an attached parent is attached at once: _Attach() goes
 * down the branch, then _CallAllAttached() comes back up. RemoveChild() calls the detaching hooks
 * while the branch still has its window, and only then clears the window and unlinks the child.
 * Focus, mouse state and capture belong to the window, so the methods for them go through fWindow.
 */
#include <View.h>

#include <AppDefs.h>
#include <Cursor.h>
#include <Message.h>
#include <Window.h>

#include <WindowData.h>

#include <stdio.h>
#include <string.h>

namespace {

const rgb_color kWhite = { 255, 255, 255, 255 };
const rgb_color kBlack = { 0, 0, 0, 255 };

}	// namespace


BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
	:
	BHandler(name)
{
	_InitData(frame, resizingMode, flags);
}

BView::BView(BMessage* archive)
	:
	BHandler(archive)
{
	BRect frame(0, 0, -1, -1);
	int32 resizingMode = B_FOLLOW_NONE;
	int32 flags = 0;
	if (archive != NULL) {
		archive->FindRect("_frame", &frame);
		archive->FindInt32("_resize_mode", &resizingMode);
		archive->FindInt32("_flags", &flags);
	}
	// Has to come before the colours and children are read, as it resets the colours and empties
	// the child list.
	_InitData(frame, (uint32)resizingMode, (uint32)flags);
	if (archive == NULL)
		return;

	// Archive() adds the colours under one name, so the index tells them apart: 0 is high, 1 low,
	// 2 view. Both places must keep that order.
	archive->FindColor("_color", 0, &fHighColor);
	archive->FindColor("_color", 1, &fLowColor);
	archive->FindColor("_color", 2, &fViewColor);
	BMessage childArchive;
	for (int32 i = 0; archive->FindMessage("_views", i, &childArchive) == B_OK; i++) {
		BArchivable* object = instantiate_object(&childArchive);
		// An archive may hold an object that is not a view; it is deleted here, since no parent
		// would own it.
		if (BView* child = dynamic_cast<BView*>(object))
			AddChild(child);
		else
			delete object;
	}
}

void
BView::_InitData(BRect frame, uint32 resizingMode, uint32 flags)
{
	fFrame = frame;
	fScroll = BPoint(0, 0);
	fResizingMode = resizingMode;
	fFlags = flags;
	fIsTopView = false;

	fWindow = NULL;
	fParent = NULL;
	fFirstChild = NULL;
	fNextSibling = NULL;
	fPreviousSibling = NULL;
	fShowLevel = 0;

	fViewColor = kWhite;
	fHighColor = kBlack;
	fLowColor = kWhite;
	fDrawingMode = B_OP_COPY;
	fSourceAlpha = B_PIXEL_ALPHA;
	fAlphaFunction = B_ALPHA_OVERLAY;
	fPen = BPoint(0, 0);
	fConstrained = false;

	fEventMask = 0;
	fCursor = NULL;
	fScrollBars[0] = NULL;
	fScrollBars[1] = NULL;
	fAllAttachedPending = false;
}

BView::~BView()
{
	// Inside this destructor virtual calls reach BView's own hooks, not a subclass's. A subclass
	// that relies on DetachedFromWindow() must be removed from its parent before it is deleted.
	if (fParent != NULL)
		fParent->RemoveChild(this);
	// RemoveChild() moves fFirstChild on, which ends the loop, and leaves the child without a
	// parent, so its own destructor does not try to remove it again.
	while (BView* child = fFirstChild) {
		RemoveChild(child);
		delete child;
	}
	delete fCursor;
}

BArchivable*
BView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BView"))
		return NULL;
	return new BView(archive);
}

status_t
BView::Archive(BMessage* archive, bool deep) const
{
	// Each step runs only if those before it succeeded, so the first error is the one returned and
	// nothing more is added after it.
	status_t status = BHandler::Archive(archive, deep);
	if (status == B_OK)
		status = archive->AddRect("_frame", fFrame);
	if (status == B_OK)
		status = archive->AddInt32("_resize_mode", (int32)fResizingMode);
	if (status == B_OK)
		status = archive->AddInt32("_flags", (int32)fFlags);
	for (rgb_color color : { fHighColor, fLowColor, fViewColor }) {
		if (status == B_OK)
			status = archive->AddColor("_color", color);
	}
	for (BView* child = fFirstChild; deep && status == B_OK && child != NULL;
			child = child->fNextSibling) {
		BMessage childArchive;
		status = child->Archive(&childArchive, true);
		if (status == B_OK)
			status = archive->AddMessage("_views", &childArchive);
	}
	return status;
}


// #pragma mark - Hooks

void BView::AttachedToWindow() {}
void BView::AllAttached() {}
void BView::DetachedFromWindow() {}
void BView::AllDetached() {}
void BView::Draw(BRect) {}
void BView::MouseDown(BPoint) {}
void BView::MouseUp(BPoint) {}
void BView::MouseMoved(BPoint, uint32, const BMessage*) {}
void BView::KeyUp(const char*, int32) {}
void BView::Pulse() {}
void BView::FrameMoved(BPoint) {}
void BView::FrameResized(float, float) {}
void BView::WindowActivated(bool) {}

void
BView::KeyDown(const char* bytes, int32 numBytes)
{
	if (fWindow == NULL || numBytes != 1 || bytes[0] != B_TAB)
		return;
	int32 modifiers = 0;
	// The key's bytes do not carry the shift state, so it comes from the message being handled.
	// Without one, modifiers stays 0 and Tab moves forward.
	if (BMessage* message = fWindow->CurrentMessage())
		message->FindInt32("modifiers", &modifiers);
	fWindow->_NavigateFocus((modifiers & B_SHIFT_KEY) == 0);
}

void
BView::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}

void
BView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = fFrame.Width();
	if (height != NULL)
		*height = fFrame.Height();
}

void
BView::ResizeToPreferred()
{
	float width, height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}


// #pragma mark - The tree

void
BView::AddChild(BView* child, BView* sibling)
{
	// A view has one set of sibling links, so it can be in only one list; a child must leave its
	// old parent first.
	if (child == NULL || child == this || child->fParent != NULL || child->fIsTopView) {
		fprintf(stderr, "BView::AddChild: the child is missing or has a parent already\n");
		return;
	}
	if (sibling != NULL && sibling->fParent != this)
		return;

	child->fParent = this;
	// The child goes in front of the sibling, or at the end without one. If the sibling was first,
	// fFirstChild must change too.
	if (sibling != NULL) {
		child->fNextSibling = sibling;
		child->fPreviousSibling = sibling->fPreviousSibling;
		if (sibling->fPreviousSibling != NULL)
			sibling->fPreviousSibling->fNextSibling = child;
		else
			fFirstChild = child;
		sibling->fPreviousSibling = child;
	} else if (fFirstChild == NULL) {
		fFirstChild = child;
	} else {
		BView* last = fFirstChild;
		while (last->fNextSibling != NULL)
			last = last->fNextSibling;
		last->fNextSibling = child;
		child->fPreviousSibling = last;
	}

	if (fWindow == NULL)
		return;
	fWindow->_LayoutChanged();
	child->_Attach(fWindow);
	child->Invalidate();
	// Called only after the whole branch has been attached, so AllAttached() can count on every
	// view below having its window.
	child->_CallAllAttached();
}

bool
BView::RemoveChild(BView* child)
{
	if (child == NULL || child->fParent != this)
		return false;

	if (BWindow* window = fWindow) {
		// The visible regions are brought up to date first, because the area to redraw is the one
		// the child covers now. The hooks follow while Window() and Parent() still work for them.
		window->_UpdateVisible();
		window->_Invalidate(child->fVisible);
		child->_CallDetached();
		child->_CallAllDetached();
		window->_ViewGone(child, true);
		child->_Detach();
		window->_LayoutChanged();
	}

	if (child->fPreviousSibling != NULL)
		child->fPreviousSibling->fNextSibling = child->fNextSibling;
	else
		fFirstChild = child->fNextSibling;
	if (child->fNextSibling != NULL)
		child->fNextSibling->fPreviousSibling = child->fPreviousSibling;
	child->fParent = NULL;
	child->fNextSibling = NULL;
	child->fPreviousSibling = NULL;
	return true;
}

bool
BView::RemoveSelf()
{
	return fParent != NULL && fParent->RemoveChild(this);
}

int32
BView::CountChildren() const
{
	int32 count = 0;
	for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling)
		count++;
	return count;
}

BView*
BView::ChildAt(int32 index) const
{
	BView* child = fFirstChild;
	while (child != NULL && index-- > 0)
		child = child->fNextSibling;
	// The test in the loop lowers index once more when the child is reached: 1 becomes 0, then -1.
	// If the list runs out first, index is still 0 or more.
	return index < 0 ? child : NULL;
}

BView*
BView::NextSibling() const
{
	return fNextSibling;
}

BView*
BView::PreviousSibling() const
{
	return fPreviousSibling;
}

BView*
BView::Parent() const
{
	// The top view is kept from callers: a view directly below it reports no parent, though
	// fParent is set.
	return fParent != NULL && fParent->fIsTopView ? NULL : fParent;
}

BWindow*
BView::Window() const
{
	return fWindow;
}

BView*
BView::FindView(const char* name) const
{
	if (name == NULL)
		return NULL;
	// The view itself is tried first, then each child's whole branch in turn, so among equal names
	// the first one met in that order wins.
	if (Name() != NULL && strcmp(Name(), name) == 0)
		return const_cast<BView*>(this);
	for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling) {
		if (BView* found = child->FindView(name))
			return found;
	}
	return NULL;
}

// Attaching runs top-down: each view meets its window before its children
// do. A child that a hook adds is attached by AddChild() at once, so the
// walk skips children that have a window already.
void
BView::_Attach(BWindow* window)
{
	fWindow = window;
	window->AddHandler(this);
	// Messages a view does not handle pass to its parent and, from the topmost view, to the
	// window.
	SetNextHandler(fParent != NULL ? (BHandler*)fParent : (BHandler*)window);
	if ((fFlags & B_PULSE_NEEDED) != 0)
		window->_PulseViewAdded(1);
	fAllAttachedPending = true;
	AttachedToWindow();
	for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling) {
		if (child->fWindow != window)
			child->_Attach(window);
	}
}

// AllAttached() runs bottom-up, once per attaching.
void
BView::_CallAllAttached()
{
	for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling)
		child->_CallAllAttached();
	// A child added by a hook during _Attach() has had its call from AddChild() already. Its
	// cleared flag stops the outer walk from calling AllAttached() a second time.
	if (fAllAttachedPending) {
		fAllAttachedPending = false;
		AllAttached();
	}
}

// Detaching mirrors attaching: DetachedFromWindow() top-down, then
// AllDetached() bottom-up.
void
BView::_CallDetached()
{
	DetachedFromWindow();
	for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling)
		child->_CallDetached();
}

void
BView::_CallAllDetached()
{
	for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling)
		child->_CallAllDetached();
	AllDetached();
}

void
BView::_Detach()
{
	// The children go first, and fWindow is cleared last, since the pulse count and
	// RemoveHandler() still need it.
	for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling)
		child->_Detach();
	if ((fFlags & B_PULSE_NEEDED) != 0)
		fWindow->_PulseViewAdded(-1);
	SetNextHandler(NULL);
	fWindow->RemoveHandler(this);
	fWindow = NULL;
}


// #pragma mark - Focus, mouse and cursor

void
BView::MakeFocus(bool focus)
{
	if (fWindow == NULL)
		return;
	// Giving up the focus works only for the view that has it, so MakeFocus(false) cannot take it
	// from another view.
	if (focus)
		fWindow->_SetFocus(this);
	else if (fWindow->CurrentFocus() == this)
		fWindow->_SetFocus(NULL);
}

bool
BView::IsFocus() const
{
	return fWindow != NULL && fWindow->CurrentFocus() == this;
}

void
BView::GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue)
{
	BPoint where;
	uint32 held = 0;
	// The window's stored position and buttons serve when the queue is not to be checked or
	// _PeekMouse() finds nothing there.
	if (fWindow != NULL && !(checkMessageQueue && fWindow->_PeekMouse(&where, &held))) {
		where = fWindow->fData->mouse;
		held = fWindow->fData->buttons;
	}
	if (location != NULL)
		*location = _FromWindow(where);
	if (buttons != NULL)
		*buttons = held;
}

status_t
BView::SetEventMask(uint32 mask, uint32)
{
	fEventMask = mask;
	return B_OK;
}

uint32
BView::EventMask()
{
	return fEventMask;
}

status_t
BView::SetMouseEventMask(uint32 mask, uint32)
{
	if (fWindow == NULL)
		return B_ERROR;
	// Capture starts only while a button is down; otherwise the call still returns B_OK but
	// changes nothing.
	if ((mask & B_POINTER_EVENTS) != 0 && fWindow->fData->buttons != 0)
		fWindow->fCaptureView = this;
	return B_OK;
}

void
BView::SetViewCursor(const BCursor* cursor, bool sync)
{
	delete fCursor;
	// The view holds its own copy, which the destructor deletes; the caller keeps the cursor
	// passed in.
	fCursor = cursor != NULL ? new BCursor(*cursor) : NULL;
	if (fWindow != NULL)
		fWindow->_UpdateCursor();
	if (sync)
		Flush();
}
