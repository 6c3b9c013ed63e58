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

}	// namespace protocol
}	// namespace kit

#endif
