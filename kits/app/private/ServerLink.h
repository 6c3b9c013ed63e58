#ifndef KIT_SERVER_LINK_H
#define KIT_SERVER_LINK_H

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include <OS.h>

class BMessage;

namespace kit {

// This process's connection to the desktop server of its boot root. It is
// made on first use and made again when the server went away or the boot
// root changed (BOOT_ROOT is read at each use). Any thread may use it.
class ServerLink {
public:
	// Called on the link's reader thread for each message the server sends
	// unasked (see the protocol's table), by message code.
	typedef std::function<void(BMessage& message)> Handler;

	static const bigtime_t kDefaultTimeout = 5000000;

	// The process-wide link. It lives until the process ends.
	static ServerLink& Default();

	// B_OK when connected (connecting now if need be); B_NO_INIT when no
	// server serves this boot root.
	status_t Connect();
	bool IsConnected();

	// Sends `request` and waits for its reply. The result is the failure of
	// the exchange (B_NO_INIT, B_TIMED_OUT, B_IO_ERROR when the connection
	// broke, B_WOULD_BLOCK on the reader thread, which could never see the
	// reply) or else the status the server put in the reply; `reply` (may be
	// NULL) is filled in both cases.
	status_t Request(const BMessage& request, BMessage* reply,
		bigtime_t timeout = kDefaultTimeout);
	// The same, with a descriptor going along (SCM_RIGHTS) for the server
	// to take; the caller keeps its own.
	status_t Request(const BMessage& request, int descriptor, BMessage* reply,
		bigtime_t timeout = kDefaultTimeout);
	// The same for a reply that brings a descriptor along (the protocol
	// says which do), which the caller then owns; -1 when none came.
	status_t RequestDescriptor(const BMessage& request, BMessage* reply, int* descriptor,
		bigtime_t timeout = kDefaultTimeout);
	// One way: nothing comes back.
	status_t Send(const BMessage& message);

	// NULL removes. Handlers stay across reconnections.
	void SetHandler(uint32 what, Handler handler);

	// Ends the connection; the next use connects again.
	void Disconnect();

	// The calling thread is the reader, where handlers run.
	static bool IsReaderThread();

private:
	struct Connection;

	ServerLink();
	ServerLink(const ServerLink&) = delete;
	ServerLink& operator=(const ServerLink&) = delete;

	std::shared_ptr<Connection> _Connection(status_t* status);
	status_t _Request(const BMessage& request, int descriptor, BMessage* reply,
		int* replyDescriptor, bigtime_t timeout);
	status_t _Write(Connection& connection, const BMessage& message, int64 serial,
		int descriptor = -1);
	void _Read(std::shared_ptr<Connection> connection);
	void _Dispatch(BMessage& message);

	std::mutex fLock;
	std::shared_ptr<Connection> fConnection;
	std::atomic<int64> fNextSerial;

	std::mutex fHandlersLock;
	std::map<uint32, std::shared_ptr<Handler>> fHandlers;
};

}	// namespace kit

#endif
