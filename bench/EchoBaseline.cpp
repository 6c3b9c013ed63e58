/*
 * Measures how long a block of bytes takes to a forked child and back over a Unix socket pair,
 * with no message handling in between. The parent sends the frame and waits for all of it to
 * return before the next trip, so one frame is under way at a time.
 */
#include "EchoBaseline.h"

#include <stdio.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

namespace bench {

namespace {

// A stream socket may move only part of the data, so this repeats `move` until all of it is
// through. False on an error or when the other end has closed.
bool
Exactly(ssize_t (*move)(int, void*, size_t, int), int fd, char* data, size_t size)
{
	size_t done = 0;
	while (done < size) {
		ssize_t count = move(fd, data + done, size - done, 0);
		if (count <= 0)
			return false;
		done += count;
	}
	return true;
}

ssize_t
Receive(int fd, void* data, size_t size, int flags)
{
	return recv(fd, data, size, flags);
}

ssize_t
Send(int fd, void* data, size_t size, int flags)
{
	// With MSG_NOSIGNAL a closed peer gives an error here instead of a SIGPIPE that would end the
	// process.
	return send(fd, data, size, flags | MSG_NOSIGNAL);
}

}	// namespace

double
NowMicroseconds()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

void
PrintRoundTrips(const char* what, std::vector<double>& times)
{
	// For 20,000 trips the 99th percentile is index 19,800.
	std::sort(times.begin(), times.end());
	printf("%-44s median %6.1f us, 99th percentile %6.1f us (%zu round trips)\n", what,
		times[times.size() / 2], times[times.size() * 99 / 100], times.size());
}

std::vector<double>
BareEcho(const std::string& frame, int warmUp, int roundTrips)
{
	int pair[2];
	socketpair(AF_UNIX, SOCK_STREAM, 0, pair);
	pid_t child = fork();
	if (child == 0) {
		// If the child kept this end open, its own recv() would never see the parent's close.
		close(pair[0]);
		std::string buffer(frame.size(), '\0');
		while (Exactly(Receive, pair[1], buffer.data(), buffer.size())
			&& Exactly(Send, pair[1], buffer.data(), buffer.size()))
			;
		_exit(0);
	}
	close(pair[1]);
	std::string buffer = frame;
	std::vector<double> times;
	for (int i = 0; i < warmUp + roundTrips; i++) {
		double start = NowMicroseconds();
		Exactly(Send, pair[0], buffer.data(), buffer.size());
		Exactly(Receive, pair[0], buffer.data(), buffer.size());
		if (i >= warmUp)
			times.push_back(NowMicroseconds() - start);
	}
	// Closing ends the child's loop, so it must come before the wait.
	close(pair[0]);
	waitpid(child, NULL, 0);
	return times;
}

void
PrintBareEcho(const std::string& frame, int warmUp, int roundTrips)
{
	std::vector<double> echo = BareEcho(frame, warmUp, roundTrips);
	char what[64];
	snprintf(what, sizeof(what), "bare echo of a %zu-byte frame", frame.size());
	PrintRoundTrips(what, echo);
}

}	// namespace bench
