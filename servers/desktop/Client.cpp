#include "Client.h"

#include <DesktopSocket.h>
#include <ServerProtocol.h>

#include <errno.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A client that lets this much pile up unread is not reading at all.
const size_t kMaxQueued = 2 * (size_t)kit::protocol::kMaxFrameSize;
// Read at most this much per turn, so one busy client cannot starve others.
const size_t kReadPerTurn = 256 * 1024;
// Descriptors come with requests that take them at once; more than this
// waiting means a client that sends them for nothing.
const size_t kMaxDescriptors = 16;

}	// namespace

Client::Client(int id, int fd, team_id team)
	:
	fID(id),
	fFd(fd),
	fTeam(team),
	fOutputOffset(0),
	fWatching(false)
{
}

Client::~Client()
{
	for (int fd : fDescriptors)
		close(fd);
	for (const auto& outgoing : fOutgoing)
		close(outgoing.second);
	close(fFd);
}

int
Client::TakeDescriptor()
{
	if (fDescriptors.empty())
		return -1;
	int fd = fDescriptors.front();
	fDescriptors.pop_front();
	return fd;
}

Client::ReadResult
Client::Read(std::vector<BMessage>& messages, std::string* why)
{
	char buffer[64 * 1024];
	size_t total = 0;
	ReadResult result = kOpen;
	while (total < kReadPerTurn) {
		bool truncated;
		ssize_t count = kit::ReceiveWithDescriptors(fFd, buffer, sizeof(buffer), fDescriptors,
			&truncated);
		if (fDescriptors.size() > kMaxDescriptors) {
			*why = "descriptors piling up untaken";
			return kBroken;
		}
		if (truncated) {
			*why = "too many descriptors at once";
			return kBroken;
		}
		if (count < 0) {
			if (errno == EINTR)
				continue;
			if (errno != EAGAIN && errno != EWOULDBLOCK) {
				*why = "a broken connection";
				result = kBroken;
			}
			break;
		}
		if (count == 0) {
			result = kClosed;
			break;
		}
		fReader.Append(buffer, count);
		total += count;
	}

	while (true) {
		BMessage message;
		kit::FrameReader::Result next = fReader.Next(&message, why);
		if (next == kit::FrameReader::kBad)
			return kBroken;
		if (next == kit::FrameReader::kIncomplete)
			break;
		messages.push_back(std::move(message));
	}
	if (result == kClosed && fReader.HasPartial()) {
		*why = "a hang-up in the middle of a message";
		return kBroken;
	}
	return result;
}

status_t
Client::Queue(const BMessage& message, int descriptor)
{
	if (fOutputOffset > 1024 * 1024) {
		fOutput.erase(0, fOutputOffset);
		for (auto& outgoing : fOutgoing)
			outgoing.first -= fOutputOffset;
		fOutputOffset = 0;
	}
	size_t start = fOutput.size();
	status_t status = kit::AppendFrame(message, fOutput);
	if (status != B_OK) {
		if (descriptor >= 0)
			close(descriptor);
		return status;
	}
	if (descriptor >= 0)
		fOutgoing.emplace_back(start, descriptor);
	return fOutput.size() - fOutputOffset <= kMaxQueued ? B_OK : B_NO_MEMORY;
}

bool
Client::Flush()
{
	while (HasOutput()) {
		// A send ends where the next descriptor's frame begins, so that the
		// descriptor goes with that frame's first byte.
		int descriptor = -1;
		size_t end = fOutput.size();
		if (!fOutgoing.empty()) {
			if (fOutgoing.front().first == fOutputOffset) {
				descriptor = fOutgoing.front().second;
				if (fOutgoing.size() > 1)
					end = fOutgoing[1].first;
			} else
				end = fOutgoing.front().first;
		}
		ssize_t count = kit::SendWithDescriptor(fFd, fOutput.data() + fOutputOffset,
			end - fOutputOffset, descriptor, MSG_NOSIGNAL | MSG_DONTWAIT);
		if (count < 0) {
			if (errno == EINTR)
				continue;
			return errno == EAGAIN || errno == EWOULDBLOCK;
		}
		if (descriptor >= 0) {
			close(descriptor);
			fOutgoing.pop_front();
		}
		fOutputOffset += count;
	}
	fOutput.clear();
	fOutputOffset = 0;
	return true;
}
