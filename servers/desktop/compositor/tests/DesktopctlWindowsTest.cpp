// desktopctl's window, input and screenshot commands against a headless
// server with a window client: what they print, write and deliver.

#include <AppDefs.h>

#include <ServerProtocol.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <png.h>

#include <stdio.h>

#include "DesktopServerProcess.h"
#include "RunProgram.h"
#include "TempBootRoot.h"
#include "WindowClient.h"

using namespace kit::protocol;
using json = nlohmann::json;

namespace {

// The arguments are taken by value because the program's path is put in front of them, which
// leaves the caller's list as it was.
RunResult
Desktopctl(std::vector<std::string> arguments)
{
	arguments.insert(arguments.begin(), BuildDir() + "/bin/desktopctl");
	return RunProgram(arguments);
}

// Width, height and 0xrrggbb pixels of an 8-bit RGB PNG file.
bool
ReadPng(const std::string& path, int32* width, int32* height, std::vector<uint32>* pixels)
{
	png_image image = {};
	// libpng's simplified reader wants the structure zeroed and its version set before the first
	// call.
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, path.c_str()))
		return false;
	// Bytes in the order B, G, R, A read as 0xaarrggbb in a little-endian uint32, so masking off
	// the top byte below leaves 0xrrggbb.
	image.format = PNG_FORMAT_BGRA;
	pixels->resize((size_t)image.width * image.height);
	// A row stride of 0 means rows without padding, which is why width * height elements are
	// enough. The caller's width and height are set only after this has succeeded.
	if (!png_image_finish_read(&image, NULL, pixels->data(), 0, NULL))
		return false;
	for (uint32& pixel : *pixels)
		pixel &= 0xffffff;
	*width = image.width;
	*height = image.height;
	return true;
}

class DesktopctlWindowsTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fServer.Start()) << fServer.Log();
		// Made here and not as a plain member, because members are constructed before SetUp has
		// started the server.
		fClientHolder = std::make_unique<WindowClient>();
		BMessage registration(kRegisterApp);
		registration.AddString(kFieldSignature, "application/x-vnd.test-windows");
		ASSERT_EQ(Client().Request(registration), B_OK);
		WindowClient::WindowSetup setup;
		// BRect edges are inclusive: this is 300 by 200 pixels with its top left at 100, 120. The
		// tests' click positions and pixel offsets depend on it.
		setup.frame = BRect(100, 120, 399, 319);
		setup.title = "Target";
		setup.color = 0x3050a0;
		fWindow = Client().CreateWindow(setup);
		ASSERT_GT(fWindow, 0);
		// Clears away what creating the window caused, so that a test sees only the events of its
		// own commands.
		Client().DropEvents();
	}

	WindowClient& Client() { return *fClientHolder; }

	// Destroyed in reverse order: the client goes first, then the server, and the boot root last.
	TempBootRoot fRoot;
	DesktopServerProcess fServer;
	std::unique_ptr<WindowClient> fClientHolder;
	int32 fWindow = -1;
};

TEST_F(DesktopctlWindowsTest, StateListsTheWindows)
{
	// A second window that differs from the fixture's in layer, workspaces and visibility. Being
	// hidden must not keep it out of the list.
	WindowClient::WindowSetup setup;
	setup.frame = BRect(10, 10, 59, 59);
	setup.title = "Menu";
	setup.look = kLookNone;
	setup.layer = kLayerMenu;
	setup.workspaces = kAllWorkspaces;
	setup.hidden = true;
	ASSERT_GT(Client().CreateWindow(setup), 0);

	RunResult result = Desktopctl({ "state" });
	ASSERT_EQ(result.exitCode, 0) << result.errors;
	json state = json::parse(result.output, nullptr, false);
	ASSERT_TRUE(state["windows"].is_array()) << result.output;
	ASSERT_EQ(state["windows"].size(), 2u);
	json target = state["windows"][0];
	EXPECT_EQ(target["app"], "application/x-vnd.test-windows");
	EXPECT_EQ(target["title"], "Target");
	EXPECT_EQ(target["frame"], json::array({ 100, 120, 399, 319 }));
	EXPECT_EQ(target["workspace"], 0);
	EXPECT_EQ(target["hidden"], false);
	EXPECT_EQ(target["layer"], "normal");
	EXPECT_EQ(target["active"], true);
	json menu = state["windows"][1];
	EXPECT_EQ(menu["layer"], "menu");
	EXPECT_EQ(menu["hidden"], true);
	EXPECT_EQ(menu["all_workspaces"], true);
}

TEST_F(DesktopctlWindowsTest, ScreenshotWritesThePicture)
{
	std::string path = fRoot.HostPath("shot.png");
	// Both rounds write to the same path, so the second also shows that an existing picture is
	// replaced.
	for (bool cursor : { false, true }) {
		// The pointer is put at 500, 400, outside the window, which ends at 399, 319. The pixel
		// there is therefore plain desktop unless the cursor is drawn over it.
		ASSERT_EQ(Desktopctl({ "move", "500", "400" }).exitCode, 0);
		std::vector<std::string> arguments = { "screenshot", path };
		if (cursor)
			arguments.push_back("--cursor");
		RunResult result = Desktopctl(arguments);
		ASSERT_EQ(result.exitCode, 0) << result.errors;
		int32 width;
		int32 height;
		std::vector<uint32> pixels;
		ASSERT_TRUE(ReadPng(path, &width, &height, &pixels));
		EXPECT_EQ(width, 1024);
		EXPECT_EQ(height, 768);
		// Pixels are found by row * 1024 + column. This one, at 200, 200, lies within the window
		// and must have its colour in both rounds.
		EXPECT_EQ(pixels[200 * 1024 + 200], 0x3050a0u);
		EXPECT_EQ(pixels[400 * 1024 + 500], cursor ? 0x000000u : 0x336698u);
	}
	EXPECT_NE(Desktopctl({ "screenshot", "/no/such/folder/shot.png" }).exitCode, 0);
}

TEST_F(DesktopctlWindowsTest, InputReachesTheWindow)
{
	// Each case names the event to wait for and the one field of it to compare. The default of -1
	// in the check makes a missing field fail.
	struct {
		std::vector<std::string> arguments;
		uint32 what;
		const char* field;
		int32 value;
	} cases[] = {
		{ { "click", "150", "150" }, B_MOUSE_DOWN, "clicks", 1 },
		{ { "click", "150", "150", "--secondary" }, B_MOUSE_DOWN, "buttons", 2 },
		{ { "key", "Return" }, B_KEY_DOWN, "key", 0x47 },
		{ { "key", "Escape" }, B_KEY_DOWN, "key", 0x01 },
		{ { "key", "q" }, B_KEY_DOWN, "key", 0x27 },
	};
	for (const auto& c : cases) {
		RunResult result = Desktopctl(c.arguments);
		ASSERT_EQ(result.exitCode, 0) << c.arguments[0] << result.errors;
		BMessage event;
		ASSERT_TRUE(Client().WaitForEvent(c.what, fWindow, &event)) << c.arguments[0];
		EXPECT_EQ(event.GetInt32(c.field, -1), c.value) << c.arguments[0];
	}
	// Left-over events of the single clicks must not be taken for the double click's first press.
	Client().DropEvents();

	// A double click: the second press counts two.
	ASSERT_EQ(Desktopctl({ "click", "160", "160", "--double" }).exitCode, 0);
	BMessage event;
	ASSERT_TRUE(Client().WaitForEvent(B_MOUSE_DOWN, fWindow, &event));
	EXPECT_EQ(event.GetInt32("clicks", 0), 1);
	ASSERT_TRUE(Client().WaitForEvent(B_MOUSE_DOWN, fWindow, &event));
	EXPECT_EQ(event.GetInt32("clicks", 0), 2);
	// Positions arrive relative to the window's content: 160 - 100 = 60 and 160 - 120 = 40.
	EXPECT_EQ(event.GetPoint(kFieldWhere, BPoint()), BPoint(60, 40));

	ASSERT_EQ(Desktopctl({ "type", "Hé!" }).exitCode, 0);
	std::string typed;
	// The number of key events is not assumed: their bytes are joined until a wait runs out with
	// no further key press, and only the whole text is compared.
	while (Client().WaitForEvent(B_KEY_DOWN, fWindow, &event, 300000))
		typed += event.GetString(kFieldBytes, "");
	EXPECT_EQ(typed, "Hé!");

	// The window is named by its title. The client is asked to quit, as it would be by the close
	// button.
	ASSERT_EQ(Desktopctl({ "close", "Target" }).exitCode, 0);
	EXPECT_TRUE(Client().WaitForEvent(B_QUIT_REQUESTED, fWindow));
	EXPECT_EQ(Desktopctl({ "wait-idle" }).exitCode, 0);
}

TEST_F(DesktopctlWindowsTest, BadArguments)
{
	// Exit code 2 stands for arguments that make no sense, such as a word for a number, an unknown
	// option or key, or a missing coordinate. A well-formed command that finds no such window
	// gives 1.
	struct {
		std::vector<std::string> arguments;
		int exitCode;
	} cases[] = {
		{ { "click", "x", "10" }, 2 },
		{ { "click", "10", "10", "--triple" }, 2 },
		{ { "key", "NoSuchKey" }, 2 },
		{ { "move", "10" }, 2 },
		{ { "close", "Nobody" }, 1 },
	};
	for (const auto& c : cases)
		EXPECT_EQ(Desktopctl(c.arguments).exitCode, c.exitCode) << c.arguments[0];
}

}	// namespace
