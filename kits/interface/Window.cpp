/*
 * Holds a window's state and the calls that change it: frame, title, look, feel, workspaces, show
 * level, default button and pulse timer. Setters such as MoveTo() and SetFeel() change the fields
 * first, then tell the link in fData, which is offscreen when the desktop refuses the window.
 * Moves, resizes and workspace changes also post a message to the window itself, so their hooks
 * run later from its message loop and not inside the setter. The views hang below one private top
 * view, to which the child calls are passed on.
 */
#include <Window.h>

#include <AppDefs.h>
#include <Message.h>
#include <MessageRunner.h>
#include <View.h>

#include <ControlHooks.h>
#include <OffscreenLink.h>
#include <WindowAccess.h>
#include <WindowData.h>
#include <WindowList.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

struct TypeEntry {
	window_type type;
	window_look look;
	window_feel feel;
};

// The order counts. EntryForType() falls back to the first entry, and Type() reports the first
// match, so a window made as B_UNTYPED_WINDOW, whose look and feel equal the titled entry's, reads
// back as B_TITLED_WINDOW.
const TypeEntry kTypes[] = {
	{ B_TITLED_WINDOW, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL },
	{ B_DOCUMENT_WINDOW, B_DOCUMENT_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL },
	{ B_MODAL_WINDOW, B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL },
	{ B_BORDERED_WINDOW, B_BORDERED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL },
	{ B_FLOATING_WINDOW, B_FLOATING_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL },
	{ B_UNTYPED_WINDOW, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL }
};

const TypeEntry&
EntryForType(window_type type)
{
	for (const TypeEntry& entry : kTypes) {
		if (entry.type == type)
			return entry;
	}
	return kTypes[0];
}

kit::WindowFrameLook
FrameLook(window_look look)
{
	switch (look) {
		case B_MODAL_WINDOW_LOOK:
			return kit::WindowFrameLook::kModal;
		case B_BORDERED_WINDOW_LOOK:
			return kit::WindowFrameLook::kBordered;
		case B_NO_BORDER_WINDOW_LOOK:
			return kit::WindowFrameLook::kNone;
		// Titled, document and floating looks share the titled frame.
		default:
			return kit::WindowFrameLook::kTitled;
	}
}

kit::WindowLayer
Layer(window_feel feel)
{
	switch (feel) {
		case B_MODAL_SUBSET_WINDOW_FEEL:
		case B_MODAL_APP_WINDOW_FEEL:
		case B_MODAL_ALL_WINDOW_FEEL:
			return kit::WindowLayer::kModal;
		case B_FLOATING_SUBSET_WINDOW_FEEL:
		case B_FLOATING_APP_WINDOW_FEEL:
		case B_FLOATING_ALL_WINDOW_FEEL:
			return kit::WindowLayer::kFloating;
		default:
			// The menu feel is not among the enumerators of window_feel, so it is compared here
			// instead of having a case of its own.
			return feel == kit::kMenuWindowFeel ? kit::WindowLayer::kMenu
				: kit::WindowLayer::kNormal;
	}
}

}	// namespace


BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags,
	uint32 workspace)
	:
	BLooper(title)
{
	const TypeEntry& entry = EntryForType(type);
	_Init(frame, title, entry.look, entry.feel, flags, workspace);
}

BWindow::BWindow(BRect frame, const char* title, window_look look, window_feel feel,
	uint32 flags, uint32 workspace)
	:
	BLooper(title)
{
	_Init(frame, title, look, feel, flags, workspace);
}

// Shared by both constructors. The fields come first, then the link and the pixel buffer, then the
// top view, and the window is listed last, when everything that a user of the list may reach is in
// place.
void
BWindow::_Init(BRect frame, const char* title, window_look look, window_feel feel,
	uint32 flags, uint32 workspace)
{
	fData = new kit::WindowData;
	fTopView = NULL;
	fFocus = NULL;
	fMouseView = NULL;
	fCaptureView = NULL;
	fDefaultButton = NULL;

	fFrame = frame;
	fTitle = strdup(title != NULL ? title : "");
	fLook = look;
	fFeel = feel;
	fFlags = flags;
	fWorkspaces = workspace;
	// Above 0 means hidden. One Show() brings 1 down to 0 and shows the window; after an extra
	// Hide() the level is 2 and two calls are needed.
	fShowLevel = 1;
	fActive = false;
	fRunning = false;
	fPulseRate = 500000;
	fPulseRunner = NULL;
	fPulseViews = 0;

	fData->link = kit::MakeWindowLink(this);
	// The buffer has to be there before Open(), which is handed fData->pixels.
	_ResizeBuffer();
	kit::WindowSettings settings = { fFrame, fTitle, FrameLook(fLook), Layer(fFeel), fFlags,
		workspace };
	// A refusal does not make construction fail. The link is replaced by an offscreen one opened
	// with the same settings, so later calls through fData->link need no special case.
	if (fData->link->Open(settings, fData->pixels, &fWorkspaces) != B_OK) {
		fprintf(stderr, "BWindow: the desktop refused the window \"%s\"; it shows nowhere\n",
			fTitle);
		fData->link = std::make_unique<kit::OffscreenLink>(this);
		fData->link->Open(settings, fData->pixels, &fWorkspaces);
	}

	fTopView = new BView(Bounds(), "top view", B_FOLLOW_ALL, 0);
	fTopView->fIsTopView = true;
	fTopView->_Attach(this);
	fTopView->Invalidate();
	kit::WindowList::Add(this);
}

// Leaving the list comes first, so a dying modal window stops blocking the others. The views go
// while the link and fData still exist, because detaching them may still use both.
BWindow::~BWindow()
{
	kit::WindowList::Remove(this);
	// With this cleared, _UpdatePulse() cannot start a new runner if the count of pulse views
	// changes while the views are removed.
	fRunning = false;
	delete fPulseRunner;
	fPulseRunner = NULL;
	while (BView* child = fTopView->fFirstChild) {
		fTopView->RemoveChild(child);
		delete child;
	}
	fTopView->_Detach();
	delete fTopView;
	fData->link.reset();
	delete fData;
	free(fTitle);
}

// Takes the lock unless the caller has it, and gives up when that fails. The window is deleted in
// the end, so the caller must not touch it afterwards.
void
BWindow::Quit()
{
	if (!IsLocked() && !Lock())
		return;
	// Gone from the screen at once, while the thread winds down.
	if (fShowLevel <= 0) {
		// Any number of surplus Show() calls is dropped: a level of -2 becomes 1 as well, and
		// passing 0 as the old level makes this count as a change from shown to hidden.
		fShowLevel = 1;
		_ShowLevelChanged(0);
	}
	BLooper::Quit();
}

bool
BWindow::QuitRequested()
{
	return true;
}

// The pulse runner starts with the thread; Run() is called by the lock's
// holder (the thread that made the window), so this is safe before the
// thread runs.
thread_id
BWindow::Run()
{
	fRunning = true;
	_UpdatePulse();
	return BLooper::Run();
}

void
BWindow::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}

void BWindow::FrameMoved(BPoint) {}
void BWindow::FrameResized(float, float) {}
void BWindow::WindowActivated(bool) {}
void BWindow::WorkspacesChanged(uint32, uint32) {}


// #pragma mark - Views

void
BWindow::AddChild(BView* child, BView* sibling)
{
	fTopView->AddChild(child, sibling);
}

bool
BWindow::RemoveChild(BView* child)
{
	return fTopView->RemoveChild(child);
}

int32
BWindow::CountChildren() const
{
	return fTopView->CountChildren();
}

BView*
BWindow::ChildAt(int32 index) const
{
	return fTopView->ChildAt(index);
}

// Starts at the top view's children, so the top view's own name is never matched. The first hit in
// sibling order wins.
BView*
BWindow::FindView(const char* name) const
{
	for (BView* child = fTopView->fFirstChild; child != NULL; child = child->fNextSibling) {
		if (BView* found = child->FindView(name))
			return found;
	}
	return NULL;
}

// The top view is private to the window, so a point over no other view gives NULL.
BView*
BWindow::FindView(BPoint point) const
{
	BView* view = _ViewAt(point);
	return view != fTopView ? view : NULL;
}

BView*
BWindow::CurrentFocus() const
{
	return fFocus;
}

BView*
BWindow::LastMouseMovedView() const
{
	return fMouseView;
}

void
BWindow::SetDefaultButton(BButton* button)
{
	if (button == fDefaultButton)
		return;
	BButton* old = fDefaultButton;
	// Stored before the hooks run, so DefaultButton() already gives the new button when they are
	// called. Without a hook the button is still recorded, and only its look is left alone.
	fDefaultButton = button;
	const kit::ControlHooks& hooks = kit::GetControlHooks();
	if (hooks.setButtonDefault == nullptr)
		return;
	if (old != NULL)
		hooks.setButtonDefault(old, false);
	if (button != NULL)
		hooks.setButtonDefault(button, true);
}

BButton*
BWindow::DefaultButton() const
{
	return fDefaultButton;
}


// #pragma mark - Showing and activation

void
BWindow::Show()
{
	if (!Lock())
		return;
	int32 old = fShowLevel;
	fShowLevel--;
	_ShowLevelChanged(old);
	Unlock();
	// The first call starts the thread even if the window stays hidden, as when Hide() came before
	// it and the level only falls from 2 to 1.
	if (!fRunning)
		Run();
}

void
BWindow::Hide()
{
	if (!Lock())
		return;
	int32 old = fShowLevel;
	fShowLevel++;
	_ShowLevelChanged(old);
	Unlock();
}

bool
BWindow::IsHidden() const
{
	return fShowLevel > 0;
}

// Acts only when the level crosses between 0 and 1. Going from 2 to 1 stays hidden and from 0 to
// -1 stays shown, so neither reaches the list or the link.
void
BWindow::_ShowLevelChanged(int32 oldLevel)
{
	bool wasHidden = oldLevel > 0;
	bool hidden = fShowLevel > 0;
	if (wasHidden == hidden)
		return;
	kit::WindowList::SetBlocking(this, !hidden && IsModal());
	if (hidden) {
		// A show that is still pending is cancelled by clearing the flag, so a quick Show() and
		// Hide() sends the link nothing. Otherwise the link has to be told.
		if (fData->showPending)
			fData->showPending = false;
		else
			fData->link->SetHidden(true);
		return;
	}
	// The link is not told here. The show is only marked, and the looper is woken to act on it.
	fData->showPending = true;
	WakeUp();
}

void
BWindow::Activate(bool active)
{
	if (active)
		fData->link->Activate();
}

bool
BWindow::IsActive() const
{
	return fActive;
}


// #pragma mark - Frame

BRect
BWindow::Bounds() const
{
	return BRect(0, 0, fFrame.Width(), fFrame.Height());
}

BRect
BWindow::Frame() const
{
	return fFrame;
}

void
BWindow::MoveBy(float dx, float dy)
{
	MoveTo(fFrame.left + dx, fFrame.top + dy);
}

void
BWindow::MoveTo(BPoint where)
{
	MoveTo(where.x, where.y);
}

// The new frame is in force at once for Frame() and the conversions, while FrameMoved() waits
// until the posted message is dispatched. An unchanged position posts nothing.
void
BWindow::MoveTo(float x, float y)
{
	if (x == fFrame.left && y == fFrame.top)
		return;
	fFrame.OffsetTo(x, y);
	fData->link->SetFrame(fFrame);
	BMessage moved(B_WINDOW_MOVED);
	moved.AddInt64("when", system_time());
	moved.AddPoint("where", fFrame.LeftTop());
	PostMessage(&moved);
}

void
BWindow::ResizeBy(float dx, float dy)
{
	ResizeTo(fFrame.Width() + dx, fFrame.Height() + dy);
}

// Negative sizes are raised to 0 before the comparison, so shrinking an already empty window
// further does nothing.
void
BWindow::ResizeTo(float width, float height)
{
	width = std::max(width, 0.0f);
	height = std::max(height, 0.0f);
	if (width == fFrame.Width() && height == fFrame.Height())
		return;
	// Width is right minus left: with left at 100 and a width of 199, right becomes 299.
	fFrame.right = fFrame.left + width;
	fFrame.bottom = fFrame.top + height;
	// The buffer gets its new size before the link hears of the frame and before the views are
	// laid out in it.
	_ResizeBuffer();
	fData->link->SetFrame(fFrame);
	fTopView->_SetFrame(Bounds());
	BMessage resized(B_WINDOW_RESIZED);
	resized.AddInt64("when", system_time());
	resized.AddFloat("width", width);
	resized.AddFloat("height", height);
	PostMessage(&resized);
}

void
BWindow::ConvertToScreen(BPoint* point) const
{
	*point = ConvertToScreen(*point);
}

// The frame's corner is the origin of window coordinates: with the frame at (100, 50), the point
// (10, 10) becomes (110, 60).
BPoint
BWindow::ConvertToScreen(BPoint point) const
{
	return point + fFrame.LeftTop();
}

void
BWindow::ConvertToScreen(BRect* rect) const
{
	*rect = ConvertToScreen(*rect);
}

BRect
BWindow::ConvertToScreen(BRect rect) const
{
	return rect.OffsetByCopy(fFrame.left, fFrame.top);
}

void
BWindow::ConvertFromScreen(BPoint* point) const
{
	*point = ConvertFromScreen(*point);
}

BPoint
BWindow::ConvertFromScreen(BPoint point) const
{
	return point - fFrame.LeftTop();
}

void
BWindow::ConvertFromScreen(BRect* rect) const
{
	*rect = ConvertFromScreen(*rect);
}

BRect
BWindow::ConvertFromScreen(BRect rect) const
{
	return rect.OffsetByCopy(-fFrame.left, -fFrame.top);
}


// #pragma mark - Title, flags, look, feel, workspaces

void
BWindow::SetTitle(const char* title)
{
	free(fTitle);
	fTitle = strdup(title != NULL ? title : "");
	SetName(fTitle);
	fData->link->SetTitle(fTitle);
}

const char*
BWindow::Title() const
{
	return fTitle;
}

status_t
BWindow::SetFlags(uint32 flags)
{
	fFlags = flags;
	_SendLook();
	return B_OK;
}

uint32
BWindow::Flags() const
{
	return fFlags;
}

status_t
BWindow::SetLook(window_look look)
{
	fLook = look;
	_SendLook();
	return B_OK;
}

window_look
BWindow::Look() const
{
	return fLook;
}

status_t
BWindow::SetFeel(window_feel feel)
{
	fFeel = feel;
	// A shown window can become modal or stop being so here, so its entry in the list is brought
	// up to date. A hidden one does not block until it is shown.
	kit::WindowList::SetBlocking(this, !IsHidden() && IsModal());
	_SendLook();
	return B_OK;
}

window_feel
BWindow::Feel() const
{
	return fFeel;
}

status_t
BWindow::SetType(window_type type)
{
	const TypeEntry& entry = EntryForType(type);
	// Set directly and not through SetLook(), as SetFeel() sends look and feel together and the
	// link then hears of the change once.
	fLook = entry.look;
	SetFeel(entry.feel);
	return B_OK;
}

window_type
BWindow::Type() const
{
	for (const TypeEntry& entry : kTypes) {
		if (entry.look == fLook && entry.feel == fFeel)
			return entry.type;
	}
	return B_UNTYPED_WINDOW;
}

bool
BWindow::IsModal() const
{
	return Layer(fFeel) == kit::WindowLayer::kModal;
}

bool
BWindow::IsFloating() const
{
	return Layer(fFeel) == kit::WindowLayer::kFloating;
}

void
BWindow::_SendLook()
{
	fData->link->SetLook(FrameLook(fLook), Layer(fFeel), fFlags);
}

void
BWindow::SetWorkspaces(uint32 workspaces)
{
	uint32 old = fWorkspaces;
	// The link's answer is kept, not the request, and it decides whether anything changed.
	fWorkspaces = fData->link->SetWorkspaces(workspaces);
	if (fWorkspaces == old)
		return;
	BMessage changed(B_WORKSPACES_CHANGED);
	changed.AddInt64("when", system_time());
	// The masks travel as signed values and are cast back on receipt: B_ALL_WORKSPACES goes as -1
	// and arrives as 0xffffffff again.
	changed.AddInt32("old", (int32)old);
	changed.AddInt32("new", (int32)fWorkspaces);
	PostMessage(&changed);
}

uint32
BWindow::Workspaces() const
{
	return fWorkspaces;
}


// #pragma mark - Pulse

void
BWindow::SetPulseRate(bigtime_t rate)
{
	if (rate < 0 || rate == fPulseRate)
		return;
	fPulseRate = rate;
	// _UpdatePulse() leaves an existing runner alone, so the old one must go for the new rate to
	// take effect. A rate of 0 passes the check above and leaves no runner.
	delete fPulseRunner;
	fPulseRunner = NULL;
	_UpdatePulse();
}

bigtime_t
BWindow::PulseRate() const
{
	return fPulseRate;
}

// The count is a change, not a total; a negative one takes views off.
void
BWindow::_PulseViewAdded(int32 count)
{
	fPulseViews += count;
	_UpdatePulse();
}

// Pulses run while the thread does and some view wants them.
void
BWindow::_UpdatePulse()
{
	bool wanted = fRunning && fPulseRate > 0 && fPulseViews > 0;
	if (!wanted) {
		delete fPulseRunner;
		fPulseRunner = NULL;
	} else if (fPulseRunner == NULL) {
		BMessage pulse(B_PULSE);
		// The runner sends B_PULSE to the window, where _HandleInput() hands it down the view
		// tree.
		fPulseRunner = new BMessageRunner(BMessenger(this), &pulse, fPulseRate);
	}
}
