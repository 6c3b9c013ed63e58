#ifndef KIT_REPLY_SLOT_H
#define KIT_REPLY_SLOT_H

#include <condition_variable>
#include <memory>
#include <mutex>

#include <OS.h>

class BMessage;

namespace kit {

// Where a synchronous SendMessage() waits for its reply. It is a port of
// this process (it has a token in the directory) that takes one message.
class ReplySlot {
public:
	~ReplySlot();

	// Takes the reply over; a later one is deleted.
	void Put(BMessage* reply);
	// The message could not be delivered: the wait ends with `status`.
	void Fail(status_t status);

	// Waits for the reply (the caller then owns it), at most `timeout`
	// (B_TIMED_OUT). While `watchedTeam` is another process the wait also
	// ends with B_BAD_PORT_ID when that process has ended.
	status_t Wait(bigtime_t timeout, team_id watchedTeam, BMessage** reply);

private:
	std::mutex fLock;
	std::condition_variable fArrived;
	BMessage* fReply = NULL;
	status_t fFailure = B_OK;
	bool fDone = false;
};

// Whether a process of that id still runs (a zombie does not).
bool TeamIsAlive(team_id team);

}	// namespace kit

#endif
