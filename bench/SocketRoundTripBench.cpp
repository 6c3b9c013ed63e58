// Round trips over Unix stream sockets between two processes: a bare echo
// of a small framed message (the floor any message round trip stands on)
// and, in the same run, a request to a desktop server through the client
// link. Median and 99th percentile of each.

#include <Message.h>

#include "BenchServer.h"
#include "EchoBaseline.h"

#include <MessageFrame.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

#include <stdio.h>

#include <string>
#include <vector>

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

	bench::PrintBareEcho(frame, kWarmUp, kRoundTrips);

	bench::BenchServer server;
	if (!server.Start() || kit::ServerLink::Default().Connect() != B_OK)
		return 1;

	// A look-up that finds nothing: the server's cheapest full answer.
	BMessage find(kit::protocol::kFindThread);
	find.AddString(kit::protocol::kFieldName, "Load Theme");
	std::vector<double> requests = ServerRequests(find);
	if (requests.size() == (size_t)kRoundTrips)
		bench::PrintRoundTrips("thread-name look-up through the server link", requests);
	else
		fprintf(stderr, "the server stopped answering\n");
	return 0;
}
