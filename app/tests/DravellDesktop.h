#ifndef DRAVELL_DESKTOP_H
#define DRAVELL_DESKTOP_H

#include "DravellProcess.h"
#include "SessionProcess.h"
#include "TempBootRoot.h"

#include <Bitmap.h>
#include <GraphicsDefs.h>
#include <OS.h>
#include <Rect.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A window as `desktopctl state` lists it.
struct ShownWindow {
	std::string app;
	std::string title;
	BRect frame;	// the content, screen coordinates
	std::string layer;
	bool hidden = false;
	bool active = false;
};

// A headless desktop session on a temporary boot root: the desktop server,
// Tracker and the Deskbar running, Dravell's program folder installed at
// /boot/apps/Dravell with its application hint recorded, and its Themes
// folder empty for the test's own themes. Dravell is driven from outside
// as a person would: clicks, keys and text through desktopctl, and what it
// shows read from the screen.
class DravellDesktop : public ::testing::Test {
protected:
	static constexpr const char* kSignature = "application/x-vnd.Tilva-Dravell";
	static constexpr const char* kProgramFolder = "/boot/apps/Dravell";
	static constexpr const char* kThemes = "/boot/apps/Dravell/Themes";
	static constexpr const char* kTrackerSignature = "application/x-vnd.Be-TRAK";

	void SetUp() override;
	void TearDown() override;

	static std::string ThemePath(const std::string& name);
	// A theme folder: each file (a path inside the folder) with its text.
	void WriteTheme(const std::string& name,
		const std::vector<std::pair<std::string, std::string>>& files = {}) const;
	// A theme that gives every workspace `color`, with a description.
	void WriteColorTheme(const std::string& name, rgb_color color) const;
	// The themes as the folder gives them (as the list shows them), the
	// reserved one left out.
	static std::vector<std::string> FolderOrder();
	// Selects a theme in the main window's list with the arrow keys, from
	// the first one, selected at start.
	static void SelectFromFirst(const std::string& name);
	// The option's attribute on the program folder: its byte, or -1 when
	// there is none; a value of -1 removes it.
	int StoredOption() const;
	void SetStoredOption(int value) const;

	// Starts Dravell; in window mode waits until its window shows and has
	// drawn.
	std::unique_ptr<DravellProcess> Launch(const std::vector<std::string>& arguments = {});
	// Closes the main window as its close box does and waits for the
	// program to end; its exit status.
	int Quit(DravellProcess& dravell);

	static std::vector<ShownWindow> Windows();
	// The shown windows of Dravell of a layer ("normal", "modal", "menu").
	static std::vector<ShownWindow> DravellWindows(const char* layer);
	// Waits until Dravell shows `count` windows of the layer (and, when
	// asked, until they have drawn); false if it does not.
	static bool WaitForWindows(const char* layer, size_t count, bool waitIdle = true);
	// The main window's content frame.
	static BRect MainFrame();
	// A point of the main window, from window coordinates.
	static BPoint InMain(float x, float y);
	static BRect InMain(BRect inWindow);
	// The centres of the main window's buttons.
	static BPoint ActivateButton() { return InMain(75, 480); }
	static BPoint SaveButton() { return InMain(225, 480); }
	static BPoint RevertButton() { return InMain(375, 480); }

	// Input through desktopctl; each waits until the desktop has drawn
	// what the input made (Click and Close only when asked to).
	static void Click(BPoint where, bool secondary = false, bool twice = false,
		bool waitIdle = true);
	// Does what the close box of the window with that title does.
	static void Close(const char* title, bool waitIdle = true);
	static void Key(const char* name, bool waitIdle = true);
	static void Type(const char* text);

	// Chooses item `index` of the menu that shows, whose items stand in one
	// column; waits until the menu has gone (and, when asked, until the
	// desktop has drawn what the click made).
	static void ChooseMenuItem(int32 index, int32 itemCount, bool waitIdle = true);

	// The team of the running Tracker, -1 for none.
	static team_id TrackerTeam();
	// Waits until a theme application has run: Tracker registered anew
	// (another team than `trackerBefore`) and no thread named "Load Theme"
	// anywhere on the desktop.
	static bool WaitForApplication(team_id trackerBefore);
	// Whether a theme application starts (a new Tracker) within a while.
	static bool ApplicationStarts(team_id trackerBefore);
	static rgb_color DesktopColor(int32 workspace);
	// The replicants named "Launcher" in the Deskbar.
	static int32 LauncherCount();

	// The screen, once every window has drawn.
	static std::unique_ptr<BBitmap> Shot();

	TempBootRoot fRoot;
	SessionProcess fSession;
};

std::ostream& operator<<(std::ostream& out, const rgb_color& color);

#endif
