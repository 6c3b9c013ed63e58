// The SDL output: what its window shows is the composed screen, its
// devices reach the input, and under an X server (Xvfb, when installed) the
// host window of a running desktop server holds the same pixels as the
// server's own screenshot.

#include <ServerLink.h>
#include <ServerProtocol.h>

#include <SDL.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../../ScreenState.h"
#include "../../output/sdl/SdlOutput.h"
#include "../Compositor.h"
#include "../ServerWindow.h"
#include "../WindowStack.h"
#include "DesktopServerProcess.h"
#include "SharedPixels.h"
#include "TempBootRoot.h"
#include "WindowClient.h"
#include "XWindowPixels.h"

using namespace kit::protocol;

namespace {

// A scene of a desktop and one window with a tab, on a small screen.
struct Scene {
	// Composes once, at the end, when the window, the colours and the cursor are all in place. A
	// test can then read the finished picture from the compositor.
	Scene(int32 width, int32 height)
		:
		compositor(width, height),
		pixels(120, 80, 0x4080c0)
	{
		look.desktopColor = make_color(30, 60, 90);
		look.decor = &Decor::ForNumber(0);
		look.colors = { make_color(255, 203, 0), make_color(0, 0, 0), make_color(128, 128, 128),
			make_color(216, 216, 216), make_color(235, 235, 235), make_color(152, 152, 152) };
		auto window = std::make_unique<ServerWindow>(1, 1, 1, 0);
		window->SetFrame(BRect(40, 50, 159, 129));
		window->SetHidden(false);
		std::unique_ptr<WindowBuffer> buffer;
		// 120 pixels of 4 bytes make the 480 bytes of a row. The size matches the frame, 40 to 159
		// by 50 to 129 inclusive, so the content is shown unscaled.
		WindowBuffer::Map(pixels.Duplicate(), 120, 80, 480, &buffer);
		window->SetBuffer(std::move(buffer));
		// Has to come before the window is moved into the stack, after which this pointer is
		// empty.
		window->UpdateLayout(*look.decor);
		// The identifier given to the window above, so that it is drawn as the active one.
		look.activeWindow = 1;
		stack.Add(std::move(window));
		compositor.SetCursor(200, 100, NULL);
		compositor.Compose(stack.Visible(0), look, NULL);
	}

	Compositor compositor;
	WindowStack stack;
	SceneLook look;
	SharedPixels pixels;
};

class SdlOutputTest : public testing::Test {
protected:
	void SetUp() override
	{
		const char* driver = getenv("SDL_VIDEODRIVER");
		// Copied, because the text getenv points to may not outlast the setenv below.
		fOldDriver = driver != NULL ? driver : "";
		// SDL picks its video driver when video is initialised, so this must be set before a test
		// opens an output. The offscreen driver needs no display.
		setenv("SDL_VIDEODRIVER", "offscreen", 1);
	}

	void TearDown() override
	{
		// An empty string stands for "was not set", so the variable is removed again and not left
		// empty.
		if (fOldDriver.empty())
			unsetenv("SDL_VIDEODRIVER");
		else
			setenv("SDL_VIDEODRIVER", fOldDriver.c_str(), 1);
	}

	std::string fOldDriver;
};

TEST_F(SdlOutputTest, ShowsTheComposedScreen)
{
	Scene scene(320, 240);
	SdlOutput output;
	ASSERT_EQ(output.Open(ScreenState(BRect(0, 0, 319, 239))), B_OK);
	output.Present(scene.compositor.Display(), PixelRegion(scene.compositor.Bounds()));

	int32 width;
	int32 height;
	output.GetWindowSize(&width, &height);
	ASSERT_EQ(width, 320);
	ASSERT_EQ(height, 240);
	std::vector<uint32> shown;
	ASSERT_EQ(output.ReadShown(&shown), B_OK);
	std::vector<uint32> composed(320 * 240);
	scene.compositor.CopyPixels(scene.compositor.Bounds(), true, composed.data(), 320 * 4);
	// Differences are counted, so that a wrong picture gives one failure and not thousands. The
	// top byte holds no colour and is masked off.
	int32 different = 0;
	for (size_t i = 0; i < composed.size(); i++)
		different += (shown[i] & 0xffffff) != (composed[i] & 0xffffff);
	EXPECT_EQ(different, 0);
	// The point 60, 60 lies in the window's content, so two equally blank pictures would not pass.
	EXPECT_EQ(shown[60 * 320 + 60] & 0xffffff, 0x4080c0u);
}

TEST_F(SdlOutputTest, HostDevicesReachTheInput)
{
	SdlOutput output;
	ASSERT_EQ(output.Open(ScreenState(BRect(0, 0, 319, 239))), B_OK);
	std::vector<std::string> seen;
	output.SetInput(OutputBackend::Input{
		[&](int32 x, int32 y, int32 buttons) {
			seen.push_back("mouse " + std::to_string(x) + " " + std::to_string(y) + " "
				+ std::to_string(buttons));
		},
		[&](float dx, float dy) {
			seen.push_back("wheel " + std::to_string((int)dx) + " " + std::to_string((int)dy));
		},
		[&](int32 key, const std::string& bytes, int32 modifiers, bool down) {
			seen.push_back("key " + std::to_string(key) + " " + bytes + (down ? " down" : " up"));
		} });
	// Handles whatever opening the window has queued, and the clear below drops it. Only the
	// events pushed by the test are then compared.
	output.HandleEvents();
	seen.clear();

	SDL_Event event = {};
	event.type = SDL_MOUSEMOTION;
	event.motion.x = 50;
	event.motion.y = 60;
	SDL_PushEvent(&event);
	// SDL_Event is a union, so it is zeroed before each change of type to keep old fields from
	// showing through.
	event = {};
	event.type = SDL_MOUSEBUTTONDOWN;
	event.button.button = SDL_BUTTON_RIGHT;
	event.button.x = 50;
	event.button.y = 60;
	SDL_PushEvent(&event);
	event = {};
	event.type = SDL_MOUSEWHEEL;
	event.wheel.y = 1;
	SDL_PushEvent(&event);
	event = {};
	event.type = SDL_KEYDOWN;
	event.key.keysym.scancode = SDL_SCANCODE_RETURN;
	SDL_PushEvent(&event);
	// Return is reported from its key press alone, with a line feed as its bytes. A letter is
	// reported once for the key press and the text input together: key 60 with the "a" from the
	// text.
	event.key.keysym.scancode = SDL_SCANCODE_A;
	SDL_PushEvent(&event);
	event = {};
	event.type = SDL_TEXTINPUT;
	strcpy(event.text.text, "a");
	SDL_PushEvent(&event);
	output.HandleEvents();

	// The secondary button arrives as 2, and the wheel's direction is reversed: SDL's 1 becomes
	// -1.
	std::vector<std::string> expected = { "mouse 50 60 0", "mouse 50 60 2", "wheel 0 -1",
		"key 71 \n down", "key 60 a down" };
	EXPECT_EQ(seen, expected);
}

// An X server of its own for one test, or none when Xvfb is not installed.
class Xvfb {
public:
	// Lets the server choose a free display number and report it through a pipe; reading it also
	// waits until the server is up. If any step fails, Display() stays empty.
	Xvfb()
		:
		fPid(-1),
		fNumber(-1)
	{
		if (access("/usr/bin/Xvfb", X_OK) != 0)
			return;
		int numbers[2];
		if (pipe(numbers) != 0)
			return;
		fPid = fork();
		if (fPid == 0) {
			// The child keeps only the writing end, which stays open across execl and whose number
			// goes on the command line.
			close(numbers[0]);
			std::string fd = std::to_string(numbers[1]);
			execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
				"1280x1024x24", "-nolisten", "tcp", (char*)NULL);
			// Reached only if execl failed. Leaves without the exit handlers of the test program,
			// of which this child is a copy.
			_exit(127);
		}
		// With this end still open here, the read below would never see the end of the pipe if the
		// child died without writing.
		close(numbers[1]);
		// The number ends with a line feed; the pipe stays open while the
		// server runs, since it writes the line feed apart.
		fNumber = numbers[0];
		std::string text;
		char c;
		while (read(fNumber, &c, 1) == 1 && c != '\n')
			text += c;
		if (!text.empty())
			fDisplay = ":" + text;
	}

	~Xvfb()
	{
		// The check matters: kill with -1 would signal every process it may reach. Waiting
		// afterwards leaves no zombie behind.
		if (fPid > 0) {
			kill(fPid, SIGTERM);
			waitpid(fPid, NULL, 0);
		}
		if (fNumber >= 0)
			close(fNumber);
	}

	const std::string& Display() const { return fDisplay; }

private:
	pid_t fPid;
	int fNumber;
	std::string fDisplay;
};

TEST(SdlOutputUnderX, HostWindowShowsWhatTheServerComposes)
{
	// Declared first and so destroyed last, after the server that draws on it.
	Xvfb xvfb;
	if (xvfb.Display().empty())
		GTEST_SKIP() << "no Xvfb";
	const char* oldDisplay = getenv("DISPLAY");
	std::string savedDisplay = oldDisplay != NULL ? oldDisplay : "";
	const char* oldDriver = getenv("SDL_VIDEODRIVER");
	std::string savedDriver = oldDriver != NULL ? oldDriver : "";
	// Both variables are settled before the server is started, so that it can inherit them. A
	// driver chosen outside would keep SDL away from X.
	setenv("DISPLAY", xvfb.Display().c_str(), 1);
	unsetenv("SDL_VIDEODRIVER");

	TempBootRoot root;
	DesktopServerProcess server({ "--output", "sdl" });
	ASSERT_TRUE(server.Start()) << server.Log();
	{
		WindowClient client;
		WindowClient::WindowSetup setup;
		setup.frame = BRect(200, 150, 599, 449);
		setup.color = 0x20a040;
		setup.title = "Compared";
		ASSERT_GT(client.CreateWindow(setup), 0);
		BMessage mouse(kInjectMouse);
		// The point 700, 500 is outside the window, so the cursor is compared over plain desktop.
		mouse.AddPoint(kFieldWhere, BPoint(700, 500));
		mouse.AddInt32(kFieldButtons, 0);
		ASSERT_EQ(client.Request(mouse), B_OK);
		// The picture is asked for only once the server has settled, so that it holds the final
		// scene.
		BMessage idle(kWaitIdle);
		ASSERT_EQ(client.Request(idle), B_OK);

		BMessage picture(kGetScreenPicture);
		picture.AddBool(kFieldCursor, true);
		BMessage reply;
		ASSERT_EQ(client.Request(picture, &reply), B_OK);
		// Points into the reply, which must therefore live as long as the comparison.
		const uint32* bits;
		ssize_t size;
		ASSERT_EQ(reply.FindData(kFieldBits, B_RAW_TYPE, (const void**)&bits, &size), B_OK);
		ASSERT_EQ(size, 1024 * 768 * 4);

		// The host draws on its own time: look again until it has.
		int32 different = -1;
		for (int attempt = 0; attempt < 125 && different != 0; attempt++) {
			if (attempt > 0)
				usleep(40000);
			std::vector<uint32> shown = HostWindowPixels(xvfb.Display(), 1024, 768);
			if (shown.empty())
				continue;
			different = 0;
			for (size_t i = 0; i < shown.size(); i++)
				different += shown[i] != (bits[i] & 0xffffff);
		}
		EXPECT_EQ(different, 0) << server.Log();
	}
	server.Stop();

	// The environment is put back only after the server has stopped. The driver was removed above,
	// so it needs setting again only if it had a value.
	if (savedDisplay.empty())
		unsetenv("DISPLAY");
	else
		setenv("DISPLAY", savedDisplay.c_str(), 1);
	if (!savedDriver.empty())
		setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
}

}	// namespace
