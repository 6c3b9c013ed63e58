#ifndef DESKBAR_PROTOCOL_H
#define DESKBAR_PROTOCOL_H

#include <SupportDefs.h>

// The messages between BDeskbar and the Deskbar application. Every request
// waits for one answer of code kReply that carries kFieldStatus (B_OK or
// the error) and the fields its row names. A request the Deskbar does not
// know is answered with B_MESSAGE_NOT_UNDERSTOOD, as any looper does.
//
// | Request       | Fields sent                           | Answer fields (with B_OK)      |
// |---------------|---------------------------------------|--------------------------------|
// | kGetLocation  | —                                     | kFieldLocation, kFieldExpanded |
// | kSetLocation  | kFieldLocation, kFieldExpanded        | —                              |
// | kIsExpanded   | —                                     | kFieldExpanded                 |
// | kExpand       | kFieldExpanded                        | —                              |
// | kGetFrame     | —                                     | kFieldFrame                    |
// | kCountItems   | —                                     | kFieldCount, kFieldID[],       |
// |               |                                       | kFieldName[]                   |
// | kGetItemInfo  | kFieldID or kFieldName                | kFieldID, kFieldName           |
// | kRemoveItem   | kFieldID or kFieldName                | —                              |
// | kAddItem      | kFieldArchive or kFieldAddOn          | kFieldID                       |
//
// kFieldLocation is a deskbar_location (0 to 5); another value is refused
// with B_BAD_VALUE. kSetLocation sets the expansion as well. An item is a
// replicant in the tray: its id is given by the Deskbar when it is added
// and is never reused while the Deskbar runs; its name is the name of the
// view that the Deskbar made (which a class may give its re-created views
// whatever its archive says). kCountItems lists every item's id and name,
// in tray order. Look-ups by name take the first item of that name; an
// item that is not there gives B_NAME_NOT_FOUND. kRemoveItem removes one
// item per request. kAddItem takes either a deep archive of a view, which
// the Deskbar re-creates in its own process (its "add_on" signature leads
// to the program that holds the class), or the path of an add-on file that
// exports kAddOnFunction; the answer comes once the view is in the tray, or
// with the reason it could not be made (the statuses of
// instantiate_object(), B_BAD_TYPE for an object that is no view).
namespace deskbar {

inline constexpr const char* kSignature = "application/x-vnd.Be-TSKB";

enum : uint32 {
	kGetLocation = 'DBgl',
	kSetLocation = 'DBsl',
	kIsExpanded = 'DBie',
	kExpand = 'DBex',
	kGetFrame = 'DBfr',
	kCountItems = 'DBci',
	kGetItemInfo = 'DBii',
	kRemoveItem = 'DBri',
	kAddItem = 'DBai',

	kReply = 'DBre'
};

inline constexpr const char* kFieldStatus = "status";		// [int32]
inline constexpr const char* kFieldLocation = "location";	// [int32] deskbar_location
inline constexpr const char* kFieldExpanded = "expanded";	// [bool]
inline constexpr const char* kFieldFrame = "frame";		// [rect] screen coordinates
inline constexpr const char* kFieldCount = "count";		// [int32]
inline constexpr const char* kFieldID = "id";			// [int32]
inline constexpr const char* kFieldName = "name";		// [string]
inline constexpr const char* kFieldArchive = "archive";	// [message] a view's deep archive
inline constexpr const char* kFieldAddOn = "add_on path";	// [string] absolute path

// What an add-on file exports: extern "C" BView* instantiate_deskbar_item(),
// which gives a new view for the tray.
inline constexpr const char* kAddOnFunction = "instantiate_deskbar_item";

// How long BDeskbar waits for an answer before it gives up with
// B_TIMED_OUT, so that a Deskbar that hangs cannot hang its callers.
inline constexpr bigtime_t kReplyTimeout = 5000000;

}	// namespace deskbar

#endif
