/*
 * Keeps one socket connection to the desktop server and runs many requests over it at once. A
 * request files a pending entry under a fresh serial, writes its frame and sleeps until the
 * detached reader thread finds a reply with that serial. Other messages go to the handler set for
 * their what code, on the reader thread. Connections are opened on demand and replaced once they
 * have died or the socket path has changed. One lock guards which connection is current; each
 * connection has its own for its pending entries and another for writing.
 */
#include <ServerLink.h>

#include <Message.h>

#include <DesktopSocket.h>
#include <MessageFrame.h>
#include <ServerProtocol.h>

#include <errno.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <string>
#include <thread>

namespace kit {

namespace {

// Lets _Request refuse to run on the reader thread, which would otherwise wait for a reply that
// only it can read.
thread_local bool tOnReader = false;

}	// namespace

// Shared by the link, the reader thread and each request under way; whichever lets go last closes
// the socket.
struct ServerLink::Connection {
	// Lives on the stack of _Request, and the map only points to it. It must leave the map before
	// that call returns.
	struct Pending {
		bool done = false;
		status_t status = B_OK;
		BMessage reply;
		int descriptor = -1;	// what came with the reply
	};

	int fd;
	std::string path;

	// Held while one whole frame is written, so frames never interleave.
	std::mutex writeLock;

	std::mutex lock;
	std::condition_variable changed;
	// Goes from true to false once and never back; a dead connection is replaced, not revived.
	bool alive = true;
	std::map<int64, Pending*> pending;

	Connection(int fd, const std::string& path) : fd(fd), path(path) {}
	// The descriptor is closed only when nobody can write to it any more,
	// so its number is never reused under a writer.
	~Connection() { close(fd); }

	void Fail()
	{
		std::lock_guard<std::mutex> guard(lock);
		alive = false;
		for (auto& entry : pending) {
			entry.second->done = true;
			entry.second->status = B_IO_ERROR;
		}
		changed.notify_all();
	}
};

ServerLink::ServerLink()
	:
	fNextSerial(1)
{
}

ServerLink&
ServerLink::Default()
{
	// Never destroyed: the reader thread may still run while the process
	// ends.
	static ServerLink* sLink = new ServerLink;
	return *sLink;
}

status_t
ServerLink::Connect()
{
	status_t status;
	_Connection(&status);
	return status;
}

bool
ServerLink::IsConnected()
{
	std::lock_guard<std::mutex> guard(fLock);
	if (fConnection == nullptr)
		return false;
	// Taken while fLock is held. Code that needs both must keep this order, or two threads could
	// block each other.
	std::lock_guard<std::mutex> connectionGuard(fConnection->lock);
	return fConnection->alive;
}

std::shared_ptr<ServerLink::Connection>
ServerLink::_Connection(status_t* status)
{
	// Asked anew on each call, so a changed path is noticed by the next request.
	std::string path = DesktopSocketPath();
	std::lock_guard<std::mutex> guard(fLock);
	if (fConnection != nullptr) {
		bool alive;
		{
			std::lock_guard<std::mutex> connectionGuard(fConnection->lock);
			alive = fConnection->alive;
		}
		if (alive && fConnection->path == path) {
			*status = B_OK;
			return fConnection;
		}
		// Another boot root: the old connection's reader ends on its own.
		shutdown(fConnection->fd, SHUT_RDWR);
		// Requests still waiting on the old connection hold their own reference, and its reader
		// wakes them with B_IO_ERROR when it ends.
		fConnection.reset();
	}

	int fd = ConnectUnixSocket(path);
	if (fd < 0) {
		*status = B_NO_INIT;
		return nullptr;
	}
	auto connection = std::make_shared<Connection>(fd, path);
	try {
		// The thread gets its own reference to the connection. If it cannot be started, the last
		// reference goes on return and the socket is closed.
		std::thread(&ServerLink::_Read, this, connection).detach();
	} catch (const std::system_error&) {
		*status = B_NO_MORE_THREADS;
		return nullptr;
	}
	fConnection = connection;
	*status = B_OK;
	return connection;
}

status_t
ServerLink::Request(const BMessage& request, BMessage* reply, bigtime_t timeout)
{
	return Request(request, -1, reply, timeout);
}

status_t
ServerLink::Request(const BMessage& request, int descriptor, BMessage* reply,
	bigtime_t timeout)
{
	return _Request(request, descriptor, reply, NULL, timeout);
}

status_t
ServerLink::RequestDescriptor(const BMessage& request, BMessage* reply, int* descriptor,
	bigtime_t timeout)
{
	*descriptor = -1;
	return _Request(request, -1, reply, descriptor, timeout);
}

status_t
ServerLink::_Request(const BMessage& request, int descriptor, BMessage* reply,
	int* replyDescriptor, bigtime_t timeout)
{
	if (tOnReader)
		return B_WOULD_BLOCK;
	status_t status;
	std::shared_ptr<Connection> connection = _Connection(&status);
	if (connection == nullptr)
		return status;

	int64 serial = fNextSerial++;
	Connection::Pending pending;
	{
		// Filed before the frame is written, because the reply may be read before _Write returns.
		std::lock_guard<std::mutex> guard(connection->lock);
		connection->pending[serial] = &pending;
	}
	status = _Write(*connection, request, serial, descriptor);

	std::unique_lock<std::mutex> lock(connection->lock);
	if (status == B_OK) {
		// Tested before sleeping as well, so a reply that came before the wait began is not
		// missed. A negative timeout becomes 0 and only looks once.
		auto done = [&] { return pending.done; };
		if (timeout == B_INFINITE_TIMEOUT)
			connection->changed.wait(lock, done);
		else if (!connection->changed.wait_for(lock,
				std::chrono::microseconds(timeout < 0 ? 0 : timeout), done))
			status = B_TIMED_OUT;
	}
	// Done under the lock and also after a timeout or failed write: from here on the reader cannot
	// reach the entry on this stack. A late reply finds no entry and is dropped.
	connection->pending.erase(serial);
	lock.unlock();
	// A caller that asked for the descriptor owns it, even when an error is returned; otherwise it
	// is closed here so that it does not leak.
	if (replyDescriptor != NULL)
		*replyDescriptor = pending.descriptor;
	else if (pending.descriptor >= 0)
		close(pending.descriptor);
	if (status != B_OK)
		return status;

	if (pending.status != B_OK)
		return pending.status;
	// The server's verdict is a field of the reply. The reply is copied out even when that verdict
	// is an error, as RegisterApp needs.
	int32 result;
	if (pending.reply.FindInt32(protocol::kFieldStatus, &result) != B_OK)
		result = B_BAD_REPLY;
	if (reply != NULL)
		*reply = pending.reply;
	return result;
}

status_t
ServerLink::Send(const BMessage& message)
{
	status_t status;
	std::shared_ptr<Connection> connection = _Connection(&status);
	if (connection == nullptr)
		return status;
	// The serial -1 leaves the message unstamped, and nothing waits for an answer.
	return _Write(*connection, message, -1);
}

status_t
ServerLink::_Write(Connection& connection, const BMessage& message, int64 serial,
	int descriptor)
{
	std::string frame;
	status_t status;
	if (serial >= 0) {
		BMessage copy(message);
		// A message may still hold a serial from earlier use. It has to go first, or the field
		// would hold two values and the old one would be found.
		copy.RemoveName(protocol::kFieldSerial);
		copy.AddInt64(protocol::kFieldSerial, serial);
		status = AppendFrame(copy, frame);
	} else
		status = AppendFrame(message, frame);
	if (status != B_OK)
		return status;

	std::lock_guard<std::mutex> guard(connection.writeLock);
	size_t written = 0;
	// The socket may take only part: of 100 bytes, 60 may go first, then the loop sends the other
	// 40 from offset 60, this time without the descriptor.
	while (written < frame.size()) {
		// The descriptor rides on the frame's first byte.
		ssize_t count = SendWithDescriptor(connection.fd, frame.data() + written,
			frame.size() - written, written == 0 ? descriptor : -1, MSG_NOSIGNAL);
		if (count < 0 && errno == EINTR)
			continue;
		if (count <= 0) {
			// After half a frame the stream can no longer be split into messages, so the
			// connection is ended; the reader notices and fails all waiting requests.
			shutdown(connection.fd, SHUT_RDWR);
			return B_IO_ERROR;
		}
		written += count;
	}
	return B_OK;
}

void
ServerLink::_Read(std::shared_ptr<Connection> connection)
{
	tOnReader = true;
	FrameReader reader;
	char buffer[64 * 1024];
	// Descriptors come on the first byte of the replies that bring them, so
	// the oldest one here belongs to the next such reply.
	std::deque<int> descriptors;
	while (true) {
		bool truncated;
		ssize_t count = ReceiveWithDescriptors(connection->fd, buffer, sizeof(buffer),
			descriptors, &truncated);
		if (count < 0 && errno == EINTR)
			continue;
		if (count <= 0 || truncated)
			break;
		reader.Append(buffer, count);

		FrameReader::Result result;
		// One receive may bring several frames or only part of one, so whole messages are taken
		// out until none is left and the rest waits for more bytes.
		while (true) {
			BMessage message;
			result = reader.Next(&message, NULL);
			if (result != FrameReader::kMessage)
				break;
			int64 serial;
			if (message.what == protocol::kReply
				&& message.FindInt64(protocol::kFieldSerial, &serial) == B_OK) {
				int descriptor = -1;
				// The flag tells which replies brought a descriptor. It is taken from the queue
				// even if nobody waits for this reply, or the next flagged reply would get the
				// wrong one.
				if (message.GetBool(protocol::kFieldBuffer, false) && !descriptors.empty()) {
					descriptor = descriptors.front();
					descriptors.pop_front();
				}
				std::lock_guard<std::mutex> guard(connection->lock);
				auto found = connection->pending.find(serial);
				if (found != connection->pending.end()) {
					found->second->reply = message;
					found->second->descriptor = descriptor;
					found->second->done = true;
					connection->changed.notify_all();
				} else if (descriptor >= 0)
					close(descriptor);
			} else
				_Dispatch(message);
		}
		if (result == FrameReader::kBad)
			break;
	}
	// Descriptors that no reply has claimed would leak when the thread ends.
	for (int fd : descriptors)
		close(fd);
	shutdown(connection->fd, SHUT_RDWR);
	connection->Fail();
}

void
ServerLink::_Dispatch(BMessage& message)
{
	// The handler is called through its own reference and without the lock, so it may call
	// SetHandler, even to replace itself. For the same reason, a handler just removed may still be
	// running. A message without a handler is dropped.
	std::shared_ptr<Handler> handler;
	{
		std::lock_guard<std::mutex> guard(fHandlersLock);
		auto found = fHandlers.find(message.what);
		if (found != fHandlers.end())
			handler = found->second;
	}
	if (handler != nullptr)
		(*handler)(message);
}

void
ServerLink::SetHandler(uint32 what, Handler handler)
{
	std::lock_guard<std::mutex> guard(fHandlersLock);
	if (handler)
		fHandlers[what] = std::make_shared<Handler>(std::move(handler));
	else
		fHandlers.erase(what);
}

void
ServerLink::Disconnect()
{
	std::lock_guard<std::mutex> guard(fLock);
	if (fConnection != nullptr) {
		// Only ends the traffic. The reader then wakes the waiting requests, and the next request
		// opens a new connection.
		shutdown(fConnection->fd, SHUT_RDWR);
		fConnection.reset();
	}
}

bool
ServerLink::IsReaderThread()
{
	return tOnReader;
}

}	// namespace kit
