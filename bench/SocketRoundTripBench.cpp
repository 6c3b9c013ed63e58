// Round trips over Unix stream sockets between two processes: a bare echo
// of a small framed message (the floor any message round trip stands on)
// and, in the same run, a request to a desktop server through the client
// link. Median and 99th percentile of each.

#include <Message.h>

#include "EchoBaseline.h"

#include <DesktopSocket.h>
#include <MessageFrame.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const int kRoundTrips = 20000;
const int kWarmUp = 1000;

std::vector<double>
ServerRequests(const BMessage& request)
{
	kit::ServerLink& link = kit::ServerLink::Default();
	std::vector<double> times;
	BMessage reply;
	for (int i = 0; i < kWarmUp + kRoundTrips; i++) {
		double start = bench::NowMicroseconds();
		status_t status = link.Request(request, &reply);
		if (status != B_OK && status != B_NAME_NOT_FOUND)
			break;
		if (i >= kWarmUp)
			times.push_back(bench::NowMicroseconds() - start);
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

	std::vector<double> echo = bench::BareEcho(frame, kWarmUp, kRoundTrips);
	char what[64];
	snprintf(what, sizeof(what), "bare echo of a %zu-byte frame", frame.size());
	bench::PrintRoundTrips(what, echo);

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
		bench::PrintRoundTrips("thread-name look-up through the server link", requests);
	else
		fprintf(stderr, "the server stopped answering\n");

	kill(pid, SIGTERM);
	waitpid(pid, NULL, 0);
	std::filesystem::remove_all(root);
	return 0;
}
