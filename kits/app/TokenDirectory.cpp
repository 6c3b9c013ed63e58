/*
 * Gives the handlers, loopers and reply slots of this process numbers, so that messengers can name
 * them without holding pointers. A delivery looks its port up among the loopers first and then
 * among the reply slots. One lock guards all the maps; it is held for the lookup, while messages
 * and failures are passed on after it is released.
 */
#include <TokenDirectory.h>

#include <AppAccess.h>
#include <LooperLock.h>
#include <Message.h>
#include <MessageDelivery.h>
#include <MessageQueue.h>
#include <ReplySlot.h>


namespace kit {

TokenDirectory&
TokenDirectory::Default()
{
	// Never destroyed: loopers and timers may still run while the process
	// ends.
	static TokenDirectory* sDirectory = new TokenDirectory;
	return *sDirectory;
}

int32
TokenDirectory::AddHandler(BHandler* handler)
{
	std::lock_guard<std::mutex> lock(fLock);
	// Handlers and reply slots draw from the same counter, so a slot's number is never that of
	// another handler added here.
	int32 token = fNextToken++;
	fHandlers[token] = handler;
	return token;
}

void
TokenDirectory::RemoveHandler(int32 token)
{
	std::lock_guard<std::mutex> lock(fLock);
	fHandlers.erase(token);
}

void
TokenDirectory::MoveHandler(int32 from, int32 to)
{
	std::lock_guard<std::mutex> lock(fLock);
	// The number may stand in both maps, so each is moved if present and an absent one is skipped.
	// The two numbers must differ, because the old entry is erased after the new one is set.
	auto handler = fHandlers.find(from);
	if (handler != fHandlers.end()) {
		fHandlers[to] = handler->second;
		fHandlers.erase(from);
	}
	auto looper = fLoopers.find(from);
	if (looper != fLoopers.end()) {
		fLoopers[to] = looper->second;
		fLoopers.erase(from);
	}
}

void
TokenDirectory::AddLooper(BLooper* looper, int32 token)
{
	std::lock_guard<std::mutex> lock(fLock);
	// No new number is drawn: the caller passes the one the looper is to be known by as a port.
	fLoopers[token] = looper;
}

void
TokenDirectory::RemoveLooper(int32 token)
{
	std::lock_guard<std::mutex> lock(fLock);
	fLoopers.erase(token);
}

int32
TokenDirectory::AddReplySlot(const std::shared_ptr<ReplySlot>& slot)
{
	std::lock_guard<std::mutex> lock(fLock);
	// SendAndWait uses this token as the port of its reply address.
	int32 token = fNextToken++;
	fReplySlots[token] = slot;
	return token;
}

void
TokenDirectory::RemoveReplySlot(int32 token)
{
	// Released after the lock: its last reference deletes any reply.
	std::shared_ptr<ReplySlot> slot;
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fReplySlots.find(token);
	if (found != fReplySlots.end()) {
		slot = found->second;
		fReplySlots.erase(found);
	}
}

// Takes the message over only when it returns B_OK; after an error the caller still owns it.
status_t
TokenDirectory::Deliver(int32 port, int32 handlerToken, std::unique_ptr<BMessage>& message)
{
	// The queue is filled outside the directory's lock, so that a thread
	// holding a queue's lock may still send; a looper deleted meanwhile
	// leaves its queue to this delivery, which deletes it with the message.
	std::shared_ptr<BMessageQueue> queue;
	std::shared_ptr<ReplySlot> slot;
	{
		std::lock_guard<std::mutex> lock(fLock);
		auto looper = fLoopers.find(port);
		if (looper != fLoopers.end()) {
			// A named handler must exist and still belong to this looper; one that has moved to
			// another looper is refused. The preferred handler is not looked up here.
			if (handlerToken != kPreferredHandlerToken) {
				auto handler = fHandlers.find(handlerToken);
				if (handler == fHandlers.end()
					|| handler->second->Looper() != looper->second)
					return B_BAD_HANDLER;
			}
			queue = LooperAccess::Queue(looper->second);
		} else {
			// For a reply slot the handler token plays no part.
			auto found = fReplySlots.find(port);
			if (found == fReplySlots.end())
				return B_BAD_PORT_ID;
			slot = found->second;
		}
	}
	if (queue != nullptr) {
		// Written before the message is queued, since the looper may take it out and delete it at
		// once.
		MessageAccess::CreateDelivery(*message).target = handlerToken;
		queue->AddMessage(message.release());
	} else
		slot->Put(message.release());
	return B_OK;
}

void
TokenDirectory::FailReply(int32 port, status_t status)
{
	std::shared_ptr<ReplySlot> slot;
	{
		std::lock_guard<std::mutex> lock(fLock);
		auto found = fReplySlots.find(port);
		// The waiting call may have ended already, and then there is nobody to tell.
		if (found == fReplySlots.end())
			return;
		slot = found->second;
	}
	slot->Fail(status);
}

bool
TokenDirectory::HasPort(int32 port)
{
	std::lock_guard<std::mutex> lock(fLock);
	return fLoopers.count(port) != 0 || fReplySlots.count(port) != 0;
}

bool
TokenDirectory::Target(int32 port, int32 handlerToken, BLooper** looper, BHandler** handler)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto foundLooper = fLoopers.find(port);
	if (foundLooper == fLoopers.end())
		return false;
	// Stays NULL for the preferred handler, so true with a NULL handler means the looper is to
	// choose. On false neither output is written.
	BHandler* target = NULL;
	if (handlerToken != kPreferredHandlerToken) {
		auto foundHandler = fHandlers.find(handlerToken);
		if (foundHandler == fHandlers.end()
			|| foundHandler->second->Looper() != foundLooper->second)
			return false;
		target = foundHandler->second;
	}
	if (looper != NULL)
		*looper = foundLooper->second;
	if (handler != NULL)
		*handler = target;
	return true;
}

std::shared_ptr<LooperLock>
TokenDirectory::LockOf(int32 port)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fLoopers.find(port);
	if (found == fLoopers.end())
		return nullptr;
	// Shared, so the caller can hold the lock object even if the looper goes away.
	return LooperAccess::Lock(found->second);
}

std::shared_ptr<LooperLock>
TokenDirectory::LockOf(const BLooper* looper)
{
	// By address: the looper may be gone, so nothing of it is read first.
	std::lock_guard<std::mutex> lock(fLock);
	for (auto& entry : fLoopers) {
		if (entry.second == looper)
			return LooperAccess::Lock(looper);
	}
	return nullptr;
}

BLooper*
TokenDirectory::LooperForThread(thread_id thread)
{
	std::lock_guard<std::mutex> lock(fLock);
	for (auto& entry : fLoopers) {
		// Reads the looper itself, so a looper must be taken out of the directory before it is
		// destroyed.
		if (entry.second->Thread() == thread)
			return entry.second;
	}
	return NULL;
}

thread_id
TokenDirectory::LooperThread(int32 port)
{
	std::lock_guard<std::mutex> lock(fLock);
	auto found = fLoopers.find(port);
	// The result is -1 for a port that is no looper, such as a reply slot, and so never equals the
	// calling thread in SendAndWait.
	return found == fLoopers.end() ? -1 : found->second->Thread();
}

}	// namespace kit
