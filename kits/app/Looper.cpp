/*
 * Runs a message loop on a thread and keeps the handlers that the loop serves. Posting gives a
 * copy of the message a delivery record and queues it; the loop takes it out, locks the looper,
 * finds the target by token and dispatches. Handlers, preferred handler and current message belong
 * under the looper's lock, while posting uses the queue without it. After Run(), Quit() only flags
 * and wakes the loop, and _LoopEntry() deletes the looper once the loop has returned; before
 * Run(), Quit() deletes it directly.
 */
#include <Looper.h>

#include <Message.h>
#include <MessageQueue.h>

#include <AppAccess.h>
#include <TokenDirectory.h>
#include <LooperLock.h>
#include <MessageDelivery.h>

#include <algorithm>
#include <cstdio>

using kit::TokenDirectory;
using kit::HandlerAccess;
using kit::MessageAccess;

BLooper::BLooper(const char* name, int32 priority, int32 portCapacity)
	:
	BHandler(name)
{
	_InitData(name, priority);
}

BLooper::BLooper(BMessage* data)
	:
	BHandler(data)
{
	int32 priority = B_NORMAL_PRIORITY;
	if (data != NULL)
		data->FindInt32("_prio", &priority);
	_InitData(Name(), priority);
}

void
BLooper::_InitData(const char* name, int32 priority)
{
	fLock = std::make_shared<kit::LooperLock>();
	fQueue = std::make_shared<BMessageQueue>();
	fPreferred = NULL;
	fCurrentMessage = NULL;
	fThread = -1;
	fPriority = priority;
	fQuitting = false;
	fRunCalled = false;

	// A new looper belongs to the thread that made it until Run().
	fLock->Acquire(B_INFINITE_TIMEOUT);
	// Makes the looper its own first handler, at index 0. AddHandler() leaves its fNextHandler
	// NULL, so by default a chain that reaches the looper ends there.
	AddHandler(this);
	// Comes last, because other threads can find the looper from here on, and its queue and lock
	// must exist by then.
	TokenDirectory::Default().AddLooper(this, HandlerAccess::Token(this));
}

BLooper::~BLooper()
{
	// No message can arrive once the looper has left the directory.
	TokenDirectory::Default().RemoveLooper(HandlerAccess::Token(this));

	delete fCurrentMessage;
	fCurrentMessage = NULL;
	// Messages still queued go with the queue (with the last delivery under
	// way, if any).
	fQueue.reset();

	// Handlers are not owned: they are detached and may outlive the looper, so neither pointer may
	// be left aimed at it.
	for (BHandler* handler : fHandlers) {
		if (handler == this)
			continue;
		handler->fLooper = NULL;
		if (handler->fNextHandler == this)
			handler->fNextHandler = NULL;
	}
	fHandlers.clear();
	// With fLooper cleared, the BHandler destructor does not call RemoveHandler() on this
	// half-destroyed looper.
	fLooper = NULL;
	// Threads blocked in Acquire() wake up and get B_BAD_VALUE; those that still share the lock
	// object keep it alive.
	fLock->MarkDead();
}

BArchivable*
BLooper::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BLooper"))
		return NULL;
	return new BLooper(data);
}

status_t
BLooper::Archive(BMessage* data, bool deep) const
{
	status_t status = BHandler::Archive(data, deep);
	if (status == B_OK)
		status = data->AddInt32("_prio", fPriority);
	return status;
}

status_t
BLooper::PostMessage(uint32 command)
{
	BMessage message(command);
	return _Post(&message, HandlerAccess::Token(this), NULL);
}

status_t
BLooper::PostMessage(BMessage* message)
{
	return _Post(message, HandlerAccess::Token(this), NULL);
}

status_t
BLooper::PostMessage(uint32 command, BHandler* handler, BHandler* replyTo)
{
	BMessage message(command);
	return PostMessage(&message, handler, replyTo);
}

status_t
BLooper::PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo)
{
	int32 token = kit::kPreferredHandlerToken;
	if (handler != NULL) {
		if (handler->Looper() != this)
			return B_MISMATCHED_VALUES;
		token = HandlerAccess::Token(handler);
	}
	return _Post(message, token, replyTo);
}

status_t
BLooper::_Post(BMessage* message, int32 handlerToken, BHandler* replyTo, bool first)
{
	if (message == NULL)
		return B_BAD_VALUE;
	// The copy constructor drops any delivery record, so the copy starts with a fresh one and the
	// caller's message keeps its own.
	BMessage* copy = new BMessage(*message);
	MessageAccess::Delivery& delivery = MessageAccess::CreateDelivery(*copy);
	delivery.flags = MessageAccess::Delivery::kWasDelivered;
	delivery.target = handlerToken;
	delivery.replyTeam = current_team();
	if (replyTo != NULL && replyTo->Looper() != NULL) {
		delivery.replyPort = HandlerAccess::Token(replyTo->Looper());
		delivery.replyToken = HandlerAccess::Token(replyTo);
	}
	if (first)
		fQueue->_AddMessageFirst(copy);
	else
		fQueue->AddMessage(copy);
	return B_OK;
}

void
BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler != NULL)
		handler->MessageReceived(message);
}

void
BLooper::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}

BMessage*
BLooper::CurrentMessage() const
{
	return fCurrentMessage;
}

BMessage*
BLooper::DetachCurrentMessage()
{
	// With fCurrentMessage NULL, the delete in _DispatchOne() does nothing and the caller owns the
	// message.
	BMessage* message = fCurrentMessage;
	fCurrentMessage = NULL;
	return message;
}

BMessageQueue*
BLooper::MessageQueue() const
{
	return fQueue.get();
}

bool
BLooper::IsMessageWaiting() const
{
	return !fQueue->IsEmpty();
}

void
BLooper::AddHandler(BHandler* handler)
{
	if (handler == NULL || handler->Looper() != NULL)
		return;
	handler->fLooper = this;
	fHandlers.push_back(handler);
	if (handler != this && handler->fNextHandler == NULL)
		handler->fNextHandler = this;
}

bool
BLooper::RemoveHandler(BHandler* handler)
{
	if (handler == NULL || handler == this || handler->Looper() != this)
		return false;
	fHandlers.erase(std::find(fHandlers.begin(), fHandlers.end(), handler));
	// Nothing in the looper may keep pointing at a handler that left it.
	for (BHandler* other : fHandlers) {
		// In a chain of first, second, looper, removing the second links the first to the looper.
		// The looper itself gets NULL, as a chain through itself would never end.
		if (other->fNextHandler == handler)
			other->fNextHandler = other == this ? NULL : this;
	}
	if (fPreferred == handler)
		fPreferred = NULL;
	handler->fLooper = NULL;
	if (handler->fNextHandler == this)
		handler->fNextHandler = NULL;
	return true;
}

int32
BLooper::CountHandlers() const
{
	return (int32)fHandlers.size();
}

BHandler*
BLooper::HandlerAt(int32 index) const
{
	if (index < 0 || (size_t)index >= fHandlers.size())
		return NULL;
	return fHandlers[index];
}

int32
BLooper::IndexOf(BHandler* handler) const
{
	auto found = std::find(fHandlers.begin(), fHandlers.end(), handler);
	return found == fHandlers.end() ? -1 : (int32)(found - fHandlers.begin());
}

BHandler*
BLooper::PreferredHandler() const
{
	return fPreferred;
}

void
BLooper::SetPreferredHandler(BHandler* handler)
{
	if (handler != NULL && handler->Looper() != this)
		return;
	fPreferred = handler;
}

thread_id
BLooper::Run()
{
	if (fRunCalled)
		return B_NOT_ALLOWED;
	fRunCalled = true;
	// The new thread stays suspended until resume_thread(), so fThread is set and the creator's
	// lock given up before the loop starts.
	thread_id thread = spawn_thread(_LoopEntry, Name() != NULL ? Name() : "looper", fPriority, this);
	if (thread < 0)
		return thread;
	fThread = thread;
	// The lock the looper was made with.
	if (fLock->IsHeldByCaller())
		fLock->Release();
	resume_thread(thread);
	return thread;
}

int32
BLooper::_LoopEntry(void* data)
{
	BLooper* looper = (BLooper*)data;
	looper->_Loop();
	delete looper;
	return B_OK;
}

void
BLooper::_Loop()
{
	for (;;) {
		// Taken before the lock, so a message may be in hand when a quit is noticed; it is then
		// deleted undispatched.
		BMessage* message = fQueue->NextMessage();
		fLock->Acquire(B_INFINITE_TIMEOUT);
		if (fQuitting) {
			delete message;
			return;
		}
		if (message != NULL) {
			_DispatchOne(message);
			if (fQuitting)
				return;
			fLock->Release();
			continue;
		}
		// Reached only when the queue gave no message, so work put in QueueDrained() runs once
		// after a burst of messages instead of between them.
		bigtime_t wait = QueueDrained();
		if (fQuitting)
			return;
		fLock->Release();
		// Waits without the lock, or no other thread could lock an idle looper.
		fQueue->_Wait(wait);
	}
}

void
BLooper::_DispatchOne(BMessage* message)
{
	fCurrentMessage = message;
	if (BHandler* handler = _TargetOf(message)) {
		if (message->what == B_QUIT_REQUESTED && handler == this)
			_QuitRequested(message);
		else
			DispatchMessage(message, handler);
	}
	// Deletes fCurrentMessage, not message, because a handler may have detached it.
	delete fCurrentMessage;
	fCurrentMessage = NULL;
}

BHandler*
BLooper::_TargetOf(BMessage* message)
{
	const MessageAccess::Delivery* delivery = MessageAccess::GetDelivery(*message);
	int32 token = delivery != NULL ? delivery->target : kit::kPreferredHandlerToken;
	if (token == kit::kPreferredHandlerToken)
		return fPreferred != NULL ? fPreferred : this;
	// A handler that left the looper after the message was queued gets
	// nothing; the message is dropped.
	for (BHandler* handler : fHandlers) {
		if (HandlerAccess::Token(handler) == token)
			return handler;
	}
	return NULL;
}

void
BLooper::_QuitRequested(BMessage* message)
{
	bool quit = QuitRequested();
	if (message->IsSourceWaiting()) {
		BMessage reply(B_REPLY);
		reply.AddBool("result", quit);
		message->SendReply(&reply);
	}
	if (quit)
		Quit();
}

void
BLooper::Quit()
{
	if (!fLock->IsHeldByCaller()) {
		fprintf(stderr, "BLooper::Quit: \"%s\" was not locked by the calling thread\n",
			Name() != NULL ? Name() : "");
		if (!Lock())
			return;
	}
	fQuitting = true;
	if (!fRunCalled) {
		delete this;
		return;
	}
	thread_id thread = fThread;
	// The loop sees the flag after the current dispatch and returns; waiting here would make the
	// thread wait for itself.
	if (find_thread(NULL) == thread)
		return;
	// Woken before the lock is given up: once it is, the looper's thread
	// may delete the looper at any moment.
	fQueue->_WakeUp();
	// The local pointer keeps the lock object alive while ReleaseAll() runs, even if the looper is
	// deleted meanwhile. All levels go at once, as one left over would keep the loop from getting
	// the lock and ending.
	std::shared_ptr<kit::LooperLock> lock = fLock;
	lock->ReleaseAll();
	wait_for_thread(thread, NULL);
}

bool
BLooper::QuitRequested()
{
	return true;
}

bool
BLooper::Lock()
{
	return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t
BLooper::LockWithTimeout(bigtime_t timeout)
{
	// Goes through the directory by address instead of fLock, because the looper may have been
	// deleted; the shared pointer then keeps the lock object alive during the wait.
	std::shared_ptr<kit::LooperLock> lock = TokenDirectory::Default().LockOf(this);
	if (lock == nullptr)
		return B_BAD_VALUE;
	return lock->Acquire(timeout);
}

void
BLooper::Unlock()
{
	fLock->Release();
}

bool
BLooper::IsLocked() const
{
	return fLock->IsHeldByCaller();
}

thread_id
BLooper::LockingThread() const
{
	return fLock->Owner();
}

int32
BLooper::CountLocks() const
{
	return fLock->Count();
}

thread_id
BLooper::Thread() const
{
	return fThread;
}

team_id
BLooper::Team() const
{
	return current_team();
}

BLooper*
BLooper::LooperForThread(thread_id thread)
{
	return TokenDirectory::Default().LooperForThread(thread);
}

bigtime_t
BLooper::QueueDrained()
{
	return B_INFINITE_TIMEOUT;
}

void
BLooper::WakeUp()
{
	fQueue->_WakeUp();
}

bool
BLooper::_IsQuitting() const
{
	return fQuitting;
}
