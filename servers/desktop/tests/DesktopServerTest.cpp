/*
 * Tests the desktop server from outside, through its command line, its socket and its log. Most
 * tests ask through Ask() or Screen(), which share the process's default ServerLink; the tests of
 * broken and closing connections open a socket of their own and write raw frames. Each test starts
 * with the fixture's server running, and those that need another server or none stop it first.
 * After provoking a refusal or a dropped client, a test asks for the screen again to show that the
 * server still serves others.
 */
#include "DesktopTest.h"

#include <Rect.h>

#include <BootRoot.h>
#include <DesktopSocket.h>
#include <MessageFrame.h>
#include <ServerLink.h>
#include <ServerProtocol.h>

#include "RunProgram.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

using namespace kit::protocol;

namespace {

// Counts lines, not occurrences: a line that holds `part` twice counts once. Used on the server's
// log, where one event is expected to give one line.
int
LinesHolding(const std::string& text, const std::string& part)
{
	std::istringstream lines(text);
	std::string line;
	int count = 0;
	while (std::getline(lines, line))
		count += line.find(part) != std::string::npos;
	return count;
}

// Packs a colour as 0xRRGGBB and leaves out alpha, so { 255, 203, 0 } becomes 0xffcb00 and can be
// compared with the table of defaults.
uint32
Hex(rgb_color color)
{
	return (uint32)color.red << 16 | color.green << 8 | color.blue;
}

// The bytes of a message as they go over the socket, length first, so that a test can write them
// itself or cut them short.
std::string
Frame(const BMessage& message)
{
	std::string frame;
	kit::AppendFrame(message, frame);
	return frame;
}

}	// namespace

// TEST_F names the suite after its first argument, so the typedef gives these tests their own
// suite name on the shared fixture.
typedef DesktopTest DesktopServerTest;

TEST_F(DesktopServerTest, StartsWithTheDefaultScreen)
{
	BMessage screen = Screen();
	BRect frame = screen.GetRect(kFieldScreen, BRect());
	EXPECT_EQ(BRect(0, 0, 1023, 767), frame);
	EXPECT_EQ(4, screen.GetInt32(kFieldWorkspaces, -1));
	EXPECT_EQ(0, screen.GetInt32(kFieldCurrent, -1));
	int32 colors = 0;
	// Only the number of values under the field is wanted: one desktop colour for each of the four
	// workspaces.
	screen.GetInfo(kFieldDesktopColor, NULL, &colors);
	EXPECT_EQ(4, colors);

	const std::pair<const char*, uint32> defaults[] = {
		{ "activetab", 0xffcb00 }, { "activetitle", 0x000000 }, { "inactivetitle", 0x808080 },
		{ "activeborder", 0xd8d8d8 }, { "inactiveborder", 0xebebeb }, { "frame", 0x989898 },
	};
	for (const auto& entry : defaults) {
		rgb_color color;
		ASSERT_EQ(B_OK, screen.FindColor(entry.first, &color)) << entry.first;
		EXPECT_EQ(entry.second, Hex(color)) << entry.first;
	}
	EXPECT_EQ(0, screen.GetInt32(kFieldDecor, -1));
}

TEST_F(DesktopServerTest, OptionsSetTheScreenSizeAndWorkspaceCount)
{
	// Two servers cannot share a boot root, so the fixture's has to go before one with other
	// options starts.
	fServer.Stop();
	DesktopServerProcess server({ "--screen", "800x600", "--workspaces", "2" });
	ASSERT_TRUE(server.Start()) << server.Log();
	BMessage screen = Screen();
	EXPECT_EQ(BRect(0, 0, 799, 599), screen.GetRect(kFieldScreen, BRect()));
	EXPECT_EQ(2, screen.GetInt32(kFieldWorkspaces, -1));

	// `server` still runs here. Exit code 2 with the usage text, not the 1 of a second server,
	// shows that the bad option itself was the reason.
	RunResult bad = RunProgram({ Program("bin/desktop_server"), "--screen", "800by600" });
	EXPECT_EQ(2, bad.exitCode);
	EXPECT_NE(std::string::npos, bad.errors.find("usage:"));
}

TEST_F(DesktopServerTest, OneServerPerBootRoot)
{
	RunResult second = RunProgram({ Program("bin/desktop_server") });
	EXPECT_EQ(1, second.exitCode);
	EXPECT_NE(std::string::npos, second.errors.find("another desktop server serves"))
		<< second.errors;
	// The failed start must not have disturbed the first server or its socket.
	status_t status;
	Ask(BMessage(kGetScreen), &status);
	EXPECT_EQ(B_OK, status);
}

TEST_F(DesktopServerTest, ServesABootRootWhosePathIsTooLongForASocketAddress)
{
	fServer.Stop();
	// The two directories add 2 * (1 + 60) = 122 characters, which alone exceeds the 108 bytes
	// Linux has for a path in a Unix socket address.
	std::string deep = fRoot.Host() + "/" + std::string(60, 'a') + "/" + std::string(60, 'b');
	std::filesystem::create_directories(deep);
	// Must be set before the server starts, so that the server and this process's link both work
	// with the deep root. The assertion below makes sure the path really is over the limit.
	setenv("BOOT_ROOT", deep.c_str(), 1);
	ASSERT_GT(kit::DesktopSocketPath().size(), 108u);

	DesktopServerProcess server;
	ASSERT_TRUE(server.Start()) << server.Log();
	status_t status;
	BMessage screen = Ask(BMessage(kGetScreen), &status);
	EXPECT_EQ(B_OK, status);
	EXPECT_EQ(4, screen.GetInt32(kFieldWorkspaces, -1));
	EXPECT_TRUE(std::filesystem::exists(deep + "/var/desktop.sock"));
}

// Both ways of sending must report the missing server as an error, not wait for one to appear.
TEST_F(DesktopServerTest, WithoutServerRequestsFailAtOnce)
{
	fServer.Stop();
	kit::ServerLink& link = kit::ServerLink::Default();
	EXPECT_EQ(B_NO_INIT, link.Request(BMessage(kGetScreen), NULL));
	EXPECT_EQ(B_NO_INIT, link.Send(BMessage(kGetScreen)));
	EXPECT_FALSE(link.IsConnected());
}

TEST_F(DesktopServerTest, ConnectsAgainAfterTheServerRestarted)
{
	kit::ServerLink& link = kit::ServerLink::Default();
	// Makes sure the link is connected first; otherwise the wait for the lost connection below
	// would succeed without proving anything.
	ASSERT_EQ(B_OK, link.Request(BMessage(kGetScreen), NULL));
	fServer.Stop();
	// The link learns of the hang-up in its own time. The request after the restart then has to
	// open a new connection on the same link object.
	EXPECT_TRUE(WaitFor([&] { return !link.IsConnected(); }));
	ASSERT_TRUE(fServer.Start());
	EXPECT_EQ(B_OK, link.Request(BMessage(kGetScreen), NULL));
}

TEST_F(DesktopServerTest, ClientsOfAnotherUserAreRefused)
{
	if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0)
		GTEST_SKIP() << "needs root and setpriv to run a client as another user";
	// Let the other user reach the socket at all.
	std::filesystem::permissions(fRoot.Host(), std::filesystem::perms(0755));
	// With the directories and the socket open to everybody, a refusal can only come from the
	// server's own check of the user, not from file permissions.
	std::filesystem::permissions(fRoot.HostPath("/boot/var"), std::filesystem::perms(0755));
	std::filesystem::permissions(kit::DesktopSocketPath(), std::filesystem::perms(0777));

	RunResult result = RunProgram({ "/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
		"--clear-groups", Program("bin/desktopctl"), "state" });
	EXPECT_EQ(1, result.exitCode) << result.errors;
	EXPECT_TRUE(result.output.empty());
	EXPECT_EQ(1, LinesHolding(fServer.Log(), "refused a client of another user (uid 65534)"))
		<< fServer.Log();
	status_t status;
	Ask(BMessage(kGetScreen), &status);
	EXPECT_EQ(B_OK, status);
}

// An unknown code must still get a reply, so that the caller sees an error and keeps its
// connection.
TEST_F(DesktopServerTest, UnknownRequestsAreAnsweredAsNotSupported)
{
	status_t status;
	Ask(BMessage('none'), &status);
	EXPECT_EQ(B_NOT_SUPPORTED, status);
}

// Sends broken byte streams, one connection per case, and expects the server to log and drop
// exactly that client. A frame is a four-byte length, low byte first, then that many bytes of
// data: "\x08\0\0\0" announces the 8 bytes of "garbage!". The strings with zero bytes give
// std::string an explicit size, as it would otherwise stop at the first zero.
TEST_F(DesktopServerTest, BadInputDropsOnlyThatClient)
{
	BMessage request(kGetScreen);
	request.AddInt64(kFieldSerial, 1);
	std::string good = Frame(request);

	struct Case {
		const char* name;
		std::string bytes;
		bool hangUp;	// the client leaves after sending
		const char* logged;
	};
	const Case cases[] = {
		{ "zero length", std::string(4, '\0'), false, "bad message length 0" },
		{ "huge length", "\xff\xff\xff\x7f", false, "bad message length" },
		{ "garbage data", std::string("\x08\0\0\0", 4) + "garbage!", false, "does not unflatten" },
		{ "a good message, then garbage", good + std::string("\x04\0\0\0", 4) + "junk", false,
			"does not unflatten" },
		{ "half a message", good.substr(0, good.size() / 2), true, "middle of a message" },
		{ "half a length", good.substr(0, 2), true, "middle of a message" },
	};

	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// The log grows over all cases, so each one compares with the count before it.
		int before = LinesHolding(fServer.Log(), "dropped client");

		int fd = kit::ConnectUnixSocket(kit::DesktopSocketPath());
		ASSERT_GE(fd, 0);
		ASSERT_EQ((ssize_t)c.bytes.size(), write(fd, c.bytes.data(), c.bytes.size()));
		if (c.hangUp)
			close(fd);
		else {
			// The server ends the connection: whatever it answered first,
			// the stream then ends.
			char buffer[4096];
			// Returns only when the server has closed the connection or it failed; a server that
			// kept the client would leave the test waiting here.
			while (read(fd, buffer, sizeof(buffer)) > 0)
				;
			close(fd);
		}

		EXPECT_TRUE(WaitFor([&] {
			return LinesHolding(fServer.Log(), "dropped client") > before;
		}));
		std::string log = fServer.Log();
		EXPECT_EQ(before + 1, LinesHolding(log, "dropped client")) << log;
		// Looks only at the log from the last drop on, because several cases expect the same words
		// and an earlier case's line must not count.
		EXPECT_EQ(1, LinesHolding(log.substr(log.rfind("dropped client")), c.logged)) << log;

		status_t status;
		BMessage screen = Ask(BMessage(kGetScreen), &status);
		EXPECT_EQ(B_OK, status);
		EXPECT_EQ(4, screen.GetInt32(kFieldWorkspaces, -1));
	}
}

TEST_F(DesktopServerTest, AClientThatHangsUpCleanlyIsNotLogged)
{
	int fd = kit::ConnectUnixSocket(kit::DesktopSocketPath());
	ASSERT_GE(fd, 0);
	BMessage request(kGetScreen);
	request.AddInt64(kFieldSerial, 7);
	std::string frame = Frame(request);
	ASSERT_EQ((ssize_t)frame.size(), write(fd, frame.data(), frame.size()));
	// Closes only the sending side: the server sees the end of the stream after a whole message,
	// while the reply can still be read.
	shutdown(fd, SHUT_WR);

	kit::FrameReader reader;
	char buffer[4096];
	ssize_t count;
	while ((count = read(fd, buffer, sizeof(buffer))) > 0)
		reader.Append(buffer, count);
	close(fd);
	BMessage reply;
	// The serial sent with the request comes back in the reply, which is how a reply is matched to
	// its request.
	ASSERT_EQ(kit::FrameReader::kMessage, reader.Next(&reply, NULL));
	EXPECT_EQ(kReply, reply.what);
	EXPECT_EQ(7, reply.GetInt64(kFieldSerial, -1));

	Ask(BMessage(kGetScreen));
	EXPECT_EQ(0, LinesHolding(fServer.Log(), "dropped client")) << fServer.Log();
}
