// Round trips over Unix stream sockets between two processes: a bare echo
// of a small framed message (the floor any message round trip stands on)
// and, in the same run, a request to a desktop server through the client
// link. Median and 99th percentile of each.

#include <Message.h>

#include <DesktopSocket.h>
#include <MessageFrame.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const int kRoundTrips = 20000;
const int kWarmUp = 1000;

double
NowMicroseconds()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

void
Print(const char* what, std::vector<double>& times)
{
	std::sort(times.begin(), times.end());
	printf("%-44s median %6.1f us, 99th percentile %6.1f us (%zu round trips)\n", what,
		times[times.size() / 2], times[times.size() * 99 / 100], times.size());
}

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
	return send(fd, data, size, flags | MSG_NOSIGNAL);
}

std::vector<double>
BareEcho(const std::string& frame)
{
	int pair[2];
	socketpair(AF_UNIX, SOCK_STREAM, 0, pair);
	pid_t child = fork();
	if (child == 0) {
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
	for (int i = 0; i < kWarmUp + kRoundTrips; i++) {
		double start = NowMicroseconds();
		Exactly(Send, pair[0], buffer.data(), buffer.size());
		Exactly(Receive, pair[0], buffer.data(), buffer.size());
		if (i >= kWarmUp)
			times.push_back(NowMicroseconds() - start);
	}
	close(pair[0]);
	waitpid(child, NULL, 0);
	return times;
}

std::vector<double>
ServerRequests(const BMessage& request)
{
	kit::ServerLink& link = kit::ServerLink::Default();
	std::vector<double> times;
	BMessage reply;
	for (int i = 0; i < kWarmUp + kRoundTrips; i++) {
		double start = NowMicroseconds();
		status_t status = link.Request(request, &reply);
		if (status != B_OK && status != B_NAME_NOT_FOUND)
			break;
		if (i >= kWarmUp)
			times.push_back(NowMicroseconds() - start);
	}
	return times;
}

}	// namespace

int
main()
{
	// A message of the size of a small application message.
	BMessage message('abcd');
	message.AddString("text", "a message between two applications");
	message.AddInt32("index", 7);
	message.AddInt64(kit::protocol::kFieldSerial, 1);
	std::string frame;
	kit::AppendFrame(message, frame);

	std::vector<double> echo = BareEcho(frame);
	char what[64];
	snprintf(what, sizeof(what), "bare echo of a %zu-byte frame", frame.size());
	Print(what, echo);

	std::string root = (std::filesystem::temp_directory_path() / "dravell-bench-XXXXXX");
	if (mkdtemp(root.data()) == NULL)
		return 1;
	setenv("BOOT_ROOT", root.c_str(), 1);
	std::string server = std::filesystem::canonical("/proc/self/exe").parent_path()
		.parent_path().string() + "/bin/desktop_server";
	char* argv[] = { server.data(), NULL };
	pid_t pid;
	if (posix_spawn(&pid, argv[0], NULL, NULL, argv, environ) != 0)
		return 1;
	while (kit::ServerLink::Default().Connect() != B_OK)
		usleep(100);

	// A look-up that finds nothing: the server's cheapest full answer.
	BMessage find(kit::protocol::kFindThread);
	find.AddString(kit::protocol::kFieldName, "Load Theme");
	std::vector<double> requests = ServerRequests(find);
	if (requests.size() == (size_t)kRoundTrips)
		Print("thread-name look-up through the server link", requests);
	else
		fprintf(stderr, "the server stopped answering\n");

	kill(pid, SIGTERM);
	waitpid(pid, NULL, 0);
	std::filesystem::remove_all(root);
	return 0;
}
