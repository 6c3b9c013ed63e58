// Messages of the app kit: a synchronous round trip between two
// applications through a desktop server (median and 99th percentile),
// beside the bare Unix-socket echo of the same message, and the cost of
// posting 100,000 messages to a looper of this process.

#include <Application.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <Roster.h>

#include "EchoBaseline.h"

#include <DesktopSocket.h>
#include <MessageFrame.h>

#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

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

pid_t
StartServer()
{
	std::string server = std::filesystem::canonical("/proc/self/exe").parent_path()
		.parent_path().string() + "/bin/desktop_server";
	char* argv[] = { server.data(), NULL };
	pid_t pid;
	if (posix_spawn(&pid, argv[0], NULL, NULL, argv, environ) != 0)
		return -1;
	// Waits for its socket without opening the link: this process forks
	// the other application later, and must not have threads by then.
	for (int attempt = 0; attempt < 5000; attempt++) {
		int fd = kit::ConnectUnixSocket(kit::DesktopSocketPath());
		if (fd >= 0) {
			close(fd);
			return pid;
		}
		usleep(1000);
	}
	kill(pid, SIGKILL);
	return -1;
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
	std::vector<double> echo = bench::BareEcho(frame, kWarmUp, kRoundTrips);
	char what[64];
	snprintf(what, sizeof(what), "bare echo of a %zu-byte frame", frame.size());
	bench::PrintRoundTrips(what, echo);

	std::string root = (std::filesystem::temp_directory_path() / "dravell-bench-XXXXXX");
	if (mkdtemp(root.data()) == NULL)
		return 1;
	setenv("BOOT_ROOT", root.c_str(), 1);
	pid_t server = StartServer();
	if (server < 0) {
		fprintf(stderr, "no desktop server\n");
		return 1;
	}
	ApplicationRoundTrips();
	kill(server, SIGTERM);
	waitpid(server, NULL, 0);
	std::filesystem::remove_all(root);

	LocalRoundTrips();
	Posting();
	return 0;
}
