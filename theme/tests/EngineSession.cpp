/*
 * Gives the theme tests a desktop of their own: a temporary boot volume, a server, a fake Tracker
 * and a fake Deskbar, with helpers that read and write the state a theme changes. SetUp() builds
 * these in order and ends with Baseline(), which a test can call again to return to known values.
 * Icons travel as strings of size * size colour indexes, row by row without padding, and an empty
 * string stands for no icon. Files are compared through the resources they hold.
 */
#include "EngineSession.h"

#include <Bitmap.h>
#include <Deskbar.h>
#include <Entry.h>
#include <File.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <MimeType.h>
#include <Node.h>
#include <NodeInfo.h>
#include <Resources.h>
#include <Screen.h>

#include <ServerLink.h>

#include "BackgroundAttribute.h"
#include "BackgroundInfo.h"
#include "FakePrograms.h"
#include "LoadTheme.h"
#include "TrackerProgram.h"

#include <string.h>

#include <filesystem>
#include <ostream>

#include <DeskbarProtocol.h>

namespace fs = std::filesystem;

// Lets gtest print readable colours when a comparison fails. The casts are needed because a uint8
// would be written as a character.
std::ostream&
operator<<(std::ostream& out, const rgb_color& color)
{
	return out << "(" << (int)color.red << "," << (int)color.green << "," << (int)color.blue
		<< ")";
}

void
EngineSession::SetUp()
{
	fs::create_directories(fRoot.HostPath("/boot/home/Desktop"));
	fs::create_directories(fRoot.HostPath("/boot/home/config/boot"));
	fs::create_directories(fRoot.HostPath(kThemes));
	fs::create_directories(fRoot.HostPath(std::string(kProgramFolder) + "/addon"));
	// A failed ASSERT leaves only this method, so a derived SetUp() has to check HasFatalFailure()
	// after calling it.
	ASSERT_TRUE(fServer.Start()) << fServer.Log();

	// An empty file will do: it is there to be found through the signature's app hint, with the
	// linked tools in the addon folder beside it.
	fRoot.WriteFile(std::string(kProgramFolder) + "/Dravell", "");
	for (const char* tool : { "WindowShade", "WindowDecor" }) {
		fs::create_symlink(Built(std::string("/Dravell/addon/") + tool),
			fRoot.HostPath(std::string(kProgramFolder) + "/addon/" + tool));
	}
	entry_ref ref;
	ASSERT_EQ(B_OK, get_ref_for_path((std::string(kProgramFolder) + "/Dravell").c_str(), &ref));
	ASSERT_EQ(B_OK, BMimeType("application/x-vnd.Tilva-Dravell").SetAppHint(&ref));

	// Both programs are launched by signature, so they have to be installed first. Baseline()
	// comes last because moving the Deskbar needs one that is running.
	ASSERT_TRUE(InstallFakeTracker());
	ASSERT_TRUE(InstallFakeDeskbar());
	ASSERT_TRUE(LaunchAndWait(kTrackerSignature));
	ASSERT_TRUE(LaunchAndWait(deskbar::kSignature));
	Baseline();
}

void
EngineSession::TearDown()
{
	EndApps(kTrackerSignature);
	EndApps(deskbar::kSignature);
	// The default link does not belong to this fixture; left open, it would carry a connection to
	// this test's server into the next test.
	kit::ServerLink::Default().Disconnect();
}

// Overwrites what a theme changes with fixed values, whatever was there before, so it can be
// repeated within a test. Icons of types not named here are left alone, and a test that changes
// those has to restore them itself.
void
EngineSession::Baseline()
{
	std::vector<rgb_color> colors;
	// Each workspace gets its own colour, such as (202, 102, 52) for number 2, so that mixed-up
	// workspaces show.
	for (int32 i = 0; i < kWorkspaces; i++)
		colors.push_back(make_color(200 + i, 100 + i, 50 + i));
	SetColors(colors);
	activate_workspace(0);

	fRoot.WriteFile("/boot/home/old.jpg", "old picture");
	BackgroundEntry entry;
	entry.path = "/boot/home/old.jpg";
	entry.mode = 1;
	entry.workspaces = 0xF;
	SetBackground({ entry });

	BDeskbar().SetLocation(B_DESKBAR_RIGHT_TOP, false);
	fRoot.WriteFile(kBootScript, "echo booting\n");

	SetTypeIcon("image/png", B_LARGE_ICON, IconPixels(10, B_LARGE_ICON));
	SetTypeIcon("image/png", B_MINI_ICON, IconPixels(11, B_MINI_ICON));
	SetTypeIcon("text/plain", B_LARGE_ICON, IconPixels(12, B_LARGE_ICON));
	SetTypeIcon("text/plain", B_MINI_ICON, IconPixels(13, B_MINI_ICON));
	BMimeType("text/plain").SetPreferredApp(kEditorSignature);
	BMimeType editor(kEditorSignature);
	// The editor's own icon for text/plain uses index 14, different from the type's 12 and 13, so
	// a test can tell which of the two it is looking at.
	for (icon_size size : { B_LARGE_ICON, B_MINI_ICON }) {
		BBitmap icon(BRect(0, 0, size - 1, size - 1), B_CMAP8);
		std::string pixels = IconPixels(14, size);
		// One copy is enough here, as rows of 32 or 16 bytes need no padding.
		memcpy(icon.Bits(), pixels.data(), pixels.size());
		editor.SetIconForType("text/plain", &icon, size);
	}
	// Puts a fresh Tracker file in place, without the resources a theme merged into it.
	ASSERT_TRUE(InstallFakeTracker());
}

void
EngineSession::Apply(const std::string& theme)
{
	// The thread gets a pointer into the caller's string. That holds only because this method
	// waits for the thread before it returns.
	thread_id thread = spawn_unique_thread(LoadTheme, kLoadThemeThreadName, kLoadThemePriority,
		(void*)theme.c_str());
	ASSERT_GE(thread, 0);
	status_t result;
	wait_for_thread(thread, &result);
	EXPECT_EQ(1, result);
	// Tracker was launched again; it registers a moment later.
	EXPECT_TRUE(WaitForApp(kTrackerSignature, true));
}

std::vector<rgb_color>
EngineSession::Colors()
{
	std::vector<rgb_color> colors;
	BScreen screen;
	for (int32 i = 0; i < count_workspaces(); i++) {
		rgb_color color = screen.DesktopColor(i);
		// Rebuilding the colour gives all of them the same alpha, so that whatever the screen
		// returns there cannot spoil a comparison.
		colors.push_back(make_color(color.red, color.green, color.blue));
	}
	return colors;
}

void
EngineSession::SetColors(const std::vector<rgb_color>& colors)
{
	BScreen screen;
	for (size_t i = 0; i < colors.size(); i++)
		screen.SetDesktopColor(colors[i], (uint32)i, true);
}

// False means that the attribute could not be read. One that is readable but has no entries gives
// true and an empty list.
bool
EngineSession::Background(std::vector<BackgroundEntry>* entries)
{
	entries->clear();
	BMessage message;
	if (ReadBackgroundAttribute(&message) != B_OK)
		return false;
	BackgroundEntry entry;
	for (int32 i = 0; ReadBackgroundEntry(message, i, &entry); i++)
		entries->push_back(entry);
	return true;
}

void
EngineSession::SetBackground(const std::vector<BackgroundEntry>& entries)
{
	BMessage message(0);
	for (const BackgroundEntry& entry : entries)
		AddBackgroundEntry(&message, entry);
	ASSERT_EQ(B_OK, WriteBackgroundAttribute(message));
}

// All pixels have the same index: IconPixels(10, B_LARGE_ICON) is 32 * 32 = 1024 bytes of value
// 10.
std::string
EngineSession::IconPixels(uint8 index, icon_size size)
{
	return std::string((size_t)size * size, (char)index);
}

namespace {

std::string
Pixels(const BBitmap& icon, icon_size size)
{
	std::string pixels;
	const uint8* bits = (const uint8*)icon.Bits();
	// The bitmap may pad its rows, so the step comes from its real length, and only the first
	// `size` bytes of each row are taken.
	int32 row = icon.BitsLength() / size;
	for (int32 y = 0; y < size; y++)
		pixels.append((const char*)bits + y * row, size);
	return pixels;
}

// The reverse of Pixels(). `pixels` has to hold at least size * size bytes, as its length is not
// checked.
void
Fill(BBitmap* icon, icon_size size, const std::string& pixels)
{
	uint8* bits = (uint8*)icon->Bits();
	int32 row = icon->BitsLength() / size;
	for (int32 y = 0; y < size; y++)
		memcpy(bits + y * row, pixels.data() + y * size, size);
}

}	// namespace

std::string
EngineSession::TypeIcon(const char* type, icon_size size)
{
	BBitmap icon(BRect(0, 0, size - 1, size - 1), B_CMAP8);
	if (BMimeType(type).GetIcon(&icon, size) != B_OK)
		return "";
	return Pixels(icon, size);
}

void
EngineSession::SetTypeIcon(const char* type, icon_size size, const std::string& pixels)
{
	BMimeType mime(type);
	if (pixels.empty()) {
		// Deletes this size only. The result is ignored, so a type that has no icon to delete is
		// no failure.
		mime.SetIcon(NULL, size);
		return;
	}
	BBitmap icon(BRect(0, 0, size - 1, size - 1), B_CMAP8);
	Fill(&icon, size, pixels);
	ASSERT_EQ(B_OK, mime.SetIcon(&icon, size));
}

// Asks for the icon an application supplies for files of a type, which is stored apart from the
// type's own icon read by TypeIcon().
std::string
EngineSession::IconForType(const char* application, const char* type, icon_size size)
{
	BBitmap icon(BRect(0, 0, size - 1, size - 1), B_CMAP8);
	if (BMimeType(application).GetIconForType(type, &icon, size) != B_OK)
		return "";
	return Pixels(icon, size);
}

std::string
EngineSession::FileIcon(const std::string& path, icon_size size)
{
	BNode node(path.c_str());
	BNodeInfo info(&node);
	BBitmap icon(BRect(0, 0, size - 1, size - 1), B_CMAP8);
	if (info.GetIcon(&icon, size) != B_OK)
		return "";
	return Pixels(icon, size);
}

void
EngineSession::SetFileIcon(const std::string& path, icon_size size, const std::string& pixels)
{
	BNode node(path.c_str());
	BNodeInfo info(&node);
	BBitmap icon(BRect(0, 0, size - 1, size - 1), B_CMAP8);
	Fill(&icon, size, pixels);
	ASSERT_EQ(B_OK, info.SetIcon(&icon, size));
}

EngineSession::ResourceSet
EngineSession::Resources(const std::string& path)
{
	ResourceSet set;
	BFile file(path.c_str(), B_READ_ONLY);
	BResources resources;
	// False keeps the file's contents; true would empty them. A file that cannot be read gives an
	// empty set, just like one without resources, so a test should make sure that a set it relies
	// on is not empty.
	if (resources.SetTo(&file, false) != B_OK)
		return set;
	type_code type;
	int32 id;
	const char* name;
	size_t length;
	for (int32 i = 0; resources.GetResourceInfo(i, &type, &id, &name, &length); i++) {
		size_t size;
		const void* data = resources.LoadResource(type, id, &size);
		// The key is type and id. Names are not kept, so two files that differ only in resource
		// names compare as equal.
		set[{ type, id }] = std::string((const char*)data, size);
	}
	return set;
}

void
EngineSession::SetResource(const std::string& path, type_code type, int32 id,
	const std::string& data)
{
	BFile file(path.c_str(), B_READ_WRITE);
	BResources resources;
	ASSERT_EQ(B_OK, resources.SetTo(&file, false));
	// Makes way for the new data under the same type and id. There may be nothing to remove, so
	// the result is not checked.
	resources.RemoveResource(type, id);
	ASSERT_EQ(B_OK, resources.AddResource(type, id, data.data(), data.size(), "test"));
	// Writes the change to the file now, where a failure can still be reported.
	ASSERT_EQ(B_OK, resources.Sync());
}

// Gives -1 when no Tracker is running, and the first team found if there are several.
team_id
EngineSession::TrackerTeam()
{
	std::vector<team_id> teams = TeamsOf(kTrackerSignature);
	return teams.empty() ? -1 : teams.front();
}

std::string
EngineSession::Built(const std::string& path)
{
	// Has to be absolute: SetUp() uses it as a link target, and a relative one would be resolved
	// from the link's folder.
	return fs::absolute(BuildDir() + path).string();
}

// Makes a theme with just the listed files, their names relative to the folder. An empty list
// still makes the folder.
void
EngineSession::WriteTheme(const std::string& folder,
	const std::vector<std::pair<std::string, std::string>>& files) const
{
	fs::create_directories(fRoot.HostPath(folder));
	for (const auto& file : files)
		fRoot.WriteFile(folder + "/" + file.first, file.second);
}
