/*
 * Gives a handler its identity, its name and its place in a chain. Construction registers it in
 * the process-wide token directory, and a looper attaches it later by setting fLooper. A message
 * it does not know travels along fNextHandler until the chain ends, where a waiting sender gets an
 * answer. fLooper is atomic because LockLooper() reads it before the looper's lock is held.
 */
#include <Handler.h>

#include <Looper.h>
#include <Message.h>

#include <TokenDirectory.h>
#include <MessageDelivery.h>

#include <cstdlib>
#include <cstring>

BHandler::BHandler(const char* name)
	:
	fToken(-1),
	fName(NULL),
	fLooper(NULL),
	fNextHandler(NULL)
{
	_Init(name);
}

BHandler::BHandler(BMessage* data)
	:
	BArchivable(data),
	fToken(-1),
	fName(NULL),
	fLooper(NULL),
	fNextHandler(NULL)
{
	const char* name = NULL;
	if (data != NULL)
		data->FindString("_name", &name);
	_Init(name);
}

void
BHandler::_Init(const char* name)
{
	// SetName() frees the old name, so the constructors set fName to NULL before they get here.
	SetName(name);
	fToken = kit::TokenDirectory::Default().AddHandler(this);
}

BHandler::~BHandler()
{
	// Clears the looper's pointers to this handler, including next-handler links of others, before
	// the memory goes.
	if (BLooper* looper = fLooper.load())
		looper->RemoveHandler(this);
	kit::TokenDirectory::Default().RemoveHandler(fToken);
	free(fName);
}

BArchivable*
BHandler::Instantiate(BMessage* data)
{
	if (!validate_instantiation(data, "BHandler"))
		return NULL;
	return new BHandler(data);
}

status_t
BHandler::Archive(BMessage* data, bool deep) const
{
	status_t status = BArchivable::Archive(data, deep);
	if (status == B_OK && fName != NULL)
		status = data->AddString("_name", fName);
	return status;
}

void
BHandler::MessageReceived(BMessage* message)
{
	if (fNextHandler != NULL) {
		fNextHandler->MessageReceived(message);
		return;
	}
	// The end of the chain: a sender that expects an answer learns that
	// nobody took the message.
	const kit::MessageAccess::Delivery* delivery = kit::MessageAccess::GetDelivery(*message);
	if (delivery != NULL && (message->IsSourceWaiting() || delivery->replyPort >= 0)) {
		BMessage reply(B_MESSAGE_NOT_UNDERSTOOD);
		message->SendReply(&reply);
	}
}

BLooper*
BHandler::Looper() const
{
	return fLooper.load();
}

void
BHandler::SetName(const char* name)
{
	free(fName);
	fName = name != NULL ? strdup(name) : NULL;
}

const char*
BHandler::Name() const
{
	return fName;
}

void
BHandler::SetNextHandler(BHandler* handler)
{
	// A handler that follows itself would pass a message on without end.
	if (handler == this)
		return;
	// A chain never leaves its looper: the next handler runs on the same
	// thread under the same lock.
	if (handler != NULL && handler->Looper() != Looper())
		return;
	fNextHandler = handler;
}

BHandler*
BHandler::NextHandler() const
{
	return fNextHandler;
}

bool
BHandler::LockLooper()
{
	return LockLooperWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t
BHandler::LockLooperWithTimeout(bigtime_t timeout)
{
	BLooper* looper = fLooper.load();
	if (looper == NULL)
		return B_BAD_VALUE;
	status_t status = looper->LockWithTimeout(timeout);
	if (status != B_OK)
		return status;
	// The answer is only stable under the looper's lock. The unlock goes to the looper that was
	// locked, not to the one fLooper names now.
	if (fLooper.load() != looper) {
		// Moved to another looper (or none) while this thread waited.
		looper->Unlock();
		return B_MISMATCHED_VALUES;
	}
	return B_OK;
}

void
BHandler::UnlockLooper()
{
	if (BLooper* looper = fLooper.load())
		looper->Unlock();
}
