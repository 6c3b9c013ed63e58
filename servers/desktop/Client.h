#ifndef DESKTOP_CLIENT_H
#define DESKTOP_CLIENT_H

#include <deque>
#include <string>
#include <vector>

#include <Message.h>
#include <OS.h>

#include <MessageFrame.h>

// One connected process. Reads and writes never block: what the socket will
// not take yet waits in the client's output queue.
class Client {
public:
	Client(int id, int fd, team_id team);
	~Client();

	Client(const Client&) = delete;
	Client& operator=(const Client&) = delete;

	int ID() const { return fID; }
	int Fd() const { return fFd; }
	team_id Team() const { return fTeam; }

	enum ReadResult { kOpen, kClosed, kBroken };
	// Reads what the socket holds and appends the whole messages found.
	// kClosed: the client hung up cleanly; kBroken: it sent bytes that are
	// no message or hung up in the middle of one (`why` says which).
	ReadResult Read(std::vector<BMessage>& messages, std::string* why);

	// Queues a message, with a descriptor of 0 or more going along on its
	// first byte; the descriptor is taken in every case. B_NO_MEMORY when
	// the client does not keep up: its queue passed the limit and it should
	// be dropped. B_BAD_VALUE for a message too large to send.
	status_t Queue(const BMessage& message, int descriptor = -1);
	// Writes what the socket takes; false when the socket broke.
	bool Flush();
	bool HasOutput() const { return fOutput.size() > fOutputOffset; }

	// The oldest descriptor received (SCM_RIGHTS) and not taken yet, which
	// the caller then owns; -1 when there is none.
	int TakeDescriptor();

	bool IsWatching() const { return fWatching; }
	void SetWatching(bool watching) { fWatching = watching; }

private:
	int fID;
	int fFd;
	team_id fTeam;
	kit::FrameReader fReader;
	std::string fOutput;
	size_t fOutputOffset;
	// Descriptors queued with messages, by the offset in fOutput of the
	// first byte they go with.
	std::deque<std::pair<size_t, int>> fOutgoing;
	bool fWatching;
	std::deque<int> fDescriptors;
};

#endif
