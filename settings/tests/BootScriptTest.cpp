/*
 * Checks editBootScript on real files inside a temporary boot root. Each test starts with a new
 * root whose boot folder exists but holds no script, prepares the script through fRoot, applies
 * one or more edits and compares the whole file. The folder is listed as well, since a leftover
 * helper file would not show in the script's text.
 */
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include <Node.h>
#include <TypeConstants.h>
#include <gtest/gtest.h>

#include "BootScript.h"
#include "BootScriptEdit.h"
#include "BootScriptSamples.h"
#include "TempBootRoot.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const kBootFolder = "/boot/home/config/boot";

// One theme's two edits, colours first, decor last.
void
ApplyTheme(const char* colour, const char* decor)
{
	editBootScript("WindowShade", kBootScriptMarker, kShadeTool, ColourArguments(colour).c_str());
	editBootScript("WindowDecor", "", kDecorTool, decor);
}

// On failure the result is (mode_t)-1, which no real mode can equal because those are cut to
// 07777.
mode_t
Permissions(const std::string& hostPath)
{
	struct stat info;
	if (stat(hostPath.c_str(), &info) != 0)
		return (mode_t)-1;
	return info.st_mode & 07777;
}

// The names in the script's folder, so that no new file is left behind.
std::string
FolderListing(const TempBootRoot& root)
{
	std::string names;
	for (const fs::directory_entry& entry : fs::directory_iterator(root.HostPath(kBootFolder)))
		names += entry.path().filename().string() + "\n";
	return names;
}

class BootScriptTest : public ::testing::Test {
protected:
	void SetUp() override { fs::create_directories(fRoot.HostPath(kBootFolder)); }

	std::string Script() const { return fRoot.ReadFile(kUserBootScriptPath); }
	std::string ScriptHostPath() const { return fRoot.HostPath(kUserBootScriptPath); }

	TempBootRoot fRoot;
};

TEST_F(BootScriptTest, MissingScriptIsMadeWithTheUsualPermissions)
{
	// A cleared mask lets the mode asked for at creation show in full; with a mask of 022, 0664
	// would come out as 0644. The old mask is put back right after the edits.
	mode_t mask = umask(0);
	ApplyTheme("ffcb00", "1");
	umask(mask);

	EXPECT_EQ(Script(), "\n" + std::string(kBootScriptMarker) + kShadeTool + " "
		+ ColourArguments("ffcb00") + "\n" + kDecorTool + " 1");
	EXPECT_EQ(Permissions(ScriptHostPath()), (mode_t)0664);
	EXPECT_EQ(FolderListing(fRoot), "UserBootscript\n");
}

TEST_F(BootScriptTest, ExistingScriptKeepsItsModeAttributesAndOtherText)
{
	std::string own = "#!/bin/sh\necho starting\n";
	std::string tail;
	while (tail.size() < 50000)
		tail += "echo the user's own line beyond the first eight thousand bytes\n";
	fRoot.WriteFile(kUserBootScriptPath, own);
	// Differs from the 0664 of a newly made script, so a replaced file would be noticed.
	chmod(ScriptHostPath().c_str(), 0750);
	{
		BNode node(kUserBootScriptPath);
		ASSERT_EQ(node.InitCheck(), B_OK);
		// Five bytes: "kept" and its terminating zero.
		ASSERT_EQ(node.WriteAttr("user:note", B_STRING_TYPE, 0, "kept", 5), 5);
	}

	ApplyTheme("ffcb00", "1");
	std::string first = Script();
	EXPECT_EQ(first, own + "\n" + kBootScriptMarker + kShadeTool + " "
		+ ColourArguments("ffcb00") + "\n" + kDecorTool + " 1");

	// The decor line was last and had no line feed, so one is added before the long tail.
	fRoot.WriteFile(kUserBootScriptPath, first + "\n" + tail);
	// Set again after the rewrite, so that the check below does not depend on how WriteFile treats
	// the mode.
	chmod(ScriptHostPath().c_str(), 0750);
	ApplyTheme("0a0b0c", "3");
	std::string second = Script();
	std::string expected = first + "\n" + tail;
	expected.replace(expected.find(ColourArguments("ffcb00")), 129, ColourArguments("0a0b0c"));
	expected.replace(expected.find("WindowDecor 1"), 13, "WindowDecor 3");
	EXPECT_EQ(second, expected);

	EXPECT_EQ(Permissions(ScriptHostPath()), (mode_t)0750);
	// The attribute was written before both themes, so it has to outlast every edit.
	BNode node(kUserBootScriptPath);
	char note[8] = "";
	EXPECT_EQ(node.ReadAttr("user:note", B_STRING_TYPE, 0, note, sizeof(note)), 5);
	EXPECT_STREQ(note, "kept");
	EXPECT_EQ(FolderListing(fRoot), "UserBootscript\n");
}

TEST_F(BootScriptTest, ScriptBehindALinkIsEditedWhereItLies)
{
	fRoot.WriteFile("/boot/home/scripts/boot.sh", "echo linked\n");
	// The target is relative to the link's folder: two steps up from config/boot is home, so it
	// resolves inside the temporary root.
	fs::create_symlink("../../scripts/boot.sh", ScriptHostPath());

	editBootScript("WindowDecor", "", kDecorTool, "2");

	// Writing a new file over the link's name would turn the link into a plain file and leave the
	// target unedited.
	EXPECT_TRUE(fs::is_symlink(ScriptHostPath()));
	EXPECT_EQ(fRoot.ReadFile("/boot/home/scripts/boot.sh"),
		"echo linked\n\n" + std::string(kDecorTool) + " 2");
}

TEST_F(BootScriptTest, ScriptThatCannotBeReadOrWrittenIsLeftAlone)
{
	// A folder where the script should be cannot be read as a script.
	fs::create_directories(ScriptHostPath());
	// With a file inside, removing or replacing the folder would be seen.
	fRoot.WriteFile(std::string(kUserBootScriptPath) + "/inside", "x");
	ApplyTheme("ffcb00", "1");
	EXPECT_TRUE(fs::is_directory(ScriptHostPath()));
	EXPECT_EQ(fRoot.ReadFile(std::string(kUserBootScriptPath) + "/inside"), "x");
	EXPECT_EQ(FolderListing(fRoot), "UserBootscript\n");

	// A script that cannot be opened for writing, here because it is a
	// running program, is not replaced behind its back either.
	fs::remove_all(ScriptHostPath());
	fs::copy_file("/bin/sleep", ScriptHostPath());
	std::string program = fRoot.ReadFile(kUserBootScriptPath);
	// Sleeps long enough to be running during the edit and is killed straight after it.
	const char* argv[] = {"sleep", "30", NULL};
	pid_t child;
	ASSERT_EQ(posix_spawn(&child, ScriptHostPath().c_str(), NULL, NULL, (char* const*)argv,
		environ), 0);
	ApplyTheme("ffcb00", "1");
	kill(child, SIGKILL);
	waitpid(child, NULL, 0);
	// Compared with == inside EXPECT_TRUE so that a failure does not print the whole binary.
	EXPECT_TRUE(fRoot.ReadFile(kUserBootScriptPath) == program);
	EXPECT_EQ(FolderListing(fRoot), "UserBootscript\n");

	// A file where the script's folder should be: nothing can be made.
	fs::remove_all(fRoot.HostPath(kBootFolder));
	fRoot.WriteFile(kBootFolder, "not a folder");
	ApplyTheme("ffcb00", "1");
	EXPECT_EQ(fRoot.ReadFile(kBootFolder), "not a folder");
}

}	// namespace
