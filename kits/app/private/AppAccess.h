/*
 * Static accessors that read and set private fields of handlers, loopers and messengers, so other
 * app kit code needs no public methods for them; they take no locks and check nothing.
 */
#ifndef KIT_APP_ACCESS_H
#define KIT_APP_ACCESS_H

#include <memory>

#include <Handler.h>
#include <Looper.h>
#include <Messenger.h>

namespace kit {

class LooperLock;

// The app kit's own way into its classes' internals.
class HandlerAccess {
public:
	static int32 Token(const BHandler* handler) { return handler->fToken; }
	static void SetToken(BHandler* handler, int32 token) { handler->fToken = token; }
};

class LooperAccess {
public:
	static std::shared_ptr<BMessageQueue> Queue(const BLooper* looper) { return looper->fQueue; }
	// This is a reference into the looper itself: copy it before blocking on the lock, since
	// deleting the looper would leave it dangling.
	static const std::shared_ptr<LooperLock>& Lock(const BLooper* looper)
	{
		return looper->fLock;
	}
};

class MessengerAccess {
public:
	// Stores the three values as given, without testing that such a target exists.
	static BMessenger Make(team_id team, int32 port, int32 token)
	{
		BMessenger messenger;
		messenger.fTeam = team;
		messenger.fPort = port;
		messenger.fHandlerToken = token;
		return messenger;
	}
	static int32 Port(const BMessenger& messenger) { return messenger.fPort; }
	static int32 Token(const BMessenger& messenger) { return messenger.fHandlerToken; }
};

}	// namespace kit

#endif
