#include "EngineSession.h"

#include <Message.h>

#include "BackgroundAttribute.h"
#include "RunProgram.h"
#include "TrackerProgram.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const int32 kExtraTypes = 300;

// Applying a theme in a process that is killed at some point of the
// sequence: everything it changes stays readable, and each thing is either
// as before or as the theme makes it.
class EngineKillTest : public EngineSession {
protected:
	struct DesktopState {
		ResourceSet tracker;
		std::map<std::string, std::pair<std::string, std::string>> icons;
		std::string script;
	};

	void SetUp() override
	{
		EngineSession::SetUp();
		if (HasFatalFailure())
			return;
		// Midnight with many more icon files, so that the icons take a while.
		fTheme = std::string(kThemes) + "/Heavy";
		RunResult copy = RunProgram({ "/bin/cp", "-a", Built("/Dravell/Themes/Midnight"),
			fRoot.HostPath(fTheme) });
		ASSERT_EQ(0, copy.exitCode) << copy.errors;
		for (int32 i = 0; i < kExtraTypes; i++) {
			std::string file = fTheme + "/" + ExtraFile(i);
			fRoot.WriteFile(file, "");
			SetFileIcon(file, B_LARGE_ICON, IconPixels(60, B_LARGE_ICON));
			SetFileIcon(file, B_MINI_ICON, IconPixels(61, B_MINI_ICON));
		}
		for (const auto& entry : fs::directory_iterator(fRoot.HostPath(fTheme))) {
			std::string name = entry.path().filename().string();
			if (name != "TrackerTheme" && name != "Settings")
				fTypes.push_back(name);
		}

		// What the desktop is before, and after a whole application.
		fBefore = State();
		Apply(fTheme);
		fAfter = State();
		ASSERT_NE(fBefore.tracker, fAfter.tracker);
		ASSERT_EQ(fAfter.script.size() - 14, fAfter.script.rfind("/WindowDecor 1"));
		fColoursOnly = fAfter.script.substr(0, fAfter.script.rfind('\n'));
		RestoreBefore();
	}

	void RestoreBefore()
	{
		Baseline();
		for (const auto& icon : fBefore.icons) {
			SetTypeIcon(icon.first.c_str(), B_LARGE_ICON, icon.second.first);
			SetTypeIcon(icon.first.c_str(), B_MINI_ICON, icon.second.second);
		}
		ASSERT_TRUE(fBefore.icons == State().icons);
		ASSERT_TRUE(fBefore.tracker == State().tracker);
	}

	// The types whose icons are not as in `expected`.
	std::vector<std::string> IconsOtherThan(const DesktopState& expected) const
	{
		std::vector<std::string> types;
		for (const auto& icon : State().icons) {
			if (icon.second != expected.icons.at(icon.first))
				types.push_back(icon.first);
		}
		return types;
	}

	static std::string ExtraFile(int32 i)
	{
		return "application|x-kill-test-" + std::to_string(i);
	}

	static std::string TypeOf(const std::string& file)
	{
		std::string type = file;
		size_t bar = type.find('|');
		if (bar != std::string::npos)
			type[bar] = '/';
		return type;
	}

	DesktopState State() const
	{
		DesktopState state;
		state.tracker = Resources(kTrackerExecutable);
		for (const std::string& file : fTypes) {
			std::string type = TypeOf(file);
			state.icons[type] = { TypeIcon(type.c_str(), B_LARGE_ICON),
				TypeIcon(type.c_str(), B_MINI_ICON) };
		}
		state.script = fRoot.ReadFile(kBootScript);
		return state;
	}

	// Starts "themectl apply", waits until the point holds and kills it;
	// `point` makes the test of the point, from the state before. On a busy
	// machine the application may end before the point is seen; it is then
	// made again from the state before, a few times.
	typedef std::function<bool()> Point;
	void ApplyAndKillAt(const std::function<Point()>& point)
	{
		for (int attempt = 0; attempt < 5; attempt++) {
			if (attempt > 0) {
				RestoreBefore();
				if (HasFatalFailure())
					return;
			}
			if (_ApplyAndKillWhen(point()))
				return;
		}
		FAIL() << "the application always ended before the point was reached";
	}

	bool _ApplyAndKillWhen(const Point& reached)
	{
		std::string themectl = Built("/bin/themectl");
		std::string theme = fRoot.HostPath(fTheme);
		char* argv[] = { themectl.data(), (char*)"apply", theme.data(), NULL };
		pid_t pid;
		if (posix_spawn(&pid, argv[0], NULL, NULL, argv, environ) != 0) {
			ADD_FAILURE() << "cannot start themectl";
			return true;
		}
		bigtime_t deadline = system_time() + 10000000;
		while (!reached()) {
			int status;
			if (waitpid(pid, &status, WNOHANG) == pid)
				return false;
			if (system_time() > deadline) {
				ADD_FAILURE() << "the point was not reached";
				break;
			}
			snooze(200);
		}
		kill(pid, SIGKILL);
		int status;
		waitpid(pid, &status, 0);
		EXPECT_TRUE(WIFSIGNALED(status));
		return true;
	}

	void ExpectOldOrNew() const
	{
		DesktopState now = State();
		EXPECT_FALSE(now.tracker.empty());
		EXPECT_TRUE(now.tracker == fBefore.tracker || now.tracker == fAfter.tracker);
		int32 changed = 0;
		for (const auto& icon : now.icons) {
			const auto& before = fBefore.icons.at(icon.first);
			const auto& after = fAfter.icons.at(icon.first);
			EXPECT_TRUE(icon.second.first == before.first || icon.second.first == after.first)
				<< icon.first;
			EXPECT_TRUE(icon.second.second == before.second
				|| icon.second.second == after.second) << icon.first;
			if (icon.second != before)
				changed++;
		}
		EXPECT_TRUE(now.script == fBefore.script || now.script == fColoursOnly
			|| now.script == fAfter.script) << now.script;
		BMessage background;
		EXPECT_EQ(B_OK, ReadBackgroundAttribute(&background));
		// Only the files of the platform's own replacements may be left
		// beside Tracker and the boot script, hidden.
		for (const char* folder : { "/boot/beos/system", "/boot/home/config/boot" }) {
			for (const auto& entry : fs::directory_iterator(fRoot.HostPath(folder))) {
				std::string name = entry.path().filename().string();
				EXPECT_TRUE(name == "Tracker" || name == "UserBootscript" || name[0] == '.')
					<< name;
			}
		}
		testing::Test::RecordProperty("changed_types", changed);
	}

	// The application can be made again after the kill, and ends as a whole
	// one does.
	void ExpectAWholeApplicationAfterwards()
	{
		Apply(fTheme);
		DesktopState now = State();
		EXPECT_TRUE(fAfter.tracker == now.tracker);
		EXPECT_EQ(std::vector<std::string>(), IconsOtherThan(fAfter));
		EXPECT_EQ(fAfter.script, now.script);
	}

	std::string fTheme;
	std::vector<std::string> fTypes;
	DesktopState fBefore;
	DesktopState fAfter;
	std::string fColoursOnly;
};

ino_t
Inode(const std::string& path)
{
	struct stat st;
	return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}	// namespace

TEST_F(EngineKillTest, KilledAfterTheTrackerMerge)
{
	ApplyAndKillAt([&] {
		ino_t tracker = Inode(fRoot.HostPath(kTrackerExecutable));
		return [this, tracker] { return Inode(fRoot.HostPath(kTrackerExecutable)) != tracker; };
	});
	ExpectOldOrNew();
	ExpectAWholeApplicationAfterwards();
}

TEST_F(EngineKillTest, KilledWhileSettingTypeIcons)
{
	// Some of the extra types have their icons: the icons are being set.
	ApplyAndKillAt([&] {
		return [&] {
			int32 set = 0;
			for (int32 i = 0; i < kExtraTypes; i += 10) {
				if (!TypeIcon(TypeOf(ExtraFile(i)).c_str(), B_LARGE_ICON).empty())
					set++;
			}
			return set >= 3;
		};
	});
	ExpectOldOrNew();
	ExpectAWholeApplicationAfterwards();
}

TEST_F(EngineKillTest, KilledOnceTrackerHasQuit)
{
	// The old Tracker has gone: it is being launched again, or has been.
	ApplyAndKillAt([&] {
		team_id tracker = TrackerTeam();
		return [=] { return TrackerTeam() != tracker; };
	});
	ExpectOldOrNew();
	ExpectAWholeApplicationAfterwards();
}

TEST_F(EngineKillTest, KilledWhileTheBootScriptIsEdited)
{
	ApplyAndKillAt([&] {
		return [&] { return fRoot.ReadFile(kBootScript) != "echo booting\n"; };
	});
	ExpectOldOrNew();
	ExpectAWholeApplicationAfterwards();
}
