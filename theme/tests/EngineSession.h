#ifndef ENGINE_SESSION_H
#define ENGINE_SESSION_H

#include <gtest/gtest.h>

#include <GraphicsDefs.h>
#include <Mime.h>
#include <OS.h>

#include "DesktopServerProcess.h"
#include "TempBootRoot.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

struct BackgroundEntry;

// A headless desktop with 4 workspaces on a temporary boot root, the fake
// Tracker (installed as /boot/beos/system/Tracker) and the fake Deskbar
// running, and Dravell's program folder at /boot/apps/Dravell with the
// WindowShade and WindowDecor tools in addon/ and its application hint
// recorded. The desktop starts from Baseline().
class EngineSession : public ::testing::Test {
protected:
	static constexpr const char* kProgramFolder = "/boot/apps/Dravell";
	static constexpr const char* kThemes = "/boot/apps/Dravell/Themes";
	static constexpr const char* kBootScript = "/boot/home/config/boot/UserBootscript";
	static constexpr int32 kWorkspaces = 4;

	void SetUp() override;
	void TearDown() override;

	// A known desktop: workspace i coloured (200 + i, 100 + i, 50 + i),
	// workspace 0 current, one background entry (/boot/home/old.jpg, mode
	// 1, workspaces 0xF), the Deskbar at the right top and not expanded,
	// the boot script "echo booting\n", "image/png" and "text/plain" with
	// both icons (the second with the preferred application
	// kEditorSignature, which declares icons for it), Tracker's resources
	// as built.
	void Baseline();
	static constexpr const char* kEditorSignature = "application/x-vnd.Test-Editor";

	// Runs LoadTheme on a thread named "Load Theme" and waits for it, and
	// for Tracker to have registered again.
	void Apply(const std::string& theme);

	// Workspace colours, with alpha 255 whatever is stored, and their
	// setting.
	static std::vector<rgb_color> Colors();
	static void SetColors(const std::vector<rgb_color>& colors);

	// The desktop's background entries as capture reads them; false when
	// there is no attribute.
	static bool Background(std::vector<BackgroundEntry>* entries);
	static void SetBackground(const std::vector<BackgroundEntry>& entries);

	// An icon of the size filled with one palette index; its pixels as a
	// string, "" for no icon.
	static std::string IconPixels(uint8 index, icon_size size);
	static std::string TypeIcon(const char* type, icon_size size);
	static void SetTypeIcon(const char* type, icon_size size, const std::string& pixels);
	static std::string IconForType(const char* application, const char* type, icon_size size);
	static std::string FileIcon(const std::string& path, icon_size size);
	static void SetFileIcon(const std::string& path, icon_size size, const std::string& pixels);

	// (type, id) -> data of the resources of a file; empty when it has none
	// or is not a resource file.
	typedef std::map<std::pair<type_code, int32>, std::string> ResourceSet;
	static ResourceSet Resources(const std::string& path);
	static void SetResource(const std::string& path, type_code type, int32 id,
		const std::string& data);

	// The team of the running Tracker, -1 for none.
	static team_id TrackerTeam();

	// The absolute path of a file of the build ("/bin/themectl").
	static std::string Built(const std::string& path);

	// A theme folder made by hand: each file with its text.
	void WriteTheme(const std::string& folder,
		const std::vector<std::pair<std::string, std::string>>& files) const;

	TempBootRoot fRoot;
	DesktopServerProcess fServer{ { "--workspaces", "4" } };
};

std::ostream& operator<<(std::ostream& out, const rgb_color& color);

#endif
