// The server's window requests from a client that sends anything: a stream
// of framed messages (the window section's codes with any fields) handled
// as the server does, with buffers of any size offered, then composed.
// Never a crash, a read outside a buffer, or a window the client may not
// touch changed.

#include <Message.h>

#include <MessageFrame.h>
#include <ServerProtocol.h>

#include "compositor/WindowProtocol.h"
#include "output/headless/HeadlessOutput.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "FuzzText.h"

#include <string>

using namespace kit::protocol;

namespace {

// Sealed shared memory of some size, as a client would send.
int
Buffer(size_t size)
{
	int fd = memfd_create("fuzz", MFD_CLOEXEC | MFD_ALLOW_SEALING);
	if (fd >= 0 && (ftruncate(fd, size) != 0 || fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK) != 0)) {
		close(fd);
		return -1;
	}
	return fd;
}

}	// namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 2)
		return 0;
	// The first byte picks the size of the buffers offered.
	size_t bufferSize = (size_t)data[0] * 1024;
	data++;
	size--;

	WindowProtocol windows(160, 120, WindowProtocol::Host{
		[](int, const BMessage&) {},
		[](int, const BMessage&, int descriptor) { close(descriptor); },
		[bufferSize](int) { return Buffer(bufferSize); },
		[](int) { return std::string("application/x-vnd.fuzz"); } });
	std::unique_ptr<OutputBackend> output = CreateHeadlessOutput();

	kit::FrameReader reader;
	reader.Append((const char*)data, size);
	BMessage message;
	int turn = 0;
	while (reader.Next(&message, NULL) == kit::FrameReader::kMessage) {
		// Two clients take turns, so that one meets the other's windows.
		int client = 1 + (turn++ % 2);
		BMessage reply(kReply);
		if (windows.Handles(message.what))
			windows.Handle(WindowProtocol::Caller{ client, client }, message, reply);
		windows.EndTurn(*output);
	}
	for (ServerWindow* window : windows.Windows().Stack().All())
		FUZZ_CHECK(window->Client() == 1 || window->Client() == 2);
	windows.ClientGone(1);
	windows.ClientGone(2);
	FUZZ_CHECK(windows.Windows().Stack().IsEmpty());
	windows.EndTurn(*output);
	return 0;
}
