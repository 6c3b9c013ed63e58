#ifndef _MESSENGER_H
#define _MESSENGER_H

#include <OS.h>

class BHandler;
class BLooper;
class BMessage;

namespace kit {
class MessengerAccess;
}

// The address of a handler: in this process, or in another application
// (reached through the desktop server). A messenger names its target by
// team, port (the looper's token) and handler token; it stays valid for as
// long as that looper exists.
//
// A message kept in a field (BMessage::AddMessenger) is the type
// B_MESSENGER_TYPE with 12 bytes: team, port and handler token as int32 in
// the host's byte order, the handler token -1 standing for the looper's
// preferred handler.
class BMessenger {
public:
	BMessenger();
	// The application of this signature (with a team, that team, which
	// must run that signature). Its messages go to the application's
	// preferred handler. Errors: B_BAD_VALUE (no signature and no team),
	// B_BAD_TYPE (not a valid signature), B_BAD_TEAM_ID (no such
	// application running), B_MISMATCHED_VALUES (the team runs another
	// signature).
	BMessenger(const char* signature, team_id team = -1, status_t* result = NULL);
	// A handler of this process; with a looper and no handler, the looper's
	// preferred handler. Errors: B_BAD_VALUE (neither), B_BAD_HANDLER (a
	// handler without looper), B_MISMATCHED_VALUES (a handler of another
	// looper).
	BMessenger(const BHandler* handler, const BLooper* looper = NULL, status_t* result = NULL);
	BMessenger(const BMessenger& other);
	~BMessenger();

	status_t SetTo(const char* signature, team_id team = -1);
	status_t SetTo(const BHandler* handler, const BLooper* looper = NULL);

	// Whether the target is in this process; Target() gives it (the handler
	// is NULL for the preferred handler) while its looper exists.
	bool IsTargetLocal() const;
	BHandler* Target(BLooper** looper) const;
	bool LockTarget() const;
	status_t LockTargetWithTimeout(bigtime_t timeout) const;

	// Sends a copy of the message (the caller keeps it). A reply goes to
	// `replyTo` (a handler, or a messenger), else to the sender's
	// application. A target that no longer exists gives B_BAD_PORT_ID;
	// `timeout` bounds the wait for the desktop server to take the message
	// of another application (B_TIMED_OUT); local delivery never waits.
	status_t SendMessage(uint32 command, BHandler* replyTo = NULL) const;
	status_t SendMessage(BMessage* message, BHandler* replyTo = NULL,
		bigtime_t timeout = B_INFINITE_TIMEOUT) const;
	status_t SendMessage(BMessage* message, BMessenger replyTo,
		bigtime_t timeout = B_INFINITE_TIMEOUT) const;

	// Sends and waits for the reply, which replaces the content of `reply`.
	// A target that ends before it answers gives B_BAD_PORT_ID; a message
	// deleted unanswered gives a B_NO_REPLY reply; B_TIMED_OUT after
	// `replyTimeout`. Waiting on the target's own looper thread for a
	// local target is refused with B_WOULD_BLOCK, since it could never answer.
	status_t SendMessage(uint32 command, BMessage* reply) const;
	status_t SendMessage(BMessage* message, BMessage* reply,
		bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT,
		bigtime_t replyTimeout = B_INFINITE_TIMEOUT) const;

	// A target exists: a looper of this process, or a running application.
	bool IsValid() const;
	team_id Team() const;
	uint32 HashValue() const;

	BMessenger& operator=(const BMessenger& other);
	bool operator==(const BMessenger& other) const;
	bool operator!=(const BMessenger& other) const { return !(*this == other); }

private:
	friend class kit::MessengerAccess;
	friend bool operator<(const BMessenger& a, const BMessenger& b);

	team_id fTeam;
	int32 fPort;
	int32 fHandlerToken;
};

bool operator<(const BMessenger& a, const BMessenger& b);

#endif
