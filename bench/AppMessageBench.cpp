// Messages of the app kit: a synchronous round trip between two
// applications through a desktop server (median and 99th percentile),
// beside the bare Unix-socket echo of the same message, and the cost of
// posting 100,000 messages to a looper of this process.

#include <Application.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <Roster.h>

#include "BenchServer.h"
#include "EchoBaseline.h"

#include <MessageFrame.h>

#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

const char* kEchoSignature = "application/x-vnd.Dravell-BenchEcho";
const int kRoundTrips = 20000;
const int kWarmUp = 1000;
const int kPosts = 100000;

// The other application: answers every message with a copy of it.
class EchoApp : public BApplication {
public:
	EchoApp() : BApplication(kEchoSignature) {}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'abcd') {
			BMessage reply(*message);
			message->SendReply(&reply);
			return;
		}
		BApplication::MessageReceived(message);
	}
};

class CountingLooper : public BLooper {
public:
	void MessageReceived(BMessage* message) override { fCount++; }
	std::atomic<int> fCount{0};
};

BMessage
SmallMessage()
{
	BMessage message('abcd');
	message.AddString("text", "a message between two applications");
	message.AddInt32("index", 7);
	return message;
}

void
ApplicationRoundTrips()
{
	pid_t echo = fork();
	if (echo == 0) {
		EchoApp app;
		app.Run();
		_exit(0);
	}
	while (!be_roster->IsRunning(kEchoSignature))
		usleep(1000);

	BMessenger messenger(kEchoSignature);
	BMessage message = SmallMessage();
	BMessage reply;
	std::vector<double> times;
	for (int i = 0; i < kWarmUp + kRoundTrips; i++) {
		double start = bench::NowMicroseconds();
		if (messenger.SendMessage(&message, &reply) != B_OK) {
			fprintf(stderr, "the other application stopped answering\n");
			break;
		}
		if (i >= kWarmUp)
			times.push_back(bench::NowMicroseconds() - start);
	}
	if (times.size() == (size_t)kRoundTrips)
		bench::PrintRoundTrips("message round trip between two applications", times);

	messenger.SendMessage(B_QUIT_REQUESTED);
	waitpid(echo, NULL, 0);
}

void
LocalRoundTrips()
{
	class Answering : public BLooper {
	public:
		void MessageReceived(BMessage* message) override { message->SendReply('back'); }
	};
	auto* looper = new Answering;
	looper->Run();
	BMessenger messenger(looper);
	BMessage message = SmallMessage();
	BMessage reply;
	std::vector<double> times;
	for (int i = 0; i < kWarmUp + kRoundTrips; i++) {
		double start = bench::NowMicroseconds();
		messenger.SendMessage(&message, &reply);
		if (i >= kWarmUp)
			times.push_back(bench::NowMicroseconds() - start);
	}
	bench::PrintRoundTrips("message round trip to a looper of this process", times);
	looper->Lock();
	looper->Quit();
}

void
Posting()
{
	auto* looper = new CountingLooper;
	looper->Run();
	BMessage message = SmallMessage();
	double start = bench::NowMicroseconds();
	for (int i = 0; i < kPosts; i++)
		looper->PostMessage(&message);
	double posted = bench::NowMicroseconds();
	while (looper->fCount < kPosts)
		usleep(100);
	double handled = bench::NowMicroseconds();
	printf("%d PostMessage calls to a looper: %.0f ns per call, all handled after %.0f ns "
		"per message\n", kPosts, (posted - start) * 1000 / kPosts,
		(handled - start) * 1000 / kPosts);
	looper->Lock();
	looper->Quit();
}

}	// namespace

int
main()
{
	BMessage message = SmallMessage();
	std::string frame;
	kit::AppendFrame(message, frame);
	bench::PrintBareEcho(frame, kWarmUp, kRoundTrips);

	{
		// The server comes up without the link opened: this process forks
		// the other application, and must not have threads by then.
		bench::BenchServer server;
		if (!server.Start())
			return 1;
		ApplicationRoundTrips();
	}

	LocalRoundTrips();
	Posting();
	return 0;
}
