#include "Client.h"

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
		char control[CMSG_SPACE(sizeof(int) * 4)];
		iovec vector = { buffer, sizeof(buffer) };
		msghdr header = {};
		header.msg_iov = &vector;
		header.msg_iovlen = 1;
		header.msg_control = control;
		header.msg_controllen = sizeof(control);
		ssize_t count = recvmsg(fFd, &header, MSG_CMSG_CLOEXEC);
		if (count < 0)
			header.msg_controllen = 0;
		for (cmsghdr* part = CMSG_FIRSTHDR(&header); part != NULL;
				part = CMSG_NXTHDR(&header, part)) {
			if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_RIGHTS)
				continue;
			size_t descriptors = (part->cmsg_len - CMSG_LEN(0)) / sizeof(int);
			for (size_t i = 0; i < descriptors; i++) {
				int fd;
				memcpy(&fd, CMSG_DATA(part) + i * sizeof(int), sizeof(int));
				fDescriptors.push_back(fd);
			}
		}
		if (fDescriptors.size() > kMaxDescriptors) {
			*why = "descriptors piling up untaken";
			return kBroken;
		}
		if ((header.msg_flags & MSG_CTRUNC) != 0) {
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
Client::Queue(const BMessage& message)
{
	if (fOutputOffset > 1024 * 1024) {
		fOutput.erase(0, fOutputOffset);
		fOutputOffset = 0;
	}
	status_t status = kit::AppendFrame(message, fOutput);
	if (status != B_OK)
		return status;
	return fOutput.size() - fOutputOffset <= kMaxQueued ? B_OK : B_NO_MEMORY;
}

bool
Client::Flush()
{
	while (HasOutput()) {
		ssize_t count = send(fFd, fOutput.data() + fOutputOffset, fOutput.size() - fOutputOffset,
			MSG_NOSIGNAL | MSG_DONTWAIT);
		if (count < 0) {
			if (errno == EINTR)
				continue;
			return errno == EAGAIN || errno == EWOULDBLOCK;
		}
		fOutputOffset += count;
	}
	fOutput.clear();
	fOutputOffset = 0;
	return true;
}
