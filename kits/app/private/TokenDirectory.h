#ifndef KIT_TOKEN_DIRECTORY_H
#define KIT_TOKEN_DIRECTORY_H

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <Message.h>

#include <OS.h>

class BHandler;
class BLooper;

namespace kit {

class LooperLock;
class ReplySlot;

// Tokens: every handler of this process has one, unique and never reused.
// A port is where messages are queued: a looper (its port is its own
// token) or a reply slot. The application object always has the token
// kApplicationToken, so that other processes can address it without asking.
const int32 kPreferredHandlerToken = -1;
const int32 kApplicationToken = 1;

// The process-wide table of handlers and ports, for messengers, for
// messages from other processes and for lookups by thread.
class TokenDirectory {
public:
	static TokenDirectory& Default();

	int32 AddHandler(BHandler* handler);
	void RemoveHandler(int32 token);
	// Gives a handler another token (the application takes its own).
	void MoveHandler(int32 from, int32 to);

	void AddLooper(BLooper* looper, int32 token);
	void RemoveLooper(int32 token);

	int32 AddReplySlot(const std::shared_ptr<ReplySlot>& slot);
	void RemoveReplySlot(int32 token);

	// Queues the message for the handler of that token in the looper of
	// that port, or hands it to the reply slot of that port, and takes it
	// over. Refused, it stays with the caller: B_BAD_PORT_ID for no such
	// port, B_BAD_HANDLER when the handler is not the looper's.
	status_t Deliver(int32 port, int32 handlerToken, std::unique_ptr<BMessage>& message);
	// Ends the wait of the reply slot of that port with `status`.
	void FailReply(int32 port, status_t status);

	bool HasPort(int32 port);
	// The looper of a port and the handler of a token in it (NULL for the
	// preferred handler); false when either is gone. Only meaningful while
	// the caller keeps the looper alive, as for any pointer to it.
	bool Target(int32 port, int32 handlerToken, BLooper** looper, BHandler** handler);
	// The lock of a looper, by port or by address: empty when it is gone.
	std::shared_ptr<LooperLock> LockOf(int32 port);
	std::shared_ptr<LooperLock> LockOf(const BLooper* looper);

	BLooper* LooperForThread(thread_id thread);
	// The thread of the looper of a port, -1 when there is none.
	thread_id LooperThread(int32 port);

private:
	TokenDirectory() = default;

	std::mutex fLock;
	std::unordered_map<int32, BHandler*> fHandlers;
	std::unordered_map<int32, BLooper*> fLoopers;
	std::unordered_map<int32, std::shared_ptr<ReplySlot>> fReplySlots;
	int32 fNextToken = kApplicationToken + 1;
};

}	// namespace kit

#endif
