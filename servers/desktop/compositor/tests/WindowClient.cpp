/*
 * Runs one socket connection from two sides: callers send frames, while a reader thread sorts what
 * arrives into replies by serial, queued events and sync requests. fLock guards those containers
 * and the flags, and is also held across each send so that frames of different threads don't
 * interleave. fChanged wakes waiters when a reply, an event or the end of the connection comes in.
 * fPixels is used without the lock, so CreateWindow and Pixels belong on one thread.
 */
#include "WindowClient.h"

#include <OS.h>

#include <DesktopSocket.h>
#include <ServerProtocol.h>

#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

using namespace kit::protocol;

WindowClient::WindowClient()
	:
	fFd(kit::ConnectUnixSocket(kit::DesktopSocketPath())),
	fAlive(fFd >= 0),
	fNextSerial(1),
	fAnswersSync(true)
{
	// Started in the body, once every member that _Read touches is constructed.
	if (fFd >= 0)
		fReader = std::thread(&WindowClient::_Read, this);
}

WindowClient::~WindowClient()
{
	if (fFd >= 0) {
		// The shutdown makes a blocked recv return, without which join would hang. The descriptor
		// is closed only after the join, so the reader can't use a number that has been given to
		// another file.
		shutdown(fFd, SHUT_RDWR);
		fReader.join();
		close(fFd);
	}
}

bool
WindowClient::IsConnected()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fAlive;
}

status_t
WindowClient::Request(const BMessage& request, BMessage* reply, int descriptor)
{
	if (fFd < 0)
		return B_NO_INIT;
	int64 serial;
	{
		std::lock_guard<std::mutex> guard(fLock);
		serial = fNextSerial++;
	}
	BMessage copy(request);
	copy.AddInt64(kFieldSerial, serial);
	std::string frame;
	if (kit::AppendFrame(copy, frame) != B_OK)
		return B_BAD_VALUE;

	{
		std::lock_guard<std::mutex> guard(fLock);
		if (kit::SendWithDescriptor(fFd, frame.data(), frame.size(), descriptor, MSG_NOSIGNAL)
				!= (ssize_t)frame.size())
			return B_IO_ERROR;
	}

	// The end of the connection also ends the wait, so a dead server gives B_IO_ERROR at once, not
	// B_TIMED_OUT after ten seconds. A reply that came in before the end still counts.
	if (!_Wait([&] { return fReplies.count(serial) > 0 || !fAlive; }, 10000000))
		return B_TIMED_OUT;
	std::lock_guard<std::mutex> guard(fLock);
	if (fReplies.count(serial) == 0)
		return B_IO_ERROR;
	BMessage answer = fReplies[serial];
	fReplies.erase(serial);
	if (reply != NULL)
		*reply = answer;
	return answer.GetInt32(kFieldStatus, B_BAD_REPLY);
}

void
WindowClient::Send(const BMessage& message)
{
	std::string frame;
	if (fFd < 0 || kit::AppendFrame(message, frame) != B_OK)
		return;
	std::lock_guard<std::mutex> guard(fLock);
	send(fFd, frame.data(), frame.size(), MSG_NOSIGNAL);
}

int32
WindowClient::CreateWindow(const WindowSetup& setup)
{
	// BRect edges are inclusive: a frame from 100 to 299 has an integer width of 199 but needs 200
	// pixels.
	auto pixels = std::make_unique<SharedPixels>(setup.frame.IntegerWidth() + 1,
		setup.frame.IntegerHeight() + 1, setup.color);
	BMessage request(kCreateWindow);
	request.AddInt32(kFieldTarget, 77);
	request.AddRect(kFieldWindowFrame, setup.frame);
	request.AddString(kFieldTitle, setup.title.c_str());
	request.AddInt32(kFieldLook, setup.look);
	request.AddInt32(kFieldLayer, setup.layer);
	request.AddUInt32(kFieldFlags, setup.flags);
	request.AddUInt32(kFieldWorkspaceMask, setup.workspaces);
	request.AddBool(kFieldHidden, setup.hidden);
	request.AddBool(kFieldBuffer, true);
	request.AddInt32(kFieldWidth, pixels->Width());
	request.AddInt32(kFieldHeight, pixels->Height());
	request.AddInt32(kFieldBytesPerRow, pixels->BytesPerRow());
	int fd = pixels->Duplicate();
	BMessage reply;
	status_t status = Request(request, &reply, fd);
	// Only the duplicate is closed; pixels keeps its own descriptor and mapping for later drawing.
	close(fd);
	if (status != B_OK)
		return status;
	int32 window = reply.GetInt32(kFieldWindow, -1);
	fPixels[window] = std::move(pixels);
	return window;
}

bool
WindowClient::NextEvent(BMessage* event, bigtime_t timeout)
{
	if (!_Wait([&] { return !fEvents.empty(); }, timeout))
		return false;
	std::lock_guard<std::mutex> guard(fLock);
	*event = fEvents.front();
	fEvents.pop_front();
	return true;
}

bool
WindowClient::WaitForEvent(uint32 what, int32 window, BMessage* event, bigtime_t timeout)
{
	// One deadline covers the whole loop, so unrelated events don't prolong it. Once it has
	// passed, _Wait turns the negative timeout into 0, and events already queued are still looked
	// at.
	bigtime_t deadline = system_time() + timeout;
	BMessage next;
	while (NextEvent(&next, deadline - system_time())) {
		if (next.what == what && (window < 0 || next.GetInt32(kFieldWindow, -1) == window)) {
			if (event != NULL)
				*event = next;
			return true;
		}
	}
	return false;
}

void
WindowClient::DropEvents()
{
	std::lock_guard<std::mutex> guard(fLock);
	fEvents.clear();
}

void
WindowClient::SetAnswersSync(bool answers)
{
	std::lock_guard<std::mutex> guard(fLock);
	fAnswersSync = answers;
}

void
WindowClient::AnswerHeldSyncs()
{
	std::deque<BMessage> held;
	{
		std::lock_guard<std::mutex> guard(fLock);
		// Swapped out under the lock but sent after it: Send takes fLock itself and would
		// deadlock.
		held.swap(fHeldSyncs);
	}
	for (const BMessage& synced : held)
		Send(synced);
}

bool
WindowClient::_Wait(const std::function<bool()>& done, bigtime_t timeout)
{
	std::unique_lock<std::mutex> lock(fLock);
	return fChanged.wait_for(lock, std::chrono::microseconds(timeout < 0 ? 0 : timeout), done);
}

void
WindowClient::_Read()
{
	kit::FrameReader reader;
	char buffer[64 * 1024];
	while (true) {
		ssize_t count = recv(fFd, buffer, sizeof(buffer), 0);
		if (count <= 0)
			break;
		reader.Append(buffer, count);
		BMessage message;
		while (reader.Next(&message, NULL) == kit::FrameReader::kMessage)
			_Take(message);
	}
	std::lock_guard<std::mutex> guard(fLock);
	fAlive = false;
	fChanged.notify_all();
}

void
WindowClient::_Take(BMessage& message)
{
	if (message.what == kReply) {
		std::lock_guard<std::mutex> guard(fLock);
		// Serials start at 1, so a reply without one lands under -1 and matches no request.
		fReplies[message.GetInt64(kFieldSerial, -1)] = message;
		fChanged.notify_all();
		return;
	}
	BMessage event;
	if (message.what != kWindowEvent || message.FindMessage(kFieldMessage, &event) != B_OK)
		return;
	int32 window = message.GetInt32(kFieldWindow, -1);
	if (event.what == kWindowSyncRequest) {
		BMessage synced(kWindowSynced);
		synced.AddInt32(kFieldWindow, window);
		synced.AddInt64(kFieldSync, event.GetInt64(kFieldSync, -1));
		bool answers;
		{
			std::lock_guard<std::mutex> guard(fLock);
			answers = fAnswersSync;
			if (!answers)
				fHeldSyncs.push_back(synced);
		}
		// Answered on the reader thread, outside the lock that Send takes. Sync requests never
		// enter fEvents, so tests don't see them as events.
		if (answers)
			Send(synced);
		return;
	}
	event.AddInt32(kFieldWindow, window);
	std::lock_guard<std::mutex> guard(fLock);
	fEvents.push_back(event);
	fChanged.notify_all();
}
