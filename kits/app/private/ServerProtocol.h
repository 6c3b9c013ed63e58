#ifndef KIT_SERVER_PROTOCOL_H
#define KIT_SERVER_PROTOCOL_H

#include <SupportDefs.h>

// The desktop server's protocol: the one table of its message codes and
// fields. Every sender and every handler uses these constants.
//
// Transport: a Unix stream socket at kSocketPath inside the boot root. Each
// message is a 4-byte little-endian length followed by that many bytes of a
// flattened BMessage. A length of 0 or above kMaxFrameSize, or bytes that do
// not unflatten, end the connection.
//
// Requests that want an answer carry kFieldSerial; the answer is a kReply
// with the same serial, kFieldStatus and the result fields listed below.
// Requests without a serial get no answer. A client's team is its host
// process id, which the server takes from the socket, never from the client.
// Fields in brackets may be left out.
//
// Code                 Request fields                      Reply fields besides status
// -------------------  ----------------------------------  -------------------------------
// kRegisterApp         signature, path, [flags]            team (the running one when
//                                                          B_ALREADY_RUNNING)
// kUnregisterApp       -                                   -
// kGetAppList          [signature] or [team]               team[], signature[], path[],
//                                                          flags[]
// kSendToApp           team or signature, [target],        -
//                      message
// kLaunch              path, [argv[]], [env[]]             team
// kRegisterThread      thread, name, [exclusive]           thread (the holder when
//                                                          B_NAME_IN_USE)
// kUnregisterThread    thread                              -
// kFindThread          name                                thread (B_NAME_NOT_FOUND)
// kGetScreen           -                                   screen, workspaces, current,
//                                                          desktop_color[], the six
//                                                          window colours, decor
// kSetWorkspaceCount   count                               -
// kActivateWorkspace   workspace                           -
// kSetDesktopColor     [workspace], color, [stick]         -
// kSetWindowColors     any of the six colours, [refresh]   -
// kSetDecor            decor                               -
// kWatch               [watch]                             -
//
// Sent by the server without a request:
// kDeliver             to an application: message, target, sender
// kWorkspaceActivated  to watchers: workspace
// kDesktopColorChanged to watchers: workspace, color
// kWindowLookChanged   to watchers: the six colours, decor, refresh

namespace kit {
namespace protocol {

// "/boot" path of the socket; the storage kit maps it into the boot root.
inline constexpr const char* kSocketPath = "/boot/var/desktop.sock";
// Held (flock) by the running server, so only one serves a boot root.
inline constexpr const char* kLockPath = "/boot/var/desktop.lock";

const uint32 kMaxFrameSize = 64 * 1024 * 1024;

enum : uint32 {
	kReply = 'dsRE',

	// Roster. "flags" are the launch flags of the roster's interface: the
	// low two bits are the launch mode (kLaunchSingle, kLaunchMultiple,
	// kLaunchExclusive). A single-launch application whose executable is
	// registered already, or any application whose signature is held by an
	// exclusive one (or that asks for exclusive launch of a signature that
	// is registered), is refused with B_ALREADY_RUNNING and the running
	// team, so that it can hand over its arguments and end. A connection
	// holds at most one application; registering again replaces it.
	kRegisterApp = 'dsAR',
	kUnregisterApp = 'dsAU',
	// Applications in registration order, all of them or those of one
	// signature (case-insensitive) or one team; the arrays are parallel.
	kGetAppList = 'dsAL',
	// Relays "message" to an application: by team (any connected process
	// of that id, registered as an application or not) or by signature (the
	// first registered application of it). "target" is a token inside the
	// receiving process that names the looper or handler.
	kSendToApp = 'dsAS',
	kDeliver = 'dsAD',
	// Starts a program, the server being its parent: "path" ("/boot" paths
	// mapped), "argv" the arguments after argv[0], "env" NAME=value entries
	// added to the server's environment. BOOT_ROOT is always set.
	kLaunch = 'dsAX',

	// The desktop-wide registry of thread names. "exclusive" refuses a name
	// that any thread of the desktop holds. A name held by several threads
	// is found as the one registered first.
	kRegisterThread = 'dsTR',
	kUnregisterThread = 'dsTU',
	kFindThread = 'dsTF',

	// Screen, workspaces and the window look.
	kGetScreen = 'dsSG',
	kSetWorkspaceCount = 'dsSW',
	kActivateWorkspace = 'dsSA',
	// "stick" true: the colour is also stored and survives a restart.
	kSetDesktopColor = 'dsSC',
	kSetWindowColors = 'dsSL',
	kSetDecor = 'dsSD',
	kWatch = 'dsSN',
	kWorkspaceActivated = 'dsNW',
	kDesktopColorChanged = 'dsNC',
	kWindowLookChanged = 'dsNL'
};

enum : uint32 {
	kLaunchSingle = 0x0,
	kLaunchMultiple = 0x1,
	kLaunchExclusive = 0x2,
	kLaunchModeMask = 0x3
};

// Fields (type in brackets).
inline constexpr const char* kFieldSerial = "_serial";          // [int64]
inline constexpr const char* kFieldStatus = "status";           // [int32]
inline constexpr const char* kFieldSignature = "signature";     // [string]
inline constexpr const char* kFieldPath = "path";               // [string] host path of an executable
inline constexpr const char* kFieldFlags = "flags";             // [uint32]
inline constexpr const char* kFieldTeam = "team";               // [int32]
inline constexpr const char* kFieldTarget = "target";           // [int32]
inline constexpr const char* kFieldMessage = "message";         // [message]
inline constexpr const char* kFieldSender = "sender";           // [int32]
inline constexpr const char* kFieldArgv = "argv";               // [string]
inline constexpr const char* kFieldEnv = "env";                 // [string]
inline constexpr const char* kFieldThread = "thread";           // [int32]
inline constexpr const char* kFieldName = "name";               // [string]
inline constexpr const char* kFieldExclusive = "exclusive";     // [bool]
inline constexpr const char* kFieldScreen = "screen";           // [rect] the screen's frame
inline constexpr const char* kFieldWorkspaces = "workspaces";   // [int32]
inline constexpr const char* kFieldCurrent = "current";         // [int32]
inline constexpr const char* kFieldWorkspace = "workspace";     // [int32]
inline constexpr const char* kFieldCount = "count";             // [int32]
inline constexpr const char* kFieldDesktopColor = "desktop_color"; // [color], one per workspace
inline constexpr const char* kFieldColor = "color";             // [color]
inline constexpr const char* kFieldStick = "stick";             // [bool]
inline constexpr const char* kFieldDecor = "decor";             // [int32] 0 to kDecorCount - 1
inline constexpr const char* kFieldRefresh = "refresh";         // [bool]
inline constexpr const char* kFieldWatch = "watch";             // [bool]

const int32 kMaxWorkspaces = 32;
const int32 kDecorCount = 4;

// The six window colours, in this order everywhere: their field names
// (also the keywords of the colour tool and of the stored settings) and
// their defaults as 0xrrggbb.
enum WindowColorIndex {
	kActiveTab,
	kActiveTitle,
	kInactiveTitle,
	kActiveBorder,
	kInactiveBorder,
	kFrame,
	kWindowColorCount
};

struct WindowColorEntry {
	const char* name;
	uint32 defaultValue;
};

inline constexpr WindowColorEntry kWindowColors[kWindowColorCount] = {
	{ "activetab", 0xffcb00 },
	{ "activetitle", 0x000000 },
	{ "inactivetitle", 0x808080 },
	{ "activeborder", 0xd8d8d8 },
	{ "inactiveborder", 0xebebeb },
	{ "frame", 0x989898 }
};


// ---------------------------------------------------------------------------
// Windows, input and screen pictures.
//
// A window belongs to the connection that creates it and goes with it. Its
// content lives in shared memory that the client makes: a memfd of at least
// bytes_per_row * height bytes, sealed with F_SEAL_SHRINK (the server
// refuses it otherwise), holding B_RGB32 pixels. The descriptor travels as
// SCM_RIGHTS ancillary data of the same sendmsg() that carries the first
// byte of the request's frame (ServerLink::Request with a descriptor); a
// request with kFieldBuffer true takes the connection's oldest descriptor
// not yet taken. The server maps it read-only; the client draws into it at
// any time and then reports the damaged rectangles, and a new size needs a
// new buffer. Without a buffer the content shows white. Left out of
// kCreateWindow, look is kLookTitled, layer kLayerNormal, flags 0,
// workspace_mask the current workspace and hidden true.
//
// Code                 Request fields                      Reply fields
// -------------------  ----------------------------------  -------------------------------
// kCreateWindow        target, frame, title, look, layer,  window, workspace_mask
//                      flags, workspace_mask, hidden,
//                      [buffer, width, height, bytes_per_row]
// kDeleteWindow        window                              status
// kSetWindowBuffer     window, buffer, width, height,      status
//                      bytes_per_row
// kSetWindowFrame      window, frame                       status
// kSetWindowTitle      window, title                       status
// kSetWindowLook       window, any of look, layer, flags   status
// kSetWindowWorkspaces window, workspace_mask              status; workspace_mask
// kShowWindow          window, hidden                      status
// kActivateWindow      window                              status
// kWindowDamage        window, rect[] (window coordinates) (one way)
// kSetWindowCursor     window, [cursor] (none: default)    status
// kWindowSynced        window, sync                        (one way)
// kGetWindows          -                                   window[], team[], app[], title[],
//                                                          frame[], workspace_mask[], hidden[],
//                                                          layer[], active
// kCloseWindow         window or title                     status
// kGetScreenPicture    [frame], cursor, [buffer]           width, height, bytes_per_row,
//                                                          bits or buffer
// kInjectMouse         where, buttons, [wheel_x, wheel_y]  status
// kInjectKey           key, bytes, modifiers, down         status
// kWaitIdle            [timeout]                           status (B_TIMED_OUT: some window
//                                                          did not answer in time)
//
// Sent by the server without a request:
// kWindowEvent         to a window's connection: window, target (its looper's token), message
//
// kWindowEvent's "message" is what the window's looper handles, in order:
//   B_MOUSE_DOWN         when, where, screen_where, buttons, modifiers, clicks
//   B_MOUSE_UP           when, where, screen_where, buttons, modifiers
//   B_MOUSE_MOVED        when, where, screen_where, buttons, modifiers, be:transit
//                        (B_ENTERED_VIEW 0 when the pointer comes over the content,
//                        B_INSIDE_VIEW 1, B_EXITED_VIEW 2 when it leaves, B_OUTSIDE_VIEW 3
//                        while a button held down in the window is dragged outside)
//   B_MOUSE_WHEEL_CHANGED when, where, be:wheel_delta_x, be:wheel_delta_y
//   B_KEY_DOWN, B_KEY_UP when, key, modifiers, byte, bytes, raw_char
//   B_WINDOW_ACTIVATED   when, active
//   B_WINDOW_MOVED       when, where (the frame's new left-top, after a drag of the tab
//                        or of a left or top border)
//   B_WINDOW_RESIZED     when, width, height (the new Bounds(): pixels - 1), after a drag of
//                        the border of a resizable window; the client then sends a buffer
//                        of the new size and draws
//   B_QUIT_REQUESTED     (the close box, or kCloseWindow)
//   B_ZOOM               (the zoom box)
//   kWindowSyncRequest   sync
// "where" is in window coordinates: (0, 0) is the content's left-top pixel.
// Mouse events go to the window under the pointer, or to the window a button
// was pressed in until all buttons are up; keys go to the active window. A
// click on a window activates it (unless it avoids focus) and raises it in
// its layer; a shown modal window takes the clicks and keys meant for the
// other windows of its application (its team). Dragging the tab moves a
// movable window, dragging the border resizes a resizable one (from the
// edges grabbed, to at least 16 by 16 pixels); the close box sends
// B_QUIT_REQUESTED when released over it.
//
// Waiting until the desktop is idle (kWaitIdle): the server sends every
// window, shown or hidden, a kWindowSyncRequest with a new "sync" number.
// The window's looper, when it reaches that message, first draws everything
// invalidated before it (UpdateIfNeeded), reports the damage, then answers
// kWindowSynced with the same window and sync. (A client answers at once
// for a window whose looper does not run yet: it has drawn nothing.) When every window has answered (or its connection has gone),
// the server composes the damage and replies. So the reply means: every
// window has drawn what it was asked to before the request, and the screen
// shows it.
//
// Screen pictures (kGetScreenPicture) are B_RGB32 rows in "bits", of the
// whole screen or of "frame" (screen coordinates, cut to the screen), with
// the cursor drawn in when "cursor" is true. Asked with "buffer" true, the
// rows come in shared memory instead, which saves the copies of a large
// message: the reply holds "buffer" true and brings a memfd of
// bytes_per_row * height bytes, sealed against every change, as SCM_RIGHTS
// data on its first byte (ServerLink::RequestDescriptor). Injected input (kInjectMouse,
// kInjectKey) is handled exactly as input from the output's own devices:
// kInjectMouse gives the pointer's new place and the buttons held after the
// event, so a click is two injections, (x, y, 1) then (x, y, 0), and two
// clicks in quick succession make a double click.

enum : uint32 {
	kCreateWindow = 'dsWC',
	kDeleteWindow = 'dsWD',
	kSetWindowBuffer = 'dsWB',
	kSetWindowFrame = 'dsWF',
	kSetWindowTitle = 'dsWT',
	kSetWindowLook = 'dsWK',
	kSetWindowWorkspaces = 'dsWW',
	kShowWindow = 'dsWS',
	kActivateWindow = 'dsWA',
	kWindowDamage = 'dsWU',
	kSetWindowCursor = 'dsWR',
	kWindowSynced = 'dsWY',
	kGetWindows = 'dsWL',
	kCloseWindow = 'dsWX',
	kGetScreenPicture = 'dsCP',
	kInjectMouse = 'dsCM',
	kInjectKey = 'dsCK',
	kWaitIdle = 'dsCI',
	kWindowEvent = 'dsWE',
	kWindowSyncRequest = 'dsWZ'
};

// "look": what surrounds the content.
enum : int32 {
	kLookTitled = 0,	// tab and border, drawn in the current decor
	kLookModal = 1,		// a border, no tab
	kLookBordered = 2,	// a one-pixel line
	kLookNone = 3		// nothing (menus, the desktop)
};

// "layer": stacking, bottom to top.
enum : int32 {
	kLayerDesktop = 0,
	kLayerNormal = 1,
	kLayerFloating = 2,
	kLayerModal = 3,
	kLayerMenu = 4
};

// "flags" are the platform's window flag bits; the server acts on these.
enum : uint32 {
	kWindowNotMovable = 0x00000001,
	kWindowNotResizable = 0x00000002,
	kWindowNotClosable = 0x00000020,
	kWindowNotZoomable = 0x00000040,
	kWindowAvoidFocus = 0x00002000
};

// "workspace_mask" at creation: 0 is the current workspace.
const uint32 kCurrentWorkspace = 0;
const uint32 kAllWorkspaces = 0xffffffff;
const int64 kDefaultIdleTimeout = 3000000;

inline constexpr const char* kFieldWindow = "window";		// [int32]
inline constexpr const char* kFieldWindowFrame = "frame";	// [rect] content, screen coordinates
inline constexpr const char* kFieldWorkspaceMask = "workspace_mask";	// [uint32]
inline constexpr const char* kFieldTitle = "title";		// [string]
inline constexpr const char* kFieldLook = "look";		// [int32]
inline constexpr const char* kFieldLayer = "layer";		// [int32]
inline constexpr const char* kFieldHidden = "hidden";		// [bool]
inline constexpr const char* kFieldBuffer = "buffer";		// [bool] a descriptor comes along
inline constexpr const char* kFieldWidth = "width";		// [int32]
inline constexpr const char* kFieldHeight = "height";		// [int32]
inline constexpr const char* kFieldBytesPerRow = "bytes_per_row";	// [int32]
inline constexpr const char* kFieldRect = "rect";		// [rect]
inline constexpr const char* kFieldCursor = "cursor";		// [raw] 68 bytes / [bool]
inline constexpr const char* kFieldSync = "sync";		// [int64]
inline constexpr const char* kFieldApp = "app";			// [string] signature
inline constexpr const char* kFieldActive = "active";		// [int32] window, -1 for none; [bool] in B_WINDOW_ACTIVATED
inline constexpr const char* kFieldBits = "bits";		// [raw]
inline constexpr const char* kFieldWhere = "where";		// [point]
inline constexpr const char* kFieldButtons = "buttons";		// [int32]
inline constexpr const char* kFieldWheelX = "wheel_x";		// [float]
inline constexpr const char* kFieldWheelY = "wheel_y";		// [float]
inline constexpr const char* kFieldKey = "key";			// [int32]
inline constexpr const char* kFieldBytes = "bytes";		// [string]
inline constexpr const char* kFieldModifiers = "modifiers";	// [int32]
inline constexpr const char* kFieldDown = "down";		// [bool]
inline constexpr const char* kFieldTimeout = "timeout";		// [int64] microseconds

}	// namespace protocol
}	// namespace kit

#endif
