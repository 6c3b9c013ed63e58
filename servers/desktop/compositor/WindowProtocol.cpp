/*
 * Carries out the requests about windows, input and screen pictures, and decides when the screen
 * is composed. Handle() finds the handler for a message's code; the handler checks the fields,
 * calls the window manager or the input router, and fills the reply. A change is drawn later, by
 * EndTurn() or by a request for a screen picture. EndTurn() belongs after the requests of a turn,
 * since it composes, presents and then answers the waits that are over; PollTimeout() tells how
 * long the server may sleep before it is needed again.
 */
#include "WindowProtocol.h"

#include <AppDefs.h>

#include <ServerProtocol.h>

#include <fcntl.h>
#include <math.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

using namespace kit::protocol;

// Handles() and Handle() both search this table, so a new request needs an entry here and nothing
// else to be dispatched. The first entry with a matching code wins, so a code may stand here only
// once.
const WindowProtocol::Request WindowProtocol::kRequests[] = {
	{ kCreateWindow, &WindowProtocol::_CreateWindow },
	{ kDeleteWindow, &WindowProtocol::_DeleteWindow },
	{ kSetWindowBuffer, &WindowProtocol::_SetWindowBuffer },
	{ kSetWindowFrame, &WindowProtocol::_SetWindowFrame },
	{ kSetWindowTitle, &WindowProtocol::_SetWindowTitle },
	{ kSetWindowLook, &WindowProtocol::_SetWindowLook },
	{ kSetWindowWorkspaces, &WindowProtocol::_SetWindowWorkspaces },
	{ kShowWindow, &WindowProtocol::_ShowWindow },
	{ kActivateWindow, &WindowProtocol::_ActivateWindow },
	{ kWindowDamage, &WindowProtocol::_WindowDamage },
	{ kSetWindowCursor, &WindowProtocol::_SetWindowCursor },
	{ kWindowSynced, &WindowProtocol::_WindowSynced },
	{ kGetWindows, &WindowProtocol::_GetWindows },
	{ kCloseWindow, &WindowProtocol::_CloseWindow },
	{ kGetScreenPicture, &WindowProtocol::_GetScreenPicture },
	{ kInjectMouse, &WindowProtocol::_InjectMouse },
	{ kInjectKey, &WindowProtocol::_InjectKey },
	{ kWaitIdle, &WindowProtocol::_WaitIdle },
};

namespace {

// 60 frames a second.
const bigtime_t kFrameInterval = 16667;

// An unknown number leaves `look` untouched and returns false, so a caller may preset it with the
// current look.
bool
ParseLook(int32 value, DecorLook* look)
{
	switch (value) {
		case kLookTitled: *look = kDecorTitled; return true;
		case kLookModal: *look = kDecorModal; return true;
		case kLookBordered: *look = kDecorBordered; return true;
		case kLookNone: *look = kDecorNone; return true;
	}
	return false;
}

// Checks the range before the cast, so that no value outside the enumeration gets into the stack,
// whose order is kept by comparing layers.
bool
ParseLayer(int32 value, WindowLayer* layer)
{
	if (value < kLayerDesktop || value > kLayerMenu)
		return false;
	// The protocol's numbers are the stacking order.
	*layer = (WindowLayer)(kDesktopLayer + (value - kLayerDesktop));
	return true;
}

// Keeps coordinates within about a million pixels, so that they fit an int32 after rounding.
// Width() is right minus left, one less than the pixels covered: a frame from 0 to 99 has Width()
// 99 and covers 100 pixels, hence "less than" kMaxSide still permits kMaxSide pixels. A NaN fails
// the comparisons and is refused.
bool
ValidFrame(BRect frame)
{
	const float kLimit = 1 << 20;
	return frame.IsValid() && fabsf(frame.left) < kLimit && fabsf(frame.top) < kLimit
		&& frame.Width() < WindowBuffer::kMaxSide && frame.Height() < WindowBuffer::kMaxSide;
}

}	// namespace

// The order of the members in the class matters: fHost is filled first because `host` has been
// moved from by the time fWindows needs `send`, and fInput takes the finished fWindows. IDs and
// sync numbers start at 1, so the -1 that stands for a missing field matches none of them.
WindowProtocol::WindowProtocol(int32 width, int32 height, Host host)
	:
	fHost(std::move(host)),
	fWindows(width, height, fHost.send),
	fInput(fWindows),
	fNextWindowID(1),
	fNextSync(1),
	fNextFrame(0)
{
}

bool
WindowProtocol::Handles(uint32 what) const
{
	for (const Request& request : kRequests) {
		if (request.what == what)
			return true;
	}
	return false;
}

// The input router is told after every handled request, even a failed one, so no handler has to
// remember it. Besides B_OK and errors the result may be kReplyLater; then the answer is sent
// separately.
status_t
WindowProtocol::Handle(const Caller& caller, const BMessage& request, BMessage& reply)
{
	for (const Request& entry : kRequests) {
		if (entry.what == request.what) {
			status_t status = (this->*entry.handle)(caller, request, reply);
			fInput.WindowsChanged();
			return status;
		}
	}
	return B_NOT_SUPPORTED;
}

// The IDs are collected before RemoveClient(), because afterwards the windows can no longer be
// asked for them.
void
WindowProtocol::ClientGone(int client)
{
	std::vector<int32> gone;
	for (ServerWindow* window : fWindows.Stack().All()) {
		if (window->Client() == client)
			gone.push_back(window->ID());
	}
	fWindows.RemoveClient(client);
	// The client's own waits go, as nobody is left to answer. Waits of other clients only forget
	// its windows, which would otherwise hold them until their deadline; EndTurn() answers those
	// that have become empty.
	fWaits.erase(std::remove_if(fWaits.begin(), fWaits.end(),
		[client](const Wait& wait) { return wait.client == client; }), fWaits.end());
	for (Wait& wait : fWaits) {
		for (int32 id : gone)
			wait.windows.erase(id);
	}
	fInput.WindowsChanged();
}

void
WindowProtocol::SetLook(const DesktopLook& look)
{
	fWindows.SetLook(look);
	fInput.WindowsChanged();
}

void
WindowProtocol::EndTurn(OutputBackend& output)
{
	// One reading of the clock serves the whole turn. With a later one in the loop below, a wait
	// could run out in between and be answered without the composition that has to come first.
	bigtime_t now = system_time();
	bool answering = false;
	for (const Wait& wait : fWaits)
		answering |= wait.windows.empty() || wait.deadline <= now;
	// A burst of changes (a theme switching every workspace in turn) is
	// composed once a frame, not once a request; a lone change shows at
	// once. Whoever reads the screen composes first, so no reader sees
	// less than what was answered.
	if (answering || (fWindows.Screen().HasDamage() && now >= fNextFrame))
		_Compose();
	// Kept apart from composing, because a screen picture may have composed earlier in the turn.
	// Those pixels are no longer damage but have not reached the output yet.
	if (!fUnshown.IsEmpty()) {
		output.Present(fWindows.Screen().Display(), fUnshown);
		fUnshown.MakeEmpty();
	}

	// Answers go out after Present(), so a client that hears of idleness finds its changes already
	// handed to the output. A wait that is both complete and past its deadline counts as B_OK.
	for (auto i = fWaits.begin(); i != fWaits.end();) {
		if (i->windows.empty() || i->deadline <= now) {
			_Answer(*i, i->windows.empty() ? B_OK : B_TIMED_OUT);
			i = fWaits.erase(i);
		} else
			i++;
	}
}

// Damage is due at fNextFrame and a wait at its deadline; the earliest counts.
int
WindowProtocol::PollTimeout() const
{
	bigtime_t next = B_INFINITE_TIMEOUT;
	if (fWindows.Screen().HasDamage())
		next = fNextFrame;
	for (const Wait& wait : fWaits)
		next = std::min(next, wait.deadline);
	if (next == B_INFINITE_TIMEOUT)
		return -1;
	bigtime_t left = next - system_time();
	// Rounds up to whole milliseconds: 16667 microseconds left give 17, and 1 gives 1. Rounding
	// down would wake the server too early and make it spin with a timeout of 0 until the time had
	// come.
	return left <= 0 ? 0 : (int)((left + 999) / 1000);
}

// A missing window field is looked up as -1, which no window has, and so ends as B_BAD_VALUE. A
// window of another connection gives B_NOT_ALLOWED.
ServerWindow*
WindowProtocol::_OwnWindow(const Caller& caller, const BMessage& request,
	status_t* status) const
{
	ServerWindow* window = fWindows.Find(request.GetInt32(kFieldWindow, -1));
	if (window == NULL) {
		*status = B_BAD_VALUE;
		return NULL;
	}
	if (window->Client() != caller.client) {
		*status = B_NOT_ALLOWED;
		return NULL;
	}
	*status = B_OK;
	return window;
}

// Takes one descriptor received on the caller's connection and maps it with the sizes the request
// gives. Missing sizes count as 0, which WindowBuffer::Map() refuses.
status_t
WindowProtocol::_TakeBuffer(const Caller& caller, const BMessage& request,
	std::unique_ptr<WindowBuffer>* buffer)
{
	int fd = fHost.takeDescriptor(caller.client);
	if (fd < 0)
		return B_BAD_VALUE;
	return WindowBuffer::Map(fd, request.GetInt32(kFieldWidth, 0),
		request.GetInt32(kFieldHeight, 0), request.GetInt32(kFieldBytesPerRow, 0), buffer);
}

void
WindowProtocol::_Compose()
{
	// Set before the work, so the interval runs from the start of one composition to the next and
	// drawing time does not lengthen it. Changes 5000 microseconds after a composition wait for
	// the remaining 11667.
	fNextFrame = system_time() + kFrameInterval;
	PixelRegion changed;
	fWindows.Compose(&changed);
	// Added to what is already there, since several compositions may happen before EndTurn()
	// presents.
	fUnshown.Include(changed);
}

// Builds the whole reply itself, because the request's own turn in Handle() is long over; the
// serial lets the client match it to its request.
void
WindowProtocol::_Answer(const Wait& wait, status_t status)
{
	BMessage reply(kReply);
	reply.AddInt64(kFieldSerial, wait.serial);
	reply.AddInt32(kFieldStatus, status);
	fHost.send(wait.client, reply);
}


// #pragma mark - windows


status_t
WindowProtocol::_CreateWindow(const Caller& caller, const BMessage& request, BMessage& reply)
{
	BRect frame;
	DecorLook look;
	WindowLayer layer;
	if (request.FindRect(kFieldWindowFrame, &frame) != B_OK || !ValidFrame(frame)
		|| !ParseLook(request.GetInt32(kFieldLook, kLookTitled), &look)
		|| !ParseLayer(request.GetInt32(kFieldLayer, kLayerNormal), &layer)
		|| !request.HasInt32(kFieldTarget))
		return B_BAD_VALUE;

	std::unique_ptr<WindowBuffer> buffer;
	if (request.GetBool(kFieldBuffer, false)) {
		status_t status = _TakeBuffer(caller, request, &buffer);
		if (status != B_OK)
			return status;
	}

	// The current workspace is turned into a fixed bit now, so the window does not follow later
	// switches: on workspace 2 the mask becomes 4. The reply carries the result, which the client
	// could not know.
	uint32 workspaces = request.GetUInt32(kFieldWorkspaceMask, kCurrentWorkspace);
	if (workspaces == kCurrentWorkspace)
		workspaces = 1u << fWindows.Look().workspace;

	auto window = std::make_unique<ServerWindow>(fNextWindowID++, caller.client, caller.team,
		request.GetInt32(kFieldTarget, -1));
	// The window is completed before Add(), so the window manager never sees it half set up. It
	// starts hidden unless the request says otherwise.
	window->SetFrame(frame);
	window->SetTitle(request.GetString(kFieldTitle, ""));
	window->SetLook(look);
	window->SetLayer(layer);
	window->SetFlags(request.GetUInt32(kFieldFlags, 0));
	window->SetWorkspaces(workspaces);
	window->SetHidden(request.GetBool(kFieldHidden, true));
	window->SetBuffer(std::move(buffer));
	ServerWindow* added = fWindows.Add(std::move(window));
	reply.AddInt32(kFieldWindow, added->ID());
	reply.AddUInt32(kFieldWorkspaceMask, workspaces);
	return B_OK;
}

status_t
WindowProtocol::_DeleteWindow(const Caller& caller, const BMessage& request, BMessage& reply)
{
	status_t status;
	ServerWindow* window = _OwnWindow(caller, request, &status);
	if (window == NULL)
		return status;
	// Read first, as the window is gone after Remove(). Waits must forget the ID, because a
	// deleted window will not answer their sync.
	int32 id = window->ID();
	fWindows.Remove(window);
	for (Wait& wait : fWaits)
		wait.windows.erase(id);
	return B_OK;
}

status_t
WindowProtocol::_SetWindowBuffer(const Caller& caller, const BMessage& request, BMessage& reply)
{
	status_t status;
	ServerWindow* window = _OwnWindow(caller, request, &status);
	std::unique_ptr<WindowBuffer> buffer;
	// The descriptor is taken whatever else is wrong, so that the next
	// request finds its own.
	status_t bufferStatus = _TakeBuffer(caller, request, &buffer);
	if (window == NULL)
		return status;
	// An error about the window takes precedence over one about the buffer. Until both are good
	// the window keeps its present buffer.
	if (bufferStatus != B_OK)
		return bufferStatus;
	fWindows.SetBuffer(window, std::move(buffer));
	return B_OK;
}

status_t
WindowProtocol::_SetWindowFrame(const Caller& caller, const BMessage& request, BMessage& reply)
{
	status_t status;
	ServerWindow* window = _OwnWindow(caller, request, &status);
	if (window == NULL)
		return status;
	BRect frame;
	if (request.FindRect(kFieldWindowFrame, &frame) != B_OK || !ValidFrame(frame))
		return B_BAD_VALUE;
	// A client's own change goes through SetFrame(); MoveBy() and ResizeTo() are for changes by
	// the user, which the window has to be told about.
	fWindows.SetFrame(window, frame);
	return B_OK;
}

status_t
WindowProtocol::_SetWindowTitle(const Caller& caller, const BMessage& request, BMessage& reply)
{
	status_t status;
	ServerWindow* window = _OwnWindow(caller, request, &status);
	if (window == NULL)
		return status;
	const char* title;
	if (request.FindString(kFieldTitle, &title) != B_OK)
		return B_BAD_VALUE;
	fWindows.SetTitle(window, title);
	return B_OK;
}

status_t
WindowProtocol::_SetWindowLook(const Caller& caller, const BMessage& request, BMessage& reply)
{
	status_t status;
	ServerWindow* window = _OwnWindow(caller, request, &status);
	if (window == NULL)
		return status;
	// Starts from the present values, so a field left out keeps its setting. Both are checked
	// before SetStyle(), so a bad layer does not leave a new look behind.
	DecorLook look = window->Look();
	WindowLayer layer = window->Layer();
	int32 value;
	if (request.FindInt32(kFieldLook, &value) == B_OK && !ParseLook(value, &look))
		return B_BAD_VALUE;
	if (request.FindInt32(kFieldLayer, &value) == B_OK && !ParseLayer(value, &layer))
		return B_BAD_VALUE;
	fWindows.SetStyle(window, look, layer, request.GetUInt32(kFieldFlags, window->Flags()));
	return B_OK;
}

status_t
WindowProtocol::_SetWindowWorkspaces(const Caller& caller, const BMessage& request, BMessage& reply)
{
	status_t status;
	ServerWindow* window = _OwnWindow(caller, request, &status);
	if (window == NULL)
		return status;
	uint32 workspaces;
	if (request.FindUInt32(kFieldWorkspaceMask, &workspaces) != B_OK)
		return B_BAD_VALUE;
	if (workspaces == kCurrentWorkspace)
		workspaces = 1u << fWindows.Look().workspace;
	fWindows.SetWorkspaces(window, workspaces);
	reply.AddUInt32(kFieldWorkspaceMask, workspaces);
	return B_OK;
}

status_t
WindowProtocol::_ShowWindow(const Caller& caller, const BMessage& request, BMessage& reply)
{
	status_t status;
	ServerWindow* window = _OwnWindow(caller, request, &status);
	if (window == NULL)
		return status;
	fWindows.SetHidden(window, request.GetBool(kFieldHidden, false));
	return B_OK;
}

status_t
WindowProtocol::_ActivateWindow(const Caller& caller, const BMessage& request, BMessage& reply)
{
	status_t status;
	ServerWindow* window = _OwnWindow(caller, request, &status);
	if (window == NULL)
		return status;
	fWindows.Activate(window);
	return B_OK;
}

status_t
WindowProtocol::_WindowDamage(const Caller& caller, const BMessage& request, BMessage& reply)
{
	status_t status;
	ServerWindow* window = _OwnWindow(caller, request, &status);
	if (window == NULL)
		return status;
	// The request may hold many rectangles under one name; the first missing index ends the loop.
	// Without any, nothing is damaged and the request still succeeds.
	BRect rect;
	for (int32 i = 0; request.FindRect(kFieldRect, i, &rect) == B_OK; i++)
		fWindows.Damage(window, rect);
	return B_OK;
}

status_t
WindowProtocol::_SetWindowCursor(const Caller& caller, const BMessage& request, BMessage& reply)
{
	status_t status;
	ServerWindow* window = _OwnWindow(caller, request, &status);
	if (window == NULL)
		return status;
	const void* data;
	ssize_t size;
	// No cursor data means that the window gives up its own cursor. Data that cannot be read is an
	// error instead, and leaves the old cursor in place.
	if (request.FindData(kFieldCursor, B_RAW_TYPE, &data, &size) != B_OK) {
		window->SetCursor(nullptr);
		return B_OK;
	}
	std::unique_ptr<CursorImage> cursor = CursorImage::FromData(data, size);
	if (cursor == nullptr)
		return B_BAD_VALUE;
	window->SetCursor(std::move(cursor));
	return B_OK;
}

status_t
WindowProtocol::_WindowSynced(const Caller& caller, const BMessage& request, BMessage& reply)
{
	status_t status;
	ServerWindow* window = _OwnWindow(caller, request, &status);
	if (window == NULL)
		return status;
	// Only this window is struck from the wait, and the answer is left to EndTurn(). A sync number
	// whose wait has already run out matches nothing and is no error.
	int64 sync = request.GetInt64(kFieldSync, -1);
	for (Wait& wait : fWaits) {
		if (wait.sync == sync)
			wait.windows.erase(window->ID());
	}
	return B_OK;
}


// #pragma mark - control


status_t
WindowProtocol::_GetWindows(const Caller& caller, const BMessage& request, BMessage& reply)
{
	// The fields form parallel lists, bottom window first: the third title belongs to the third
	// ID. Each window must therefore add a value to each field, even an empty title. The layer is
	// converted by the reverse of ParseLayer().
	for (ServerWindow* window : fWindows.Stack().All()) {
		reply.AddInt32(kFieldWindow, window->ID());
		reply.AddInt32(kFieldTeam, window->Team());
		reply.AddString(kFieldApp, fHost.appSignature(window->Client()).c_str());
		reply.AddString(kFieldTitle, window->Title().c_str());
		reply.AddRect(kFieldWindowFrame, window->Frame());
		reply.AddUInt32(kFieldWorkspaceMask, window->Workspaces());
		reply.AddBool(kFieldHidden, window->IsHidden());
		reply.AddInt32(kFieldLayer, kLayerDesktop + (window->Layer() - kDesktopLayer));
	}
	ServerWindow* active = fWindows.Active();
	reply.AddInt32(kFieldActive, active != NULL ? active->ID() : -1);
	return B_OK;
}

// A title takes precedence over an ID and finds the topmost window bearing it. The window is only
// asked to quit; it stays until its client deletes it.
status_t
WindowProtocol::_CloseWindow(const Caller& caller, const BMessage& request, BMessage& reply)
{
	ServerWindow* window = NULL;
	const char* title;
	if (request.FindString(kFieldTitle, &title) == B_OK)
		window = fWindows.Stack().FindByTitle(title);
	else
		window = fWindows.Find(request.GetInt32(kFieldWindow, -1));
	if (window == NULL)
		return B_NAME_NOT_FOUND;
	fWindows.Send(*window, BMessage(B_QUIT_REQUESTED));
	return B_OK;
}

status_t
WindowProtocol::_GetScreenPicture(const Caller& caller, const BMessage& request, BMessage& reply)
{
	Compositor& screen = fWindows.Screen();
	pixman_box32_t box = screen.Bounds();
	BRect frame;
	if (request.FindRect(kFieldWindowFrame, &frame) == B_OK) {
		if (!ValidFrame(frame))
			return B_BAD_VALUE;
		// BRect includes its right and bottom pixels while the box ends before x2 and y2, hence
		// the + 1: a frame from 10 to 19 becomes 10 to 20, ten pixels wide. Clipping to the screen
		// can leave nothing, which is an error.
		box.x1 = std::max(box.x1, (int32)floorf(frame.left));
		box.y1 = std::max(box.y1, (int32)floorf(frame.top));
		box.x2 = std::min(box.x2, (int32)floorf(frame.right) + 1);
		box.y2 = std::min(box.y2, (int32)floorf(frame.bottom) + 1);
		if (BoxIsEmpty(box))
			return B_BAD_VALUE;
	}
	_Compose();
	int32 width = box.x2 - box.x1;
	int32 height = box.y2 - box.y1;
	bool cursor = request.GetBool(kFieldCursor, true);
	reply.AddInt32(kFieldWidth, width);
	reply.AddInt32(kFieldHeight, height);
	reply.AddInt32(kFieldBytesPerRow, width * 4);
	int64 serial;
	// With a descriptor the reply is sent from here, so serial and status are added by hand and
	// kReplyLater keeps a second reply from going out. Without a serial the pixels travel inside
	// the message.
	if (request.GetBool(kFieldBuffer, false) && request.FindInt64(kFieldSerial, &serial) == B_OK) {
		int fd = -1;
		status_t status = _PictureBuffer(box, cursor, &fd);
		if (status != B_OK)
			return status;
		reply.AddBool(kFieldBuffer, true);
		reply.AddInt64(kFieldSerial, serial);
		reply.AddInt32(kFieldStatus, B_OK);
		fHost.sendDescriptor(caller.client, reply, fd);
		return kReplyLater;
	}
	std::vector<uint32> bits((size_t)width * height);
	screen.CopyPixels(box, cursor, bits.data(), width * 4);
	reply.AddData(kFieldBits, B_RAW_TYPE, bits.data(), bits.size() * 4, false);
	return B_OK;
}

status_t
WindowProtocol::_PictureBuffer(const pixman_box32_t& box, bool cursor, int* descriptor)
{
	int32 width = box.x2 - box.x1;
	size_t size = (size_t)width * 4 * (box.y2 - box.y1);
	// MFD_ALLOW_SEALING is needed for the seals added at the end; without it the kernel refuses
	// them.
	int fd = memfd_create("screen picture", MFD_CLOEXEC | MFD_ALLOW_SEALING);
	if (fd < 0)
		return B_NO_MEMORY;
	void* bits = MAP_FAILED;
	if (ftruncate(fd, (off_t)size) == 0)
		bits = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
	if (bits == MAP_FAILED) {
		close(fd);
		return B_NO_MEMORY;
	}
	fWindows.Screen().CopyPixels(box, cursor, bits, width * 4);
	// Has to come before sealing: F_SEAL_WRITE fails while a writable shared mapping exists.
	munmap(bits, size);
	// The client maps what it is given: nothing may change the picture
	// under it any more.
	if (fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
		close(fd);
		return B_ERROR;
	}
	*descriptor = fd;
	return B_OK;
}

status_t
WindowProtocol::_InjectMouse(const Caller& caller, const BMessage& request, BMessage& reply)
{
	BPoint where;
	// Written so that NaN fails too.
	if (request.FindPoint(kFieldWhere, &where) != B_OK || !(fabsf(where.x) <= 1 << 20)
		|| !(fabsf(where.y) <= 1 << 20))
		return B_BAD_VALUE;
	// Rounded down, so -0.5 lies on pixel -1 and not on 0. The position goes in before the wheel,
	// so that the router knows where the pointer is when the wheel turns. A missing buttons field
	// means that none is held.
	bigtime_t now = system_time();
	fInput.Mouse((int32)floorf(where.x), (int32)floorf(where.y),
		request.GetInt32(kFieldButtons, 0) & 0x7, now);
	float dx = request.GetFloat(kFieldWheelX, 0);
	float dy = request.GetFloat(kFieldWheelY, 0);
	if (dx != 0 || dy != 0)
		fInput.Wheel(dx, dy, now);
	return B_OK;
}

// Only the key code is required; without the other fields it is a press with no modifiers and no
// bytes.
status_t
WindowProtocol::_InjectKey(const Caller& caller, const BMessage& request, BMessage& reply)
{
	int32 key;
	if (request.FindInt32(kFieldKey, &key) != B_OK)
		return B_BAD_VALUE;
	fInput.Key(key, request.GetString(kFieldBytes, ""), request.GetInt32(kFieldModifiers, 0),
		request.GetBool(kFieldDown, true), system_time());
	return B_OK;
}

status_t
WindowProtocol::_WaitIdle(const Caller& caller, const BMessage& request, BMessage& reply)
{
	int64 serial;
	if (request.FindInt64(kFieldSerial, &serial) != B_OK)
		return B_BAD_VALUE;
	// In microseconds like system_time(), at most ten minutes; the bound also keeps the deadline
	// from overflowing.
	int64 timeout = request.GetInt64(kFieldTimeout, kDefaultIdleTimeout);
	if (timeout < 0 || timeout > 600000000)
		return B_BAD_VALUE;

	Wait wait;
	wait.client = caller.client;
	wait.serial = serial;
	wait.deadline = system_time() + timeout;
	wait.sync = fNextSync++;
	BMessage sync(kWindowSyncRequest);
	sync.AddInt64(kFieldSync, wait.sync);
	// Hidden windows are asked as well. One number goes to all of them, and each is struck off as
	// it answers; windows created later are not waited for. With no windows the set is empty and
	// EndTurn() answers in the same turn.
	for (ServerWindow* window : fWindows.Stack().All()) {
		wait.windows.insert(window->ID());
		fWindows.Send(*window, sync);
	}
	fWaits.push_back(wait);
	return kReplyLater;
}
