/*
 * Turns a signature, a handler or a looper into three numbers (team, port, handler token) and
 * sends messages to that address. Copies, comparison and hashing use the numbers alone, so a
 * messenger holds no pointer to its target and can outlive it. Local targets are looked up in the
 * token directory at each use; for other teams only the process itself is checked. The
 * SendMessage() overloads narrow down to kit::SendTo() for plain sending and kit::SendAndWait()
 * when a reply is awaited.
 */
#include <Messenger.h>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <MimeType.h>

#include <AppAccess.h>
#include <TokenDirectory.h>
#include <LooperLock.h>
#include <ReplySlot.h>
#include <RosterClient.h>
#include <Sending.h>

#include <strings.h>

#include <vector>

using kit::TokenDirectory;
using kit::HandlerAccess;

BMessenger::BMessenger()
	:
	fTeam(-1),
	fPort(-1),
	fHandlerToken(kit::kPreferredHandlerToken)
{
}

BMessenger::BMessenger(const char* signature, team_id team, status_t* result)
	:
	BMessenger()
{
	status_t status = SetTo(signature, team);
	if (result != NULL)
		*result = status;
}

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result)
	:
	BMessenger()
{
	status_t status = SetTo(handler, looper);
	if (result != NULL)
		*result = status;
}

BMessenger::BMessenger(const BMessenger& other)
	:
	fTeam(other.fTeam),
	fPort(other.fPort),
	fHandlerToken(other.fHandlerToken)
{
}

BMessenger::~BMessenger()
{
}

// The old target is dropped first, so after any error the messenger is unset and IsValid() gives
// false.
status_t
BMessenger::SetTo(const char* signature, team_id team)
{
	*this = BMessenger();
	if (signature == NULL && team < 0)
		return B_BAD_VALUE;
	if (signature != NULL && !BMimeType::IsValid(signature))
		return B_BAD_TYPE;

	std::vector<kit::AppRecord> apps;
	// With a team given, the signature is left out of the query. A team that runs something else
	// is then still found and reported as B_MISMATCHED_VALUES below, not as a missing team.
	status_t status = kit::ListApps(team >= 0 ? NULL : signature, team, &apps);
	if (status != B_OK)
		return status;
	if (apps.empty())
		return B_BAD_TEAM_ID;
	if (signature != NULL && strcasecmp(apps.front().signature.c_str(), signature) != 0)
		return B_MISMATCHED_VALUES;
	fTeam = apps.front().team;
	fPort = kit::kApplicationToken;
	fHandlerToken = kit::kPreferredHandlerToken;
	return B_OK;
}

status_t
BMessenger::SetTo(const BHandler* handler, const BLooper* looper)
{
	*this = BMessenger();
	if (handler == NULL && looper == NULL)
		return B_BAD_VALUE;
	if (handler != NULL) {
		BLooper* handlerLooper = handler->Looper();
		if (handlerLooper == NULL)
			return B_BAD_HANDLER;
		// A looper passed along with a handler serves only as a check; the handler's own looper
		// supplies the port.
		if (looper != NULL && looper != handlerLooper)
			return B_MISMATCHED_VALUES;
		looper = handlerLooper;
	}
	fTeam = current_team();
	fPort = HandlerAccess::Token(looper);
	fHandlerToken = handler != NULL ? HandlerAccess::Token(handler) : kit::kPreferredHandlerToken;
	return B_OK;
}

bool
BMessenger::IsTargetLocal() const
{
	return fTeam >= 0 && fTeam == current_team();
}

BHandler*
BMessenger::Target(BLooper** looper) const
{
	BLooper* targetLooper = NULL;
	BHandler* handler = NULL;
	if (!IsTargetLocal() || !TokenDirectory::Default().Target(fPort, fHandlerToken, &targetLooper, &handler))
		targetLooper = NULL;
	if (looper != NULL)
		*looper = targetLooper;
	return handler;
}

bool
BMessenger::LockTarget() const
{
	return LockTargetWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}

status_t
BMessenger::LockTargetWithTimeout(bigtime_t timeout) const
{
	if (!IsTargetLocal())
		return B_BAD_VALUE;
	// The shared pointer keeps the lock object alive while this thread waits, even if the looper
	// goes away meanwhile.
	std::shared_ptr<kit::LooperLock> lock = TokenDirectory::Default().LockOf(fPort);
	if (lock == nullptr)
		return B_BAD_VALUE;
	status_t status = lock->Acquire(timeout);
	if (status != B_OK)
		return status;
	// The handler may have left the looper while this thread waited.
	if (!TokenDirectory::Default().Target(fPort, fHandlerToken, NULL, NULL)) {
		// The caller unlocks only after B_OK, so a failed call must not leave the looper locked.
		lock->Release();
		return B_BAD_VALUE;
	}
	return B_OK;
}

status_t
BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
	BMessage message(command);
	// The type of the second argument picks the overload: a BHandler pointer sends and returns, a
	// BMessage pointer waits for the reply.
	return SendMessage(&message, replyTo);
}

status_t
BMessenger::SendMessage(BMessage* message, BHandler* replyTo, bigtime_t timeout) const
{
	BMessenger replyMessenger;
	// A handler without a looper has no address, so the reply messenger stays unset, as it does
	// for NULL.
	if (replyTo != NULL && replyTo->Looper() != NULL)
		replyMessenger.SetTo(replyTo);
	return SendMessage(message, replyMessenger, timeout);
}

status_t
BMessenger::SendMessage(BMessage* message, BMessenger replyTo, bigtime_t timeout) const
{
	if (message == NULL)
		return B_BAD_VALUE;
	kit::SendOptions options;
	options.replyTo = replyTo;
	return kit::SendTo(*this, *message, options, timeout);
}

status_t
BMessenger::SendMessage(uint32 command, BMessage* reply) const
{
	BMessage message(command);
	return SendMessage(&message, reply);
}

status_t
BMessenger::SendMessage(BMessage* message, BMessage* reply, bigtime_t deliveryTimeout,
	bigtime_t replyTimeout) const
{
	if (message == NULL)
		return B_BAD_VALUE;
	return kit::SendAndWait(*this, *message, kit::SendOptions(), reply, deliveryTimeout,
		replyTimeout);
}

bool
BMessenger::IsValid() const
{
	if (fTeam < 0 || fPort < 0)
		return false;
	if (IsTargetLocal())
		return TokenDirectory::Default().HasPort(fPort);
	return kit::TeamIsAlive(fTeam);
}

team_id
BMessenger::Team() const
{
	return fTeam;
}

uint32
BMessenger::HashValue() const
{
	// Unsigned arithmetic wraps, so negative tokens are fine: team 2, port 3 and token -1 give
	// 1922 + 93 - 1 = 2014. It uses the same three fields as operator==, so equal messengers hash
	// alike.
	return (uint32)fTeam * 31u * 31u + (uint32)fPort * 31u + (uint32)fHandlerToken;
}

BMessenger&
BMessenger::operator=(const BMessenger& other)
{
	fTeam = other.fTeam;
	fPort = other.fPort;
	fHandlerToken = other.fHandlerToken;
	return *this;
}

bool
BMessenger::operator==(const BMessenger& other) const
{
	return fTeam == other.fTeam && fPort == other.fPort && fHandlerToken == other.fHandlerToken;
}

bool
operator<(const BMessenger& a, const BMessenger& b)
{
	// Compares team, then port, then token. Two messengers are unordered exactly when operator==
	// holds, as sorted containers need.
	if (a.fTeam != b.fTeam)
		return a.fTeam < b.fTeam;
	if (a.fPort != b.fPort)
		return a.fPort < b.fPort;
	return a.fHandlerToken < b.fHandlerToken;
}
