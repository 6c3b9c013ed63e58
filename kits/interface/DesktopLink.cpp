/*
 * Speaks for one window to the desktop server: a call packs its arguments into a protocol message
 * and hands it to the process-wide ServerLink. Open comes first, because the window id it stores
 * in fWindow goes into the later requests, and _Send drops a message while that id is negative.
 * Calls that need an answer, pass a file descriptor or wait for the server use Request; the others
 * use Send. In the other direction, one handler per process unpacks window events and delivers
 * them by target token.
 */
#include <DesktopLink.h>

#include <Cursor.h>
#include <Message.h>
#include <TypeConstants.h>
#include <Window.h>

#include <AppAccess.h>
#include <CursorAccess.h>
#include <ServerLink.h>
#include <ServerProtocol.h>
#include <SharedPixels.h>
#include <TokenDirectory.h>

#include <memory>
#include <mutex>

using namespace kit::protocol;

namespace kit {

namespace {

int32
LookValue(WindowFrameLook look)
{
	switch (look) {
		case WindowFrameLook::kModal:
			return kLookModal;
		case WindowFrameLook::kBordered:
			return kLookBordered;
		case WindowFrameLook::kNone:
			return kLookNone;
		// A look not listed above becomes a titled window, so the server gets a defined value for
		// any input.
		default:
			return kLookTitled;
	}
}

int32
LayerValue(WindowLayer layer)
{
	switch (layer) {
		case WindowLayer::kDesktop:
			return kLayerDesktop;
		case WindowLayer::kFloating:
			return kLayerFloating;
		case WindowLayer::kModal:
			return kLayerModal;
		case WindowLayer::kMenu:
			return kLayerMenu;
		default:
			return kLayerNormal;
	}
}

void
AddPixels(BMessage& request, const SharedPixels& pixels)
{
	// The file descriptor is not part of the message: both callers hand it to Request beside these
	// fields.
	request.AddBool(kFieldBuffer, true);
	request.AddInt32(kFieldWidth, pixels.Width());
	request.AddInt32(kFieldHeight, pixels.Height());
	request.AddInt32(kFieldBytesPerRow, pixels.BytesPerRow());
}

}	// namespace

void
DesktopLink::RouteEvents()
{
	// One handler serves the links of all windows. call_once also makes a second thread wait until
	// the first has finished registering it.
	static std::once_flag sRouted;
	std::call_once(sRouted, [] {
		ServerLink::Default().SetHandler(kWindowEvent, [](BMessage& event) {
			int32 target;
			auto message = std::make_unique<BMessage>();
			if (event.FindInt32(kFieldTarget, &target) != B_OK
				|| event.FindMessage(kFieldMessage, message.get()) != B_OK)
				return;
			// A window whose looper does not run yet has drawn nothing and
			// would answer only once it runs: answer for it now, so waiting
			// for an idle desktop does not run into its timeout.
			if (message->what == kWindowSyncRequest
				&& TokenDirectory::Default().LooperThread(target) < 0) {
				BMessage synced(kWindowSynced);
				synced.AddInt64(kFieldSync, message->GetInt64(kFieldSync, 0));
				// The window id comes from the outer event, the sync number from the message
				// inside it.
				synced.AddInt32(kFieldWindow, event.GetInt32(kFieldWindow, -1));
				ServerLink::Default().Send(synced);
				return;
			}
			// A window that is gone drops what was still on its way.
			TokenDirectory::Default().Deliver(target, target, message);
		});
	});
}

// Keeps the window's token, by which events are addressed, and marks the link as not open with -1.
// Routing is set up here so that it is in place before Open tells the server about the token.
DesktopLink::DesktopLink(BWindow* window)
	:
	fTarget(HandlerAccess::Token(window)),
	fWindow(-1)
{
	RouteEvents();
}

DesktopLink::~DesktopLink()
{
	// A link that was not opened, or whose Open failed, has nothing to delete on the server.
	if (fWindow < 0)
		return;
	BMessage request(kDeleteWindow);
	_Send(request);
}

status_t
DesktopLink::Open(const WindowSettings& settings, const SharedPixels& pixels,
	uint32* workspaces)
{
	BMessage request(kCreateWindow);
	request.AddInt32(kFieldTarget, fTarget);
	request.AddRect(kFieldWindowFrame, settings.frame);
	request.AddString(kFieldTitle, settings.title);
	request.AddInt32(kFieldLook, LookValue(settings.look));
	request.AddInt32(kFieldLayer, LayerValue(settings.layer));
	request.AddUInt32(kFieldFlags, settings.flags);
	request.AddUInt32(kFieldWorkspaceMask, settings.workspaces);
	// The window is created hidden; it takes a later SetHidden(false) to ask for it to be shown.
	request.AddBool(kFieldHidden, true);
	AddPixels(request, pixels);
	BMessage reply;
	status_t status = ServerLink::Default().Request(request, pixels.FileDescriptor(), &reply);
	if (status != B_OK)
		return status;
	// A reply without an id gives -1, so the link stays closed and Open returns B_ERROR. By then
	// *workspaces has been written; a failed request returns earlier and leaves it alone.
	fWindow = reply.GetInt32(kFieldWindow, -1);
	*workspaces = reply.GetUInt32(kFieldWorkspaceMask, settings.workspaces);
	return fWindow >= 0 ? B_OK : B_ERROR;
}

void
DesktopLink::SetPixels(const SharedPixels& pixels)
{
	BMessage request(kSetWindowBuffer);
	request.AddInt32(kFieldWindow, fWindow);
	AddPixels(request, pixels);
	// Uses Request because that call takes the descriptor along, and therefore adds the window id
	// itself instead of going through _Send.
	ServerLink::Default().Request(request, pixels.FileDescriptor(), NULL);
}

void
DesktopLink::SetFrame(BRect frame)
{
	BMessage request(kSetWindowFrame);
	request.AddRect(kFieldWindowFrame, frame);
	_Send(request);
}

void
DesktopLink::SetTitle(const char* title)
{
	BMessage request(kSetWindowTitle);
	request.AddString(kFieldTitle, title);
	_Send(request);
}

void
DesktopLink::SetLook(WindowFrameLook look, WindowLayer layer, uint32 flags)
{
	BMessage request(kSetWindowLook);
	request.AddInt32(kFieldLook, LookValue(look));
	request.AddInt32(kFieldLayer, LayerValue(layer));
	request.AddUInt32(kFieldFlags, flags);
	_Send(request);
}

uint32
DesktopLink::SetWorkspaces(uint32 workspaces)
{
	BMessage request(kSetWindowWorkspaces);
	request.AddInt32(kFieldWindow, fWindow);
	request.AddUInt32(kFieldWorkspaceMask, workspaces);
	BMessage reply;
	// The result is the mask the server reports. If the request fails or the reply has no mask, it
	// is the one the caller asked for.
	if (ServerLink::Default().Request(request, &reply) != B_OK)
		return workspaces;
	return reply.GetUInt32(kFieldWorkspaceMask, workspaces);
}

void
DesktopLink::SetHidden(bool hidden)
{
	BMessage request(kShowWindow);
	request.AddBool(kFieldHidden, hidden);
	_Send(request);
}

void
DesktopLink::Activate()
{
	BMessage request(kActivateWindow);
	_Send(request);
}

void
DesktopLink::Damage(const BRegion& region)
{
	BMessage request(kWindowDamage);
	// A BMessage keeps several values under one name, so the region travels as a list of
	// rectangles in a single field.
	for (int32 i = 0; i < region.CountRects(); i++)
		request.AddRect(kFieldRect, region.RectAt(i));
	_Send(request);
}

void
DesktopLink::SetCursor(const BCursor* cursor)
{
	BMessage request(kSetWindowCursor);
	// Without cursor data the message still goes out, just without this field.
	if (const uint8* data = CursorAccess::Data(cursor))
		request.AddData(kFieldCursor, B_RAW_TYPE, data, CursorAccess::kDataSize);
	_Send(request);
}

// A question the server answers only after everything sent before it:
// the list of windows, which changes nothing.
void
DesktopLink::Sync()
{
	BMessage request(kGetWindows);
	ServerLink::Default().Request(request, NULL);
}

bool
DesktopLink::IsSyncRequest(const BMessage& message, int64* sync) const
{
	// A request without a number counts as no request, so whenever this returns true there is a
	// number to pass to Synced.
	return message.what == kWindowSyncRequest && message.FindInt64(kFieldSync, sync) == B_OK;
}

void
DesktopLink::Synced(int64 sync)
{
	BMessage request(kWindowSynced);
	request.AddInt64(kFieldSync, sync);
	_Send(request);
}

void
DesktopLink::_Send(BMessage& message)
{
	// Callers leave the window id out, as it is added below; adding it twice would put two values
	// in the field.
	if (fWindow < 0)
		return;
	message.AddInt32(kFieldWindow, fWindow);
	ServerLink::Default().Send(message);
}

}	// namespace kit
