/*
 * Drives a desktop session from outside for the tests and reads back what it shows. Input goes
 * through one desktopctl process for each click, key, text or close, and the window list comes
 * from the JSON that its state command prints, so no window state is kept here between calls.
 * SetUp has to succeed first, since it starts the session and empties the themes folder that the
 * writing helpers fill. The waits poll with a bounded number of attempts; to follow a theme being
 * applied, a test takes TrackerTeam() before the input and hands it to WaitForApplication() after.
 */
#include "DravellDesktop.h"

#include "RunProgram.h"

#include <Deskbar.h>
#include <Directory.h>
#include <Entry.h>
#include <List.h>
#include <Message.h>
#include <Messenger.h>
#include <Node.h>
#include <Path.h>
#include <Roster.h>
#include <Screen.h>
#include <TypeConstants.h>

#include <ServerLink.h>

#include <DeskbarProtocol.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// Bounds on waits that must end; nothing is timed by them.
const int kWaitAttempts = 2000;
const bigtime_t kAttemptPause = 5000;

std::string
Desktopctl()
{
	return BuildDir() + "/bin/desktopctl";
}

// The subcommand comes first in arguments, which must not be empty, because the failure text reads
// argv[1]. A failed command is recorded without stopping the test, so the helpers built on this
// carry on after it.
void
RunDesktopctl(const std::vector<std::string>& arguments, bool waitIdle = true)
{
	std::vector<std::string> argv = { Desktopctl() };
	argv.insert(argv.end(), arguments.begin(), arguments.end());
	RunResult result = RunProgram(argv);
	EXPECT_EQ(result.exitCode, 0) << argv[1] << ": " << result.errors;
	if (waitIdle) {
		EXPECT_TRUE(WaitIdle());
	}
}

}	// namespace

std::ostream&
operator<<(std::ostream& out, const rgb_color& color)
{
	return out << "(" << (int)color.red << "," << (int)color.green << "," << (int)color.blue
		<< ")";
}

void
DravellDesktop::SetUp()
{
	ASSERT_TRUE(fSession.Start()) << fSession.Log();
	// At most 2000 pauses of 5 ms, about 10 seconds; the check is repeated after the loop because
	// running out of attempts also ends it.
	for (int attempt = 0; attempt < kWaitAttempts && !BDeskbar().IsRunning(); attempt++)
		snooze(kAttemptPause);
	ASSERT_TRUE(BDeskbar().IsRunning()) << fSession.Log();
	ASSERT_TRUE(fRoot.Exists(std::string(kProgramFolder) + "/Dravell")) << fSession.Log();
	std::string themes = fRoot.HostPath(kThemes);
	fs::remove_all(themes);
	fs::create_directories(themes);
}

void
DravellDesktop::TearDown()
{
	if (HasFailure())
		printf("session log:\n%s\n", fSession.Log().c_str());
}

std::string
DravellDesktop::ThemePath(const std::string& name)
{
	return std::string(kThemes) + "/" + name;
}

void
DravellDesktop::WriteTheme(const std::string& name,
	const std::vector<std::pair<std::string, std::string>>& files) const
{
	fs::create_directories(fRoot.HostPath(ThemePath(name)));
	for (const auto& file : files)
		fRoot.WriteFile(ThemePath(name) + "/" + file.first, file.second);
}

void
DravellDesktop::WriteColorTheme(const std::string& name, rgb_color color) const
{
	char record[128];
	snprintf(record, sizeof(record),
		"R:%d G:%d B:%d BGM:0 ERASETEXT:0 x:0 y:0 WORKSPACE:FFFFFFFF\n", color.red,
		color.green, color.blue);
	WriteTheme(name, { { "Settings/WorkSpaces", record },
		{ "Settings/Description", "The theme " + name } });
}

std::vector<std::string>
DravellDesktop::FolderOrder()
{
	std::vector<std::string> names;
	BDirectory folder(kThemes);
	BEntry entry;
	while (folder.GetNextEntry(&entry, false) == B_OK) {
		BPath path;
		entry.GetPath(&path);
		if (strcmp(path.Leaf(), "DravellReservedTheme") != 0)
			names.push_back(path.Leaf());
	}
	return names;
}

void
DravellDesktop::SelectFromFirst(const std::string& name)
{
	std::vector<std::string> order = FolderOrder();
	// A name that is not there gives an index equal to the size, which the assertion refuses
	// before a key is sent; the third name gives 2 and so two presses of Down.
	size_t index = std::find(order.begin(), order.end(), name) - order.begin();
	ASSERT_LT(index, order.size()) << name;
	for (size_t i = 0; i < index; i++)
		Key("Down");
}

int
DravellDesktop::StoredOption() const
{
	BNode folder(kProgramFolder);
	uint8 value;
	// Exactly one byte must be read: a missing folder, a missing attribute or an empty one gives
	// -1, which no stored byte can equal.
	if (folder.ReadAttr("Saved", B_RAW_TYPE, 0, &value, 1) != 1)
		return -1;
	return value;
}

void
DravellDesktop::SetStoredOption(int value) const
{
	BNode folder(kProgramFolder);
	if (value < 0) {
		folder.RemoveAttr("Saved");
		return;
	}
	uint8 byte = (uint8)value;
	ASSERT_EQ(folder.WriteAttr("Saved", B_RAW_TYPE, 0, &byte, 1), 1);
}

std::unique_ptr<DravellProcess>
DravellDesktop::Launch(const std::vector<std::string>& arguments)
{
	std::unique_ptr<DravellProcess> dravell(new DravellProcess(arguments));
	EXPECT_TRUE(dravell->Started());
	bool windowMode = arguments.empty() || arguments[0] != "--deskbar";
	if (windowMode) {
		EXPECT_TRUE(WaitForWindows("normal", 1)) << dravell->Errors();
		// The window shows before the launcher is replaced; a message that
		// the application does not know is answered once its start-up is
		// over and its loop runs.
		BMessage ping('tPng');
		BMessage reply;
		EXPECT_EQ(BMessenger(kSignature).SendMessage(&ping, &reply,
			5000000, 5000000), B_OK);
		EXPECT_EQ(reply.what, (uint32)B_MESSAGE_NOT_UNDERSTOOD);
	}
	return dravell;
}

int
DravellDesktop::Quit(DravellProcess& dravell)
{
	Close("Dravell");
	return dravell.Wait();
}

void
DravellDesktop::Close(const char* title, bool waitIdle)
{
	RunDesktopctl({ "close", title }, waitIdle);
}

std::vector<ShownWindow>
DravellDesktop::Windows()
{
	RunResult state = RunProgram({ Desktopctl(), "state" });
	std::vector<ShownWindow> windows;
	if (state.exitCode != 0)
		return windows;
	// With exceptions turned off, output that is not JSON becomes a discarded value and the result
	// an empty list, so a loop waiting for a window to show just tries again.
	nlohmann::json json = nlohmann::json::parse(state.output, nullptr, false);
	if (json.is_discarded() || !json.contains("windows"))
		return windows;
	for (const auto& entry : json["windows"]) {
		ShownWindow window;
		window.app = entry.value("app", "");
		window.title = entry.value("title", "");
		const auto& frame = entry["frame"];
		window.frame = BRect(frame[0].get<float>(), frame[1].get<float>(),
			frame[2].get<float>(), frame[3].get<float>());
		window.layer = entry.value("layer", "");
		window.hidden = entry.value("hidden", false);
		window.active = entry.value("active", false);
		windows.push_back(window);
	}
	return windows;
}

std::vector<ShownWindow>
DravellDesktop::DravellWindows(const char* layer)
{
	std::vector<ShownWindow> found;
	for (const ShownWindow& window : Windows()) {
		if (strcasecmp(window.app.c_str(), kSignature) == 0 && !window.hidden
			&& window.layer == layer)
			found.push_back(window);
	}
	return found;
}

bool
DravellDesktop::WaitForWindows(const char* layer, size_t count, bool waitIdle)
{
	// 500 attempts with pauses of 20 ms, about 10 seconds besides the desktopctl process that each
	// attempt runs. The count must match exactly, so 0 waits until the layer has no shown window.
	for (int attempt = 0; attempt < kWaitAttempts / 4; attempt++) {
		if (DravellWindows(layer).size() == count)
			return !waitIdle || WaitIdle();
		snooze(4 * kAttemptPause);
	}
	return false;
}

BRect
DravellDesktop::MainFrame()
{
	std::vector<ShownWindow> windows = DravellWindows("normal");
	EXPECT_EQ(windows.size(), 1u);
	return windows.empty() ? BRect() : windows[0].frame;
}

BPoint
DravellDesktop::InMain(float x, float y)
{
	BRect frame = MainFrame();
	return BPoint(frame.left + x, frame.top + y);
}

BRect
DravellDesktop::InMain(BRect inWindow)
{
	BRect frame = MainFrame();
	return inWindow.OffsetByCopy(frame.left, frame.top);
}

void
DravellDesktop::Click(BPoint where, bool secondary, bool twice, bool waitIdle)
{
	std::vector<std::string> arguments = { "click", std::to_string((int)where.x),
		std::to_string((int)where.y) };
	if (secondary)
		arguments.push_back("--secondary");
	if (twice)
		arguments.push_back("--double");
	RunDesktopctl(arguments, waitIdle);
}

void
DravellDesktop::Key(const char* name, bool waitIdle)
{
	RunDesktopctl({ "key", name }, waitIdle);
}

void
DravellDesktop::Type(const char* text)
{
	RunDesktopctl({ "type", text });
}

void
DravellDesktop::ChooseMenuItem(int32 index, int32 itemCount, bool waitIdle)
{
	std::vector<ShownWindow> menus;
	for (const ShownWindow& window : Windows()) {
		if (window.layer == "menu" && !window.hidden)
			menus.push_back(window);
	}
	ASSERT_EQ(menus.size(), 1u);
	BRect frame = menus[0].frame;
	// BRect::Height() is bottom minus top, one less than the pixel rows covered, hence the added
	// 1. A height of 56 with 3 items gives rows of 19, and item 1 is clicked 28.5 below the top,
	// in the middle of its row; Click() then cuts the fraction off. This holds only for items of
	// equal height.
	float itemHeight = (frame.Height() + 1) / itemCount;
	Click(BPoint(frame.left + 20, frame.top + itemHeight * (index + 0.5f)), false, false,
		waitIdle);
	for (int attempt = 0; attempt < kWaitAttempts; attempt++) {
		bool shown = false;
		for (const ShownWindow& window : Windows())
			shown = shown || (window.layer == "menu" && !window.hidden);
		if (!shown)
			return;
		snooze(kAttemptPause);
	}
	ADD_FAILURE() << "the menu stays";
}

team_id
DravellDesktop::TrackerTeam()
{
	BList teams;
	be_roster->GetAppList(kTrackerSignature, &teams);
	// GetAppList() stores team ids in the list's pointers, so the item is cast back to a number
	// and not followed.
	return teams.IsEmpty() ? -1 : (team_id)(intptr_t)teams.ItemAt(0);
}

bool
DravellDesktop::WaitForApplication(team_id trackerBefore)
{
	for (int attempt = 0; attempt < kWaitAttempts * 2; attempt++) {
		team_id tracker = TrackerTeam();
		// Both conditions are needed: a new team alone does not show that the thread has ended,
		// and the absent thread alone would also be true before it started.
		if (tracker >= 0 && tracker != trackerBefore
			&& find_thread("Load Theme") == B_NAME_NOT_FOUND)
			return WaitIdle();
		snooze(kAttemptPause);
	}
	return false;
}

bool
DravellDesktop::ApplicationStarts(team_id trackerBefore)
{
	// Gives up after about half a second of pauses, so a test that expects nothing to start does
	// not wait long. A Tracker that is gone, team -1, already counts as a start here, unlike in
	// WaitForApplication().
	for (int attempt = 0; attempt < 100; attempt++) {
		if (find_thread("Load Theme") >= 0 || TrackerTeam() != trackerBefore)
			return true;
		snooze(kAttemptPause);
	}
	return false;
}

rgb_color
DravellDesktop::DesktopColor(int32 workspace)
{
	rgb_color color = BScreen().DesktopColor((uint32)workspace);
	// Comparing colours includes alpha, and make_color() gives 255 by default, so a fixed alpha
	// lets tests compare the two directly.
	color.alpha = 255;
	return color;
}

int32
DravellDesktop::LauncherCount()
{
	BMessage request(deskbar::kCountItems);
	BMessage reply;
	// A failed request gives -1, so it can't be taken for a Deskbar without a launcher.
	if (BMessenger(deskbar::kSignature).SendMessage(&request, &reply) != B_OK)
		return -1;
	int32 count = 0;
	const char* name;
	for (int32 i = 0; reply.FindString(deskbar::kFieldName, i, &name) == B_OK; i++) {
		if (strcmp(name, "Launcher") == 0)
			count++;
	}
	return count;
}

std::unique_ptr<BBitmap>
DravellDesktop::Shot()
{
	EXPECT_TRUE(WaitIdle());
	std::unique_ptr<BBitmap> shot(Screenshot());
	EXPECT_TRUE(shot);
	return shot;
}
